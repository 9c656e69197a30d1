/*
 * Times frames of a ranking list while it scrolls, for a short and a long ranking. Each
 * measurement sets up its own engine, content and tables, builds the list from an inline layout
 * and fills it with made-up entries before the swings begin.
 */
#include <benchmark/benchmark.h>

#include "app/wiring.h"
#include "benchmarks/scrolling.h"
#include "engine/canvas/widgets.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "ui/features/party/view/ranking_item_view.h"
#include "ui/features/party/view/ranking_rows.h"
#include "ui/framework/recycling_list.h"

namespace farland {

// The ranking window's list alone, in the window's own row.
class RankingBenchList : public Component {
 public:
  // The same name as the ScrollView's in kList; change the two together.
  RankingRows Rows{this, "RankingList"};
};
// Lets the layout in kList name this class in its component attribute.
FARLAND_COMPONENT(RankingBenchList);

namespace {

constexpr std::string_view kList = R"(<Canvas><Box component="RankingBenchList">
  <ScrollView name="RankingList" gap="4"><RecyclingList cell="ui/party/rank_row"/></ScrollView></Box></Canvas>)";
// Fast enough that every frame refills a row.
constexpr float kUnitsPerFrame = 70;

std::vector<WealthRankingInfo> Ranking(int size) {
  std::vector<WealthRankingInfo> entries;
  for (int rank = 1; rank <= size; ++rank) {
    // Values vary from row to row, so a refilled row shows different content. Every third entry
    // has no guild, and the previous rank lies within two of the present one: rank 9 gets index
    // 10004, no guild and previous rank 11.
    entries.push_back({{.CharacterNick = fmt::format("Player{:05}", rank),
                        .Characterindex = 10001 + rank % 6,
                        .Ranking = rank,
                        .GuildName = rank % 3 ? fmt::format("Guild {}", rank % 97) : "",
                        .GuildEmblem = rank % 3 ? 1 : 0,
                        .PreRanking = rank + rank % 5 - 2}});
  }
  return entries;
}

// Whole frames, up to the finished triangles, while the middle of a ranking scrolls back and forth, in milliseconds.
std::vector<double> FrameMilliseconds(int size, int frames) {
  Engine engine;
  ConnectEngineToGame();
  InstallSampleContent();
  LoadSampleTables();
  SceneObject& root = Template(LayoutNode::Parse(kList, "ranking_bench.xml")).Instantiate();
  RankingRows& rows = root.GetInChildren<RankingBenchList>()->Rows;
  // Lives until the swings end, since rows are still being filled from the entries while the list
  // scrolls.
  const std::vector<WealthRankingInfo> entries = Ranking(size);
  rows.Show<WealthRankingInfo>(
      entries, [](RankingItemView& row, const WealthRankingInfo& entry) { row.SettingView_Wealth(&entry); });
  // One tick runs ahead of SwingFrames, which keeps its work out of the measured frames.
  engine.Tick(1 / 60.0);
  return SwingFrames(engine, rows.View(), fmt::format("ranking_{}_frame", size), frames, kUnitsPerFrame);
}

void ScrollingRanking(benchmark::State& state) {
  for (auto _ : state) ReportLongAgainstShort("ranking", 100, 10000, 300, FrameMilliseconds);
}
BENCHMARK(ScrollingRanking)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
