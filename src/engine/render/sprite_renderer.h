#pragma once

#include "engine/render/renderer.h"

namespace farland {

// The plane that a sprite is drawn in.
FARLAND_ENUM(SpritePlane, int8_t,
             Object,   // its object's x and y
             Camera,   // square to the camera, however its parents are turned; it may still roll about its own z
             Ground);  // flat, its top toward the object's forward

class SpriteRenderer;

// Follows the picture that one sprite renderer shows, without reading the renderer: the renderer keeps it up to date,
// and clears it when it goes. A renderer has one at a time; the one before then sees no picture.
class PictureWatch {
 public:
  PictureWatch() = default;
  PictureWatch(const PictureWatch&) = delete;
  PictureWatch& operator=(const PictureWatch&) = delete;
  ~PictureWatch() { Stop(); }

  void Follow(SpriteRenderer& renderer);
  void Stop();
  // What the renderer shows now; null without a picture, and when it follows none.
  const Sprite* Picture() const { return _Picture; }

 private:
  friend class SpriteRenderer;

  SpriteRenderer* _Renderer = nullptr;
  const Sprite* _Picture = nullptr;  // the renderer holds it
};

// Draws a sprite around its pivot. Attributes: `sprite`, `plane`, `flipX`, `flipY`, `shadow`, and those of Renderer.
class SpriteRenderer : public Renderer, public SpriteView {
 public:
  SpriteRenderer() = default;
  ~SpriteRenderer() override;

  const SpritePtr& GetSprite() const { return _Sprite; }
  void SetSprite(SpritePtr sprite);
  SpritePlane Plane() const { return _Plane; }
  void SetPlane(SpritePlane plane) { _Plane = plane; }
  bool FlipX() const { return _FlipX; }
  bool FlipY() const { return _FlipY; }
  void SetFlip(bool x, bool y);
  // The radius of a round shadow under the pivot, before scaling. It fades and hides with the sprite.
  void SetShadow(float radius) { _Shadow = radius; }

  // From 0 to 1, which is all white.
  float Flash() const { return RareLooks() ? RareLooks()->flash : 0; }
  void SetFlash(float amount) { SetLook(&Looks::flash, amount); }
  // From 0 to 1, where it has burnt away.
  float Dissolve() const { return RareLooks() ? RareLooks()->dissolve : 0; }
  void SetDissolve(float level) { SetLook(&Looks::dissolve, level); }
  // A clear colour shows none.
  Color Outline() const { return RareLooks() ? RareLooks()->outline : kClear; }
  void SetOutline(const Color& color) { SetLook(&Looks::outline, color); }

  void ShowFrame(const SpritePtr& sprite, bool mirrored) override;
  float Reach() const override;
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 protected:
  bool KeepsFrames() const override { return true; }
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  friend class PictureWatch;

  std::pair<Vec3, Vec3> Axes(const View& view) const;
  // What this frame draws: a figure's new picture waits for the atlas's thread (Sprite::Region), and meanwhile the
  // picture it drew last stands in for it, while the atlas still holds that, so that a figure taking a pose for the
  // first time never vanishes for a frame. Only a figure that has nothing placed to show waits unseen.
  const Sprite& Drawn(DrawList& list) const;
  // After each change of the sprite.
  void PictureChanged();

  // What drawing reads ends the renderer's second cache line; the rest of the sprite's handle, and the watch, follow.
  float _Shadow = 0;
  SpritePlane _Plane = SpritePlane::Object;
  bool _FlipX = false;
  bool _FlipY = false;
  SpritePtr _Sprite;
  PictureWatch* _Watch = nullptr;
  mutable SpritePtr _Drawn;  // the picture drawn last, or the one that waits with none before it
};

}  // namespace farland
