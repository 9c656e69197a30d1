/*
 * Paints all canvases into the overlay's draw list and prepares glyphs before they are needed.
 * Each draw makes a painter for that list and lets CanvasWalk call it for one graphic after
 * another, in drawing order. The shape cache is the one thing that lasts between draws, and the
 * static methods fill that same cache through the engine's own renderer.
 */
#include "engine/canvas/canvas_renderer.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/theme.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {
namespace {

// Lets the walk ask for kept drawings to be repeated or recorded without knowing the painter. It
// holds a reference only, so it must not outlive the painter.
class PainterKeeper final : public CanvasWalk::Keeper {
 public:
  explicit PainterKeeper(Painter& painter) : _Painter(painter) {}

  bool MayPaint(const PaintRecording& kept) override { return _Painter.MayPaintNew(kept); }
  bool Repeat(PaintRecording& kept, const DrawState& state) override { return _Painter.RepeatKept(kept, state); }
  void Stop(PaintRecording& kept) override { _Painter.StopKeeping(kept); }
  bool IsKeeping() const override { return _Painter.IsKeeping(); }
  KeptShare KeptSoFar() const override { return _Painter.KeptSoFar(); }

 private:
  Painter& _Painter;
};

}  // namespace

CanvasRenderer::CanvasRenderer() {
  Screen::DrawingOverlay().Subscribe(this, [this](DrawList* list) { Draw(*list); });
}

void CanvasRenderer::WarmGlyphs(Typeface face, std::u32string_view codes, float size, bool outline) {
  ShapeCache& shapes = EngineLocal<CanvasRenderer>()._Shapes;
  // The cache is told the current scale before shapes are asked of it, in the same way as in Draw.
  shapes.Maintain(Canvas::Scale());
  Painter::WarmGlyphs(shapes, face, codes, size, outline);
}

void CanvasRenderer::MakeLettersAhead(std::u32string_view codes) {
  ShapeCache& shapes = EngineLocal<CanvasRenderer>()._Shapes;
  shapes.Maintain(Canvas::Scale());
  for (const TextSize& text : Theme::Current().TextSizes()) {
    std::vector<Typeface> faces;
    // A serif style takes that face alone; another may need two, so one with both regular and bold
    // text has its letters made twice.
    if (text.serif) {
      faces.push_back(Typeface::Serif);
    } else {
      if (text.regular) faces.push_back(Typeface::Regular);
      if (text.bold) faces.push_back(Typeface::Bold);
    }
    for (const Typeface face : faces) shapes.MakeAhead(Painter::GlyphShapes(face, codes, text.size, text.outline));
  }
}

void CanvasRenderer::FinishLetters() { EngineLocal<CanvasRenderer>()._Shapes.FinishMaking(); }

void CanvasRenderer::Draw(DrawList& list) {
  _Shapes.Maintain(Canvas::Scale());
  Painter painter(list, _Shapes);
  PainterKeeper keeper(painter);
  CanvasWalk::ForEachGraphic(
      [&](Graphic& graphic, Vec2 size, const DrawState& state) {
        // The state belongs to one graphic and has to be set before it paints.
        painter.Begin(state);
        // Guards each graphic by itself rather than the walk as a whole.
        Guarded("Drawing the canvas", [&] { graphic.Paint(painter, size); });
      },
      &keeper);
}

}  // namespace farland
