/*
 * Keeps rasterised glyphs and looks as sprites, making each on first demand. Glyphs can also be
 * asked for ahead; finished ones are taken in by Maintain, by FinishMaking or when a pending one
 * is drawn. Both kinds add to one pixel count, and Maintain drops everything together, which ends
 * the references that Get handed out.
 */
#include "engine/canvas/shape_cache.h"

#include <atomic>

#include "engine/render/sdl_caches.h"

namespace farland {
namespace {

constexpr size_t kMostPixels = 12'000'000;

}  // namespace

ShapeCache::ShapeCache() = default;
ShapeCache::~ShapeCache() = default;

uint64_t ShapeCache::KeyOf(const GlyphShape& shape) {
  // Face and Phase have two bits each, Outline twelve and Size twenty-four. A larger value would
  // spill into its neighbour, and two shapes could share a key.
  return uint64_t{shape.Code} << 40 | static_cast<uint64_t>(shape.Size) << 16 | shape.Outline << 4 | shape.Phase << 2 |
         static_cast<int>(shape.Face);
}

const ShapeCache::Glyph& ShapeCache::Get(const GlyphShape& shape) {
  const uint64_t key = KeyOf(shape);
  if (const auto found = _Glyphs.find(key); found != _Glyphs.end()) return found->second;
  if (_Making.contains(key)) {
    TakeMade();
    if (const auto found = _Glyphs.find(key); found != _Glyphs.end()) return found->second;
  }
  Keep(key, Fonts::Current().Rasterize(shape));
  return _Glyphs.at(key);
}

void ShapeCache::Keep(uint64_t key, GlyphBitmap glyph) {
  const auto [entry, isNew] = _Glyphs.try_emplace(key);
  // The first arrival wins: a glyph drawn before its ordered copy came in keeps its sprite. A
  // blank keeps its entry with a null picture, so it is not rasterised again.
  if (!isNew) return;
  _PixelCount += glyph.Image.pixels.size();
  if (!glyph.Image.pixels.empty()) entry->second = {Sprite::FromBitmap(std::move(glyph.Image)), glyph.Corner};
}

void ShapeCache::MakeAhead(const std::vector<GlyphShape>& shapes) {
  std::vector<GlyphShape> asked;
  for (const GlyphShape& shape : shapes) {
    const uint64_t key = KeyOf(shape);
    // The insert also filters out repeats within the list itself.
    if (!_Glyphs.contains(key) && _Making.insert(key).second) asked.push_back(shape);
  }
  if (asked.empty()) return;
  if (!_Maker) {
    FillSdlCaches();
    _Maker = std::make_unique<LetterMaker>(Theme::Current().Fonts());
  }
  _Maker->Ask(asked, _Generation);
}

void ShapeCache::FinishMaking() {
  if (!_Maker) return;
  _Maker->Finish();
  TakeMade();
}

// What was asked before the cache last started afresh is let go.
void ShapeCache::TakeMade() {
  if (!_Maker) return;
  for (LetterMaker::Letter& letter : _Maker->TakeMade()) {
    // Skipped before the erase, because the same key may have been asked for again since.
    if (letter.batch != _Generation) continue;
    const uint64_t key = KeyOf(letter.shape);
    _Making.erase(key);
    Keep(key, std::move(letter.glyph));
  }
}

const Sprite& ShapeCache::Get(const Look& look, const LookPlan& plan) {
  uint64_t key = 0;
  for (const int part : {plan.Body.x, plan.Body.y, plan.Radius, plan.Margin})
    key = key << 16 | static_cast<uint16_t>(part);
  // Looks are told apart by address, so one must neither change nor move while its pictures are
  // kept.
  SpritePtr& sprite = _Looks[&look][key];
  if (!sprite) {
    Bitmap bitmap = RasterizeLook(look, plan);
    _PixelCount += bitmap.pixels.size();
    sprite = Sprite::FromBitmap(std::move(bitmap));
  }
  return *sprite;
}

void ShapeCache::Maintain(float scale) {
  TakeMade();
  // The exchange stores the new scale whether or not the cache is dropped.
  if (std::exchange(_Scale, scale) == scale && _PixelCount < kMostPixels) return;
  _Glyphs.clear();
  _Making.clear();
  _Looks.clear();
  _PixelCount = 0;
  _Generation = NewGeneration();
}

uint64_t ShapeCache::NewGeneration() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

}  // namespace farland
