/*
 * Moves 300 name plates, all made from one parsed template under one canvas, and composes the
 * screen after each move. The same frame runs first in Google Benchmark's loop, then in timed runs
 * whose median is reported.
 */
#include <benchmark/benchmark.h>

#include "benchmarks/figure.h"
#include "checkout_paths.h"
#include "engine/canvas/widgets.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

constexpr int kPlates = 300;
constexpr std::string_view kPlate = R"(
  <Column anchor="bottom-left" gap="2">
    <Row><Icon icon="shield" size="16"/><Text style="hud" text="Wanderer of Ash"/></Row>
    <ProgressBar style="hp thin" value="0.5"/>
  </Column>)";

// From the game's calls to the finished triangles; the graphics device is not part of it.
void MovingNamePlates(benchmark::State& state) {
  const Engine engine;
  Resources::SetBuiltInFolder(FARLAND_RESOURCES_DIR);
  SceneObject& layer = Canvas::Create("Plates").Object();
  const Template plate(LayoutNode::Parse(kPlate, "plate.xml"));
  std::vector<Ref<RectTransform>> plates;
  for (int i = 0; i < kPlates; ++i) plates.push_back(plate.Instantiate(&layer).Get<RectTransform>());

  float drift = 0;
  const auto frame = [&] {
    // The drift carries over between calls, so each frame gives every plate a new position.
    drift += 0.37f;
    // The remainder wraps x below 1280: in the first frame plate 35 gets 1295.37, so it lands at
    // 15.37, with y at 80.5.
    for (int i = 0; i < kPlates; ++i) plates[i]->MoveTo({std::fmod(i * 37 + drift, 1280.0f), i * 2.3f});
    Screen::Compose();
  };
  for (auto _ : state) frame();
  // These runs follow the 99 frames above, so first-frame costs stay out of the median.
  std::vector<double> times;
  for (int run = 0; run < (CountsInstructions() ? 10 : 99); ++run) times.push_back(Timed("name_plates_300", frame));
  ReportFigure("name_plates_300_ms", Median(times));
}
BENCHMARK(MovingNamePlates)->Unit(benchmark::kMillisecond)->Iterations(99);

}  // namespace
}  // namespace farland
