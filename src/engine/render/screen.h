#pragma once

#include "engine/rx/subject.h"
#include "engine/scene/geometry.h"

namespace farland {

class DrawList;

// The surface that the game is shown on. Screen positions are pixels from its bottom left corner, y up.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  static int Width();
  static int Height();
  static Vec2 Size() { return {Width(), Height()}; }
  // The window reports its size here; so may a test.
  static void SetSize(int width, int height);
  static const Subject<>& Resized();

  // Raised for each drawn frame after the cameras; the canvases draw here.
  static const Subject<DrawList*>& DrawingOverlay();
  // Builds the picture of the scene as it stands. Valid until the next call.
  static const DrawList& Compose();
};

}  // namespace farland
