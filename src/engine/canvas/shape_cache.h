#pragma once

#include <unordered_map>

#include "engine/canvas/fonts.h"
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

  const Glyph& Get(const GlyphShape& shape);
  const Sprite& Get(const Look& look, const LookPlan& plan);

  // Call between frames. Starts afresh at a new scale, or when too much has piled up.
  void Maintain(float scale);
  // Changes whenever the pictures handed out so far are dropped. No two caches share a number.
  uint64_t Generation() const { return _Generation; }

 private:
  std::unordered_map<uint64_t, Glyph> _Glyphs;
  std::unordered_map<const Look*, std::unordered_map<uint64_t, SpritePtr>> _Looks;
  size_t _PixelCount = 0;
  float _Scale = 0;
  uint64_t _Generation = NewGeneration();

  static uint64_t NewGeneration();
};

}  // namespace farland
