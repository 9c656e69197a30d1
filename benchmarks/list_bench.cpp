#include <benchmark/benchmark.h>

#include "benchmarks/figure.h"
#include "checkout_paths.h"
#include "engine/canvas/widgets.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "ui/framework/recycling_list.h"

namespace farland {
namespace {

constexpr std::string_view kList = R"(<ScrollView><RecyclingList cell="ui/framework/text_row"/></ScrollView>)";
// Fast enough that every frame refills a row.
constexpr float kUnitsPerFrame = 60;
constexpr int kFramesOneWay = 80;

// Whole frames, up to the finished triangles, while the middle of a list scrolls back and forth, in milliseconds.
std::vector<double> FrameMilliseconds(int rows, int frames) {
  Engine engine;
  Resources::SetBuiltInFolder(FARLAND_RESOURCES_DIR);
  SceneObject& list = Template(LayoutNode::Parse(kList, "list.xml")).Instantiate(&Canvas::Create("List").Object());
  list.Get<RecyclingList>()->Initialize({[rows] { return rows; },
                                         [](SceneObject& cell, int index) {
                                           cell.Find("Label")->Get<Text>()->SetText(fmt::format("Rank {:05}", index));
                                         }});
  ScrollView& view = *list.Get<ScrollView>();
  const std::string part = fmt::format("list_{}_frame", rows);
  std::vector<double> times;
  for (int frame = 0; frame < kFramesOneWay * 2 + frames; ++frame) {
    const int swing = std::abs(frame % (2 * kFramesOneWay) - kFramesOneWay) - kFramesOneWay / 2;
    view.SetPosition({0, view.MaxPosition().y / 2 + static_cast<float>(swing) * kUnitsPerFrame});
    const double time = Timed(part.c_str(), [&] {
      engine.Tick(1 / 60.0);
      Screen::Compose();
    });
    // The first swings fill the caches.
    if (frame >= kFramesOneWay * 2) times.push_back(time);
  }
  return times;
}

// Rounds of the short and the long list in turn.
void ScrollingList(benchmark::State& state) {
  const int rounds = CountsInstructions() ? 1 : 5, frames = CountsInstructions() ? 20 : 400;
  for (auto _ : state) {
    std::vector<double> short100, long10000;
    for (int round = 0; round < rounds; ++round) {
      for (const double time : FrameMilliseconds(100, frames)) short100.push_back(time);
      for (const double time : FrameMilliseconds(10000, frames)) long10000.push_back(time);
    }
    ReportFigure("list_100_frame_ms", Median(short100));
    ReportFigure("list_10000_frame_ms", Median(long10000));
    ReportFigure("list_10000_vs_100", Median(long10000) / Median(short100));
  }
}
BENCHMARK(ScrollingList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
