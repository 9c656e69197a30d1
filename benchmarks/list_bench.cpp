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

// A whole frame, up to the finished triangles, while the middle of a list scrolls back and forth.
double FrameMilliseconds(int rows) {
  Engine engine;
  Resources::SetBuiltInFolder(FARLAND_RESOURCES_DIR);
  SceneObject& list = Template(LayoutNode::Parse(kList, "list.xml")).Instantiate(&Canvas::Create("List").Object());
  list.Get<RecyclingList>()->Initialize({[rows] { return rows; },
                                         [](SceneObject& cell, int index) {
                                           cell.Find("Label")->Get<Text>()->SetText(fmt::format("Rank {:05}", index));
                                         }});
  ScrollView& view = *list.Get<ScrollView>();
  int frame = 0;
  return MedianMilliseconds(2000, [&] {
    const int swing = std::abs(frame++ % (2 * kFramesOneWay) - kFramesOneWay) - kFramesOneWay / 2;
    view.SetPosition({0, view.MaxPosition().y / 2 + static_cast<float>(swing) * kUnitsPerFrame});
    engine.Tick(1 / 60.0);
    Screen::Compose();
  });
}

void ScrollingList(benchmark::State& state) {
  for (auto _ : state) ReportFigure("list_10000_vs_100", FrameMilliseconds(10000) / FrameMilliseconds(100));
}
BENCHMARK(ScrollingList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
