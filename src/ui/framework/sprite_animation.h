#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace farland {

class SpriteRenderer;

// Steps the Image or SpriteRenderer of its object through a list of sprites, at most one step a frame. One that does
// not loop stays on its last. Attributes: `sprites`, `fps`, `loop`.
class SpriteAnimation : public Component {
 public:
  int frames() const { return static_cast<int>(mSprites.size()); }
  bool isPlaying() const { return mActive; }

  // Shows the first frame. Reset also sets it going.
  void Init();
  void Reset();
  // Starts over, and calls back once when the frames run out. It shows nothing itself: what the view shows stays until
  // the first step shows the second frame.
  void Play(std::function<void()> callback);

  void Configure(LayoutReader& layout) override;

  int FPS = 30;
  bool Loop = true;

 private:
  void OnFrame() override;
  void Show() const;

  std::vector<SpritePtr> mSprites;
  std::function<void()> m_callback;
  float mDelta = 0;
  int mIndex = 0;
  bool mActive = true;
};

using UISpriteAnimation = SpriteAnimation;
using SpriteToImage = SpriteAnimation;

// Shows in the image `image` what the renderer `renderer` shows.
class SpriteRendererToImage : public Component {
 public:
  void Configure(LayoutReader& layout) override;

 private:
  void OnLateFrame() override;

  Ref<Image> _myImage;
  Ref<SpriteRenderer> _renderer;
};

}  // namespace farland
