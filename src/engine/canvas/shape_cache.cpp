#include "engine/canvas/shape_cache.h"

#include <atomic>

namespace farland {
namespace {

constexpr size_t kMostPixels = 12'000'000;

}  // namespace

const ShapeCache::Glyph& ShapeCache::Get(const GlyphShape& shape) {
  const uint64_t key = uint64_t{shape.Code} << 40 | static_cast<uint64_t>(shape.Size) << 16 | shape.Outline << 4 |
                       shape.Phase << 2 | static_cast<int>(shape.Face);
  const auto [entry, isNew] = _Glyphs.try_emplace(key);
  if (isNew) {
    GlyphBitmap glyph = Fonts::Current().Rasterize(shape);
    _PixelCount += glyph.Image.pixels.size();
    if (!glyph.Image.pixels.empty()) entry->second = {Sprite::FromBitmap(std::move(glyph.Image)), glyph.Corner};
  }
  return entry->second;
}

const Sprite& ShapeCache::Get(const Look& look, const LookPlan& plan) {
  uint64_t key = 0;
  for (const int part : {plan.Body.x, plan.Body.y, plan.Radius, plan.Margin})
    key = key << 16 | static_cast<uint16_t>(part);
  SpritePtr& sprite = _Looks[&look][key];
  if (!sprite) {
    Bitmap bitmap = RasterizeLook(look, plan);
    _PixelCount += bitmap.pixels.size();
    sprite = Sprite::FromBitmap(std::move(bitmap));
  }
  return *sprite;
}

void ShapeCache::Maintain(float scale) {
  if (std::exchange(_Scale, scale) == scale && _PixelCount < kMostPixels) return;
  _Glyphs.clear();
  _Looks.clear();
  _PixelCount = 0;
  _Generation = NewGeneration();
}

uint64_t ShapeCache::NewGeneration() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

}  // namespace farland
