#pragma once

#include "engine/render/renderer.h"

namespace farland {

// A four-cornered surface that shows any part of a picture: a cell of a sheet, scrolling water, a plain colour.
// Attributes: `sprite`, `size="w h"`, `flat` (in x and z instead of x and y), `uv="x y w h"`, and those of Renderer.
class QuadRenderer : public Renderer {
 public:
  // Bottom left, bottom right, top right, top left, in the object's space.
  using Corners = std::array<Vec3, 4>;

  const SpritePtr& GetSprite() const { return _Sprite; }
  void SetSprite(SpritePtr sprite) { _Sprite = std::move(sprite); }
  const Corners& GetCorners() const { return _Corners; }
  void SetCorners(const Corners& corners) { _Corners = corners; }
  // Centres it on the object.
  void SetSize(Vec2 size, bool flat = false);
  // From the picture's bottom left. Beyond 0 to 1 the picture repeats.
  const Rect& Uv() const { return _Uv; }
  void SetUv(const Rect& uv) { _Uv = uv; }

  float Reach() const override;
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 private:
  SpritePtr _Sprite;
  Corners _Corners{{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}};
  Rect _Uv{0, 0, 1, 1};
};

}  // namespace farland
