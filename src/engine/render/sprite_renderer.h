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
  float Flash() const { return _Flash; }
  void SetFlash(float amount) { _Flash = amount; }
  // From 0 to 1, where it has burnt away.
  float Dissolve() const { return _Dissolve; }
  void SetDissolve(float level) { _Dissolve = level; }
  // A clear colour shows none.
  const Color& Outline() const { return _Outline; }
  void SetOutline(const Color& color) { _Outline = color; }

  void ShowFrame(const SpritePtr& sprite, bool mirrored) override;
  float Reach() const override;
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 protected:
  bool KeepsFrames() const override { return true; }

 private:
  friend class PictureWatch;

  std::pair<Vec3, Vec3> Axes(const View& view) const;
  // After each change of the sprite.
  void PictureChanged();

  SpritePtr _Sprite;
  Color _Outline = kClear;
  float _Shadow = 0;
  float _Flash = 0;
  float _Dissolve = 0;
  SpritePlane _Plane = SpritePlane::Object;
  bool _FlipX = false;
  bool _FlipY = false;
  PictureWatch* _Watch = nullptr;
};

}  // namespace farland
