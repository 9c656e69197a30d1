#pragma once

#include "engine/canvas/shape_cache.h"
#include "engine/scene/ref.h"

namespace farland {

class DrawList;

// Draws the canvases over the world, in each frame that is drawn.
class CanvasRenderer : public Lifetime {
 public:
  CanvasRenderer();

 private:
  void Draw(DrawList& list);

  ShapeCache _Shapes;
};

}  // namespace farland
