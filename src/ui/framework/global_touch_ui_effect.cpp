// The small flash that answers a touch on any control of any canvas, before the world and inside it alike.

#include <optional>
#include <vector>

#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/scene/layout.h"
#include "ui/framework/sprite_animation.h"

namespace farland {
namespace {

// Attribute: `animation`, a one-shot SpriteToImage on an anchored element that blocks nothing, so that it never takes
// the touch that it shows.
class GlobalTouchUIEffect : public Component {
 public:
  void Configure(LayoutReader& layout) override { _spriteToImage = layout.Require<Ref<SpriteToImage>>("animation"); }

  // Whether the first touch came down in this frame over an element that takes the pointer. The interface's own
  // hit test of the press answers it, so that a touch is cast against the canvases once.
  bool IsOnUI() const {
    const std::vector<Touch>& touches = Input::Touches();
    return !touches.empty() && touches.front().phase == TouchPhase::Began && _PressedOnUi == touches.front().id;
  }

  void Show(Vec2 screenPoint) {
    SceneObject& effect = _spriteToImage->Object();
    effect.SetActive(true);
    RectTransform::Of(effect).MoveTo(screenPoint);
    _spriteToImage->Play([effect = Ref<SceneObject>(&effect)] {
      if (effect) effect->SetActive(false);
    });
  }

 private:
  void OnCreate() override {
    AnyPointerDown().Subscribe(this, [this](const PointerEvent& event) {
      if (event.Hit) _PressedOnUi = event.Id;
    });
  }

  // After the frame's updates, on the frame in which the first touch came down.
  void OnLateFrame() override {
    if (IsOnUI()) Show(Input::Touches().front().position);
    _PressedOnUi.reset();
  }

  Ref<SpriteToImage> _spriteToImage;
  std::optional<int> _PressedOnUi;  // the touch whose press in this frame hit an element
};

}  // namespace

FARLAND_COMPONENT(GlobalTouchUIEffect);

}  // namespace farland
