#include <benchmark/benchmark.h>

#include <cmath>

#include "app/wiring.h"
#include "benchmarks/figure.h"
#include "engine/canvas/widgets.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "ui/features/party/ranking_item_view.h"
#include "ui/features/party/ranking_rows.h"

namespace farland {

// The ranking window's list alone, in the window's own row.
class RankingBenchList : public Component {
 public:
  RankingRows Rows{this, "RankingList"};
};
FARLAND_COMPONENT(RankingBenchList);

namespace {

constexpr std::string_view kList = R"(<Canvas><Box component="RankingBenchList">
  <ScrollView name="RankingList" gap="4"><RecyclingList cell="ui/party/rank_row"/></ScrollView></Box></Canvas>)";
// Fast enough that every frame refills a row.
constexpr float kUnitsPerFrame = 70;
constexpr int kFramesOneWay = 80;

std::vector<WealthRankingInfo> Ranking(int size) {
  std::vector<WealthRankingInfo> entries;
  for (int rank = 1; rank <= size; ++rank) {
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
  const std::vector<WealthRankingInfo> entries = Ranking(size);
  rows.Show<WealthRankingInfo>(
      entries, [](RankingItemView& row, const WealthRankingInfo& entry) { row.SettingView_Wealth(&entry); });
  ScrollView& view = rows.View();
  engine.Tick(1 / 60.0);
  const std::string part = fmt::format("ranking_{}_frame", size);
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

// Rounds of the short and the long ranking in turn.
void ScrollingRanking(benchmark::State& state) {
  const int rounds = CountsInstructions() ? 1 : 5, frames = CountsInstructions() ? 20 : 300;
  for (auto _ : state) {
    std::vector<double> short100, long10000;
    for (int round = 0; round < rounds; ++round) {
      for (const double time : FrameMilliseconds(100, frames)) short100.push_back(time);
      for (const double time : FrameMilliseconds(10000, frames)) long10000.push_back(time);
    }
    ReportFigure("ranking_100_frame_ms", Median(short100));
    ReportFigure("ranking_10000_frame_ms", Median(long10000));
    ReportFigure("ranking_10000_vs_100", Median(long10000) / Median(short100));
  }
}
BENCHMARK(ScrollingRanking)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
