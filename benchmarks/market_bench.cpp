#include <benchmark/benchmark.h>

#include "benchmarks/figure.h"
#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widgets.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "protocol/messages/trade_shop.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "ui/features/shop/state/trade_shop_buy_list.h"
#include "ui/features/shop/view/trade_shop_buy.h"
#include "ui/framework/recycling_list.h"

namespace farland {
namespace {

// The market's buy list as its window lays it out: a grid of two columns of listing rows.
constexpr std::string_view kList =
    R"(<ScrollView width="900" height="600"><RecyclingList cell="ui/shop/market_buy_row" segments="2"/></ScrollView>)";
constexpr int kItems[] = {11050101, 11050102, 10010201, 10010202, 10020201};
constexpr float kUnitsPerFrame = 60;
constexpr int kFramesOneWay = 80;
// The frames in which the list shows empty before the first answer, as the market's window shows it while its search
// is on the wire: the window's first opening (window_bench) times them.
constexpr int kFramesBeforeTheAnswer = 2;

// A page of listings as the server sends them, `count` long, at scattered prices.
flatbuffers::DetachedBuffer Listings(int count) {
  STC_TRADE_SHOP_SEARCH_3_ACKT answer;
  for (int i = 0; i < count; ++i) {
    answer.SearchResult.emplace_back(TradeShopInfo_3T{
        .TradeShopTableSeq = i + 1,
        .TradeShopItem = TradeShopItemInfoT{.ItemIndex = kItems[i % 5], .ItemCount = static_cast<int16_t>(1 + i % 29)},
        .SellPrice = 40 + (i * 7919) % 100000,
        .EndRemainSec = 3600});
  }
  flatbuffers::FlatBufferBuilder builder;
  builder.Finish(STC_TRADE_SHOP_SEARCH_3_ACK::Pack(builder, &answer));
  return builder.Release();
}

// A search's frames in a new engine, in milliseconds: the list filled from the answer and sorted, then scrolled through
// its middle back and forth. The first fill makes and lays out the grid's cells as a player's first search does, once
// the list has shown empty while the answer came; the swings after it fill the caches, and the fill that follows them
// is a later search's.
struct Search {
  double firstFill = 0;
  std::vector<double> frames;  // From the later fill on, which is charged to the first of them.
};

Search Frames(int listings, int frames) {
  Engine engine;
  InstallSampleContent();
  LoadSampleTables();
  const flatbuffers::DetachedBuffer page = Listings(listings);
  SceneObject& list = Template(LayoutNode::Parse(kList, "list.xml")).Instantiate(&Canvas::Create("List").Object());
  TradeShopBuyList rows;
  list.Get<RecyclingList>()->Initialize(
      {[&rows] { return rows.ShownCount(); },
       [&rows](SceneObject& cell, int index) { cell.Get<TradeShopBuyItemView>()->SettingView(rows.ShownAt(index)); }});
  ScrollView& view = *list.Get<ScrollView>();
  // A player reaches the market from the town, whose loading screen has made the theme's letters.
  Text::MakeLettersAhead();
  CanvasRenderer::FinishLetters();
  for (int frame = 0; frame < kFramesBeforeTheAnswer; ++frame) {
    engine.Tick(1 / 60.0);
    Screen::Compose();
  }
  const std::string firstPart = fmt::format("market_{}_first_fill", listings),
                    part = fmt::format("market_{}_frame", listings);
  Search search;
  for (int frame = 0; frame < kFramesOneWay * 2 + frames; ++frame) {
    const bool later = frame == kFramesOneWay * 2;
    const double time = Timed(frame == 0 ? firstPart.c_str() : part.c_str(), [&] {
      if (later || frame == 0) {
        rows.Clear();
        for (const auto& info : flatbuffers::GetRoot<STC_TRADE_SHOP_SEARCH_3_ACK>(page.data())->SearchResult())
          rows.Add(TradeShopBuyEntry::Listing(info));
        rows.Sort(false);
        list.Get<RecyclingList>()->ReloadData();
      }
      const int swing = std::abs(frame % (2 * kFramesOneWay) - kFramesOneWay) - kFramesOneWay / 2;
      view.SetPosition({0, view.MaxPosition().y / 2 + static_cast<float>(swing) * kUnitsPerFrame});
      engine.Tick(1 / 60.0);
      Screen::Compose();
    });
    if (frame == 0) search.firstFill = time;
    if (frame >= kFramesOneWay * 2) search.frames.push_back(time);
  }
  return search;
}

// The whole of a later search's frames, the fill among them, for the long and the short list in turn; the frame of the
// long list's later fill alone, which a player waits through as the answer comes; and the frame of each list's first
// fill, a player's first search.
void MarketList(benchmark::State& state) {
  const int rounds = CountsInstructions() ? 1 : 5, frames = CountsInstructions() ? 20 : 300;
  for (auto _ : state) {
    std::vector<double> short100, long10000, fill10000, firstFill100, firstFill10000;
    for (int round = 0; round < rounds; ++round) {
      const auto sum = [](const std::vector<double>& times) {
        double total = 0;
        for (const double time : times) total += time;
        return total;
      };
      const Search shortSearch = Frames(100, frames);
      short100.push_back(sum(shortSearch.frames));
      firstFill100.push_back(shortSearch.firstFill);
      const Search longSearch = Frames(10000, frames);
      long10000.push_back(sum(longSearch.frames));
      fill10000.push_back(longSearch.frames.front());
      firstFill10000.push_back(longSearch.firstFill);
    }
    ReportFigure("market_100_ms", Median(short100));
    ReportFigure("market_10000_ms", Median(long10000));
    ReportFigure("market_10000_vs_100", Median(long10000) / Median(short100));
    ReportFigure("market_10000_fill_ms", Median(fill10000));
    ReportFigure("market_100_first_fill_ms", Median(firstFill100));
    ReportFigure("market_10000_first_fill_ms", Median(firstFill10000));
  }
}
BENCHMARK(MarketList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
