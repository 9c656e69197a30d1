#include <benchmark/benchmark.h>

#include "benchmarks/scrolling.h"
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

// Whole frames, up to the finished triangles, while the middle of a list scrolls back and forth, in milliseconds.
std::vector<double> FrameMilliseconds(int rows, int frames) {
  Engine engine;
  Resources::SetBuiltInFolder(FARLAND_RESOURCES_DIR);
  SceneObject& list = Template(LayoutNode::Parse(kList, "list.xml")).Instantiate(&Canvas::Create("List").Object());
  list.Get<RecyclingList>()->Initialize({[rows] { return rows; },
                                         [](SceneObject& cell, int index) {
                                           cell.Find("Label")->Get<Text>()->SetText(fmt::format("Rank {:05}", index));
                                         }});
  return SwingFrames(engine, *list.Get<ScrollView>(), fmt::format("list_{}_frame", rows), frames, kUnitsPerFrame);
}

void ScrollingList(benchmark::State& state) {
  for (auto _ : state) ReportLongAgainstShort("list", 100, 10000, 400, FrameMilliseconds);
}
BENCHMARK(ScrollingList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
