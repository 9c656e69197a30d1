#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace farland {

// A band through some points, square to the camera. A sprite is repeated on each stretch.
// Attributes: `sprite`, `width="start end"`, `worldSpace`, and those of Renderer.
class LineRenderer : public Renderer {
 public:
  const std::vector<Vec3>& Points() const { return _Points; }
  void SetPoints(std::vector<Vec3> points) { _Points = std::move(points); }
  // Otherwise the points are in the object's space.
  void SetWorldSpace(bool worldSpace) { _WorldSpace = worldSpace; }
  void SetWidths(float start, float end) { _Widths = {start, end}; }
  // Multiplied by the renderer's own colour.
  void SetEndColors(const Color& start, const Color& end) { _EndColors = {start, end}; }

  float Reach() const override;
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 private:
  SpritePtr _Sprite;
  std::vector<Vec3> _Points;
  Vec2 _Widths{0.1f};
  std::pair<Color, Color> _EndColors;
  bool _WorldSpace = false;
};

}  // namespace farland
