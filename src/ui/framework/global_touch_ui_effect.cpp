// The small flash that answers a touch on any control of any canvas, before the world and inside it alike.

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

  // Whether the first touch is over an element that takes the pointer.
  bool IsOnUI() const {
    const std::vector<Touch>& touches = Input::Touches();
    return !touches.empty() && IsPointerOverUi(touches.front().position);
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
  // After the frame's updates, on the frame in which the first touch came down.
  void OnLateFrame() override {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.empty() || touches.front().phase != TouchPhase::Began || !IsOnUI()) return;
    Show(touches.front().position);
  }

  Ref<SpriteToImage> _spriteToImage;
};

}  // namespace

FARLAND_COMPONENT(GlobalTouchUIEffect);

}  // namespace farland
