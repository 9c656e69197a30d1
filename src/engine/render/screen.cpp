/*
 * Holds the engine's screen size and the one draw list that each frame is built in. Compose
 * empties the list, lets the atlas catch up, paints the world and then raises the overlay signal,
 * so canvases add to the list after the world.
 */
#include "engine/render/screen.h"

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/world_painter.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"

namespace farland {
namespace {

struct ScreenState {
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
  Subject<> resized;
  Subject<DrawList*> drawingOverlay;
  DrawList drawList{EngineLocal<Atlas>()};
};

ScreenState& State() { return EngineLocal<ScreenState>(); }

// In coarse steps, so that dragging the window's edge does not rasterise everything again and again.
float SvgDensity(int screenHeight) {
  // Steps of a half between 1 and 2: the density turns 1.5 at a height of 900 and 2 at 1260.
  return std::clamp(std::round(2.f * screenHeight / Screen::kReferenceHeight) / 2, 1.f, 2.f);
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
  ScreenState& state = State();
  // A size without area is ignored, and the same size again raises no signal.
  if (width <= 0 || height <= 0 || (width == state.width && height == state.height)) return;
  state.width = width;
  state.height = height;
  // Comes after both fields are set, so that listeners read the new size.
  state.resized.Emit();
}

const Subject<>& Screen::Resized() { return State().resized; }

const Subject<DrawList*>& Screen::DrawingOverlay() { return State().drawingOverlay; }

const DrawList& Screen::Compose() {
  ScreenState& state = State();
  state.drawList.Reset(Size());
  EngineLocal<Atlas>().Maintain(SvgDensity(state.height), Clock::UnscaledNow());
  EngineLocal<WorldPainter>().Paint(state.drawList);
  state.drawingOverlay.Emit(&state.drawList);
  return state.drawList;
}

}  // namespace farland
