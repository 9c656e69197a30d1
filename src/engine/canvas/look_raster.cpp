#include "engine/canvas/look_raster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "support/numeric.h"

namespace farland {
namespace {

constexpr float kLargestRadius = 128;
constexpr int kGradientSteps = 96;
constexpr int kPlainMiddle = 4;

// A dark shadow falls downwards; a light one is a glow, and stays centred.
float ShadowDrop(const Look& look) {
  return look.ShadowColor.r + look.ShadowColor.g + look.ShadowColor.b < 0.3f ? look.Shadow * 0.3f : 0;
}

// The distance from a rounded rectangle about the origin; negative inside.
float Distance(float x, float y, Vec2 half, float radius) {
  const float qx = std::abs(x) - half.x + radius;
  const float qy = std::abs(y) - half.y + radius;
  return (qx > 0 && qy > 0 ? std::hypot(qx, qy) : std::max(qx, qy)) - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Color Over(const Color& under, const Color& top, float coverage) {
  const float weight = top.a * coverage;
  const float alpha = weight + under.a * (1 - weight);
  return alpha > 0 ? Mix(under, top, weight / alpha).WithAlpha(alpha) : under;
}

}  // namespace

LookPlan::LookPlan(const Look& look, Vec2 size, float scale) {
  const float radius = std::min(look.Radius * scale, std::min(size.x, size.y) / 2);
  Density = std::min(kLargestRadius / std::max(radius, 1.0f), 1.0f);
  Scale = scale * Density;
  Radius = TruncateToInt(std::round(radius * Density));
  Margin = CeilToInt((look.Shadow + ShadowDrop(look)) * Scale) + 1;
  const int cap = std::max(Radius, CeilToInt((look.Border + 1) * Scale)) + CeilToInt(ShadowDrop(look) * Scale) + 1;
  for (int axis = 0; axis < 2; ++axis) {
    const bool shaded = look.From != look.To && axis == (look.Horizontal ? 0 : 1);
    const int stretchable = 2 * cap + (shaded ? kGradientSteps : kPlainMiddle);
    const int whole = std::max(TruncateToInt(std::round(size[axis] * Density)), 1);
    Body[axis] = std::min(whole, stretchable);
    Cap[axis] = whole >= stretchable ? cap : 0;
  }
}

Bitmap RasterizeLook(const Look& look, const LookPlan& plan) {
  Bitmap image(plan.Body.x + 2 * plan.Margin, plan.Body.y + 2 * plan.Margin);
  const Vec2 half = Vec2(plan.Body) / 2.0f;
  const float radius = std::min({static_cast<float>(plan.Radius), half.x, half.y});
  const float border = look.Border > 0 ? std::max(std::round(look.Border * plan.Scale), 1.0f) : 0;
  const float shine = std::max(std::round(plan.Scale), 1.0f);
  const float drop = ShadowDrop(look) * plan.Scale;
  const int axis = look.Horizontal ? 0 : 1;
  const float span = static_cast<float>(plan.Body[axis] - 2 * plan.Cap[axis]);

  // A part that cannot change the pixel is left out: a clear shine over the fill leaves it as it is, a plain fill is
  // the same everywhere, and a shadow that does not drop lies at the shape's own distance.
  const bool shaded = look.From != look.To;
  const bool shining = look.Shine.a > 0;
  const auto pixelAt = [&](int column, int row) {
    const float x = column + 0.5f - plan.Margin - half.x;
    const float y = row + 0.5f - plan.Margin - half.y;
    const float distance = Distance(x, y, half, radius);
    Color body =
        shaded ? Mix(look.From, look.To, std::clamp((axis == 0 ? x : y) / span + 0.5f, 0.0f, 1.0f)) : look.From;
    if (shining) body = Over(body, look.Shine, 1 - Coverage(Distance(x, y - shine, half, radius) + border));
    if (border > 0) body = Over(body, look.BorderColor, 1 - Coverage(distance + border));
    // Clear pixels keep the colour beside them, so that filtering leaves no dark fringe.
    Color pixel = (body.a > 0 ? body : look.BorderColor).WithAlpha(0);
    if (look.Shadow > 0) {
      const float fallen = drop != 0 ? Distance(x, y - drop, half, radius) : distance;
      const float near = 1 - std::clamp(fallen / (look.Shadow * plan.Scale), 0.f, 1.f);
      pixel = look.ShadowColor.WithAlpha(look.ShadowColor.a * near * near);
    }
    return Pixel::From(Over(pixel, body, Coverage(distance)));
  };

  // Deep inside a plain look that neither shines nor drops its shadow, every pixel is the same: the fill, under no
  // border's edge, over the shadow's full colour. Such a pixel is known without its distance, with a margin that no
  // rounding reaches, and is worked out once.
  const bool even = !shaded && !shining && drop == 0;
  const float inner = radius - 0.5f - border - 0.01f;
  const auto deepInside = [&](int column, int row) {
    const float qx = std::abs(column + 0.5f - plan.Margin - half.x) - half.x + radius;
    const float qy = std::abs(row + 0.5f - plan.Margin - half.y) - half.y + radius;
    if (qx > 0 && qy > 0) return inner > 0 && qx * qx + qy * qy <= inner * inner;
    return std::max(qx, qy) <= inner;
  };
  std::optional<Pixel> inside;
  const auto pixelOf = [&](int column, int row) {
    if (!even || !deepInside(column, row)) return pixelAt(column, row);
    if (!inside) inside = pixelAt(column, row);
    return *inside;
  };

  // A pixel's place from the middle is exact, so a look whose fill does not change across a side is the same on
  // both sides of it, to the bit: each side is worked out once and mirrored. The shine and a dropped shadow change
  // from top to bottom.
  const bool leftAsRight = axis == 1 || look.From == look.To;
  const bool topAsBottom = (axis == 0 || look.From == look.To) && look.Shine.a == 0 && drop == 0;
  const int columns = leftAsRight ? (image.width + 1) / 2 : image.width;
  const int rows = topAsBottom ? (image.height + 1) / 2 : image.height;
  for (int row = 0; row < rows; ++row) {
    Pixel* line = &image.At(0, row);
    for (int column = 0; column < columns; ++column) line[column] = pixelOf(column, row);
    if (leftAsRight) std::reverse_copy(line, line + image.width / 2, line + columns);
  }
  for (int row = rows; row < image.height; ++row) {
    std::copy_n(&image.At(0, image.height - 1 - row), image.width, &image.At(0, row));
  }
  return image;
}

}  // namespace farland
