#include "engine/canvas/canvas_renderer.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/painter.h"
#include "engine/render/screen.h"
#include "support/log.h"

namespace farland {

CanvasRenderer::CanvasRenderer() {
  Screen::DrawingOverlay().Subscribe(this, [this](DrawList* list) { Draw(*list); });
}

void CanvasRenderer::Draw(DrawList& list) {
  _Shapes.Maintain(Canvas::Scale());
  Painter painter(list, _Shapes);
  CanvasWalk::ForEachGraphic([&](Graphic& graphic, Vec2 size, const DrawState& state) {
    painter.Begin(state);
    Guarded("Drawing the canvas", [&] { graphic.Paint(painter, size); });
  });
}

}  // namespace farland
