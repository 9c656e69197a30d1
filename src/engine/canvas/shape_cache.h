#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/canvas/fonts.h"
#include "engine/canvas/letter_maker.h"
#include "engine/canvas/look_raster.h"
#include "engine/render/sprite.h"

namespace farland {

// The glyphs and looks that have been drawn lately, as sprites.
class ShapeCache {
 public:
  struct Glyph {
    SpritePtr Picture;  // Null for a blank.
    Vec2 Corner;
  };

  ShapeCache();
  ~ShapeCache();

  const Glyph& Get(const GlyphShape& shape);
  // Has these glyphs rasterised on a thread of the cache's own; Maintain takes them in as they are made. One that a
  // frame draws before is rasterised there and then.
  void MakeAhead(const std::vector<GlyphShape>& shapes);
  // Until every glyph asked ahead is made and taken in.
  void FinishMaking();
  const Sprite& Get(const Look& look, const LookPlan& plan);

  // Call between frames. Starts afresh at a new scale, or when too much has piled up.
  void Maintain(float scale);
  // Changes whenever the pictures handed out so far are dropped. No two caches share a number.
  uint64_t Generation() const { return _Generation; }

 private:
  static uint64_t KeyOf(const GlyphShape& shape);
  void Keep(uint64_t key, GlyphBitmap glyph);
  void TakeMade();

  std::unordered_map<uint64_t, Glyph> _Glyphs;
  std::unordered_set<uint64_t> _Making;
  std::unique_ptr<LetterMaker> _Maker;  // made on first use
  std::unordered_map<const Look*, std::unordered_map<uint64_t, SpritePtr>> _Looks;
  size_t _PixelCount = 0;
  float _Scale = 0;
  uint64_t _Generation = NewGeneration();

  static uint64_t NewGeneration();
};

}  // namespace farland
