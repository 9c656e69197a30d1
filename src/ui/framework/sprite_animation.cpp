/*
 * Plays a list of sprites on the object's view at a fixed rate, and separately copies a sprite
 * renderer's picture to an image. For the animation, Play and Reset set the state that OnFrame
 * advances, and Show draws the current index.
 */
#include "ui/framework/sprite_animation.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(SpriteAnimation);
FARLAND_KEPT_COMPONENT(SpriteRendererToImage,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void SpriteAnimation::Configure(LayoutReader& layout) {
  for (const std::string& key : layout.Require<std::vector<std::string>>("sprites")) {
    // Fails while the layout is read, so a missing sprite is reported by its key.
    if (!mSprites.emplace_back(Resources::Load<Sprite>(key))) layout.Fail("names the missing sprite '" + key + "'");
  }
  layout.Read("fps", FPS);
  layout.Read("loop", Loop);
}

void SpriteAnimation::Init() {
  mIndex = 0;
  Show();
}

void SpriteAnimation::Reset() {
  mActive = true;
  Init();
}

void SpriteAnimation::Play(std::function<void()> callback) {
  mDelta = 0;
  mIndex = 0;
  mActive = true;
  m_callback = std::move(callback);
}

void SpriteAnimation::OnFrame() {
  if (!mActive || frames() <= 1 || FPS <= 0) return;
  const float interval = 1.f / static_cast<float>(FPS);
  mDelta += Clock::Delta();
  if (mDelta <= interval) return;
  // Keeps the remainder so that the rate does not drift: at 10 frames a second, 0.13 s leaves
  // 0.03. One update advances one sprite at most.
  mDelta -= interval;
  if (++mIndex >= frames()) {
    mIndex = 0;
    mActive = Loop;
    // Taken out before the call, so it runs once, even when looping, and may itself call Play with
    // a new callback.
    if (const auto callback = std::exchange(m_callback, nullptr)) callback();
  }
  // Without looping the last sprite stays on view, although the index is back at 0.
  if (mActive) Show();
}

void SpriteAnimation::Show() const {
  if (auto* view = Object().Peek<SpriteView>(); view && !mSprites.empty()) view->ShowFrame(mSprites[mIndex], false);
}

void SpriteRendererToImage::Configure(LayoutReader& layout) {
  _myImage = layout.Require<Ref<Image>>("image");
  _renderer = layout.Require<Ref<SpriteRenderer>>("renderer");
}

// Runs late in the frame, to pick up a sprite set during it. When the renderer has none, the image
// keeps its last picture; it is hidden only while it has no picture at all.
void SpriteRendererToImage::OnLateFrame() {
  if (!_myImage) return;
  if (_renderer && _renderer->GetSprite()) _myImage->ShowFrame(_renderer->GetSprite(), _renderer->FlipX());
  _myImage->SetActive(_myImage->HasPicture());
}

}  // namespace farland
