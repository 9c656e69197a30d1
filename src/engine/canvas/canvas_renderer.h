#pragma once

#include <string_view>

#include "engine/canvas/shape_cache.h"
#include "engine/scene/ref.h"

namespace farland {

class DrawList;

// Draws the canvases over the world, in each frame that is drawn.
class CanvasRenderer : public Lifetime {
 public:
  CanvasRenderer();

  // Rasterises ahead the glyphs that text of this face, size and outline draws of these codes.
  static void WarmGlyphs(Typeface face, std::u32string_view codes, float size, bool outline);
  // Has the glyphs of these codes rasterised ahead, on a thread of their own, at every size and in every face and
  // outline of the theme's text styles, so that a window drawn for the first time finds its letters made.
  static void MakeLettersAhead(std::u32string_view codes);
  // Until those are made.
  static void FinishLetters();

 private:
  void Draw(DrawList& list);

  ShapeCache _Shapes;
};

}  // namespace farland
