#include "ui/features/party/view/ranking_ui.h"

#include "data/tables/table_set.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/ranking.h"
#include "tests/scenarios/scenario.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_item_view.h"

namespace farland {
namespace {

class RankingScenario : public Scenario {
 protected:
  void OpenRankings() {
    ui.Tap("ExtendBtn");
    ui.Run(0.5);
    ui.TapText("Ranking");
    ui.WaitUntil([] { return RankingUI::IsOpen(); }, "the ranking window");
  }
  static RankingUI& Window() { return *RankingUI::Instance(); }
  static SceneObject& Backdrop() { return *Window().Object().Find("BgEffect"); }
  // Until the tab's list has come and been built.
  void WaitForRows() {
    ui.WaitUntil([] { return Window().Rows().Count() > 0; }, "the rows");
    ui.Step(2);
  }
  template <class Request>
  size_t Asked() {
    return Script().Received<Request>().size();
  }
  void ToTheEndAndBack() {
    ScrollView& list = Window().Rows().View();
    list.ScrollToEnd();
    ui.Step(2);
    list.ScrollToStart();
    ui.Step(2);
  }
  std::string OwnRank(std::string_view kind) { return ui.TextOf("MyRanking/RankText_" + std::string(kind)); }
};

TEST_F(RankingScenario, EveryTabIsFilledAndKeptUntilItsReset) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  anna.level = 70;
  anna.guildName = "Iron Guard";
  EnterWorld(anna);
  OpenRankings();

  // The level tab opens on the player's class, with her own row.
  WaitForRows();
  EXPECT_EQ(Window().NowSubRankingTapType(), TBL::RankSubTabType_ChaLevel_Gunner);
  EXPECT_EQ(Script().Received<CTS_LEVEL_RANKING_LIST_REQ>().back().CharacterIndex, kGunner);
  const auto& gunners = RankingManager::Instance()->LevelRankingGunnerInfoList;
  ASSERT_GT(gunners.size(), 80u);
  EXPECT_TRUE(std::ranges::is_sorted(gunners, {}, &LevelRankingInfo::Ranking));
  EXPECT_NE(OwnRank("Level"), "-");
  ToTheEndAndBack();
  ui.WaitUntil([] { return Backdrop().ChildCount() > 0; }, "the backdrop");
  ui.Screenshot("ranking_level");

  // A class answered late still lands in its own tab, whichever is shown by then.
  Script().Delay(PacketID::CTS_LEVEL_RANKING_LIST_REQ, 1);
  Script().Delay(PacketID::CTS_LEVEL_RANKING_LIST_REQ, 1);
  ui.TapText("Fighter");
  ui.TapText("Dancer");
  ui.Run(3);
  const RankingManager& rankings = *RankingManager::Instance();
  EXPECT_FALSE(rankings.LevelRankingFighterInfoList.empty());
  EXPECT_TRUE(std::ranges::all_of(rankings.LevelRankingFighterInfoList,
                                  [](const LevelRankingInfo& entry) { return entry.Characterindex == kFighter; }));
  EXPECT_TRUE(std::ranges::all_of(rankings.LevelRankingDancerInfoList,
                                  [](const LevelRankingInfo& entry) { return entry.Characterindex == kDancer; }));
  EXPECT_EQ(Window().NowSubRankingTapType(), TBL::RankSubTabType_ChaLevel_Dancer);

  // Every other tab fills, and none asks twice within a period; the wanted list is asked for at every visit.
  const char* tabs[] = {"PVPToggle",    "WealthToggle",  "ColosseumToggle", "GuildToggle",
                        "WantedToggle", "SheriffToggle", "SnakeTowerToggle"};
  for (const char* tab : tabs) {
    ui.Tap(tab);
    WaitForRows();
    ToTheEndAndBack();
  }
  ui.Tap("GuildToggle");
  WaitForRows();
  EXPECT_TRUE(ui.IsShown("MyRanking/Obj_Guild"));  // without a guild of her own, its empty state
  ui.Screenshot("ranking_guild");
  EXPECT_EQ(Asked<CTS_GUILD_RANKING_LIST_REQ>(), 1u);
  EXPECT_EQ(Asked<CTS_WANTED_RANKING_LIST_REQ>(), 1u);
  ui.Tap("WantedToggle");
  WaitForRows();
  EXPECT_EQ(Asked<CTS_WANTED_RANKING_LIST_REQ>(), 2u);
  EXPECT_FALSE(ui.IsShown("MyRanking"));
  EXPECT_FALSE(ui.IsShown("RemainTime"));

  // Closed and opened again, it shows what it kept; from the guild window it opens on the guilds.
  const size_t levelRequests = Asked<CTS_LEVEL_RANKING_LIST_REQ>();
  ui.Tap("CloseBtn");
  ui.WaitUntil([] { return !RankingUI::IsOpen(); }, "the window closed");
  EXPECT_EQ(Window().NowRankingTapType(), RankingTapType::Max);
  ui.Step();
  EXPECT_EQ(Backdrop().ChildCount(), 0);
  OpenRankings();
  WaitForRows();
  EXPECT_EQ(Asked<CTS_LEVEL_RANKING_LIST_REQ>(), levelRequests);
  Window().Close();
  Window().OpenGuildRanking();
  WaitForRows();
  EXPECT_EQ(Backdrop().ChildCount(), 0);  // the guild's way in brings none
  EXPECT_EQ(Window().NowRankingTapType(), RankingTapType::GUILD);
  EXPECT_EQ(Window().NowSubRankingTapType(), TBL::RankSubTabType_Guild_1_100);
  EXPECT_EQ(Asked<CTS_GUILD_RANKING_LIST_REQ>(), 1u);
  ui.TapText("101-200");
  ui.Step(2);
  EXPECT_GT(Window().Rows().Count(), 0);
  EXPECT_EQ(Asked<CTS_GUILD_RANKING_LIST_REQ>(), 1u);  // a later slice cuts its own from the first's list
}

// The phone's day begins at noon, and the wealth ranking is recalculated daily at one.
TEST_F(RankingScenario, AListThatHasBeenRecalculatedIsAskedForAgain) {
  PlayAs(kDancer);
  OpenRankings();
  WaitForRows();
  ui.Tap("WealthToggle");
  WaitForRows();
  const int shown = Window().Rows().Count();
  EXPECT_EQ(Asked<CTS_WEALTH_RANKING_LIST_REQ>(), 1u);

  // Emptied in the store while on screen: the rows read what they were shown.
  RankingManager::Instance()->ClearRanking(RankingTapType::PVP);
  RankingManager::Instance()->WealthRankingInfoList.clear();
  ToTheEndAndBack();
  EXPECT_EQ(Window().Rows().Count(), shown);
  EXPECT_TRUE(ui.Shows("Wealth"));

  // An empty list is asked for at the next visit.
  ui.Tap("LevelToggle");
  WaitForRows();
  ui.Tap("WealthToggle");
  ui.WaitUntil([this] { return Asked<CTS_WEALTH_RANKING_LIST_REQ>() == 2; }, "a second request");
  WaitForRows();

  // The hour in long frames.
  for (int minute = 0; minute < 70 && !ui.IsShown("WaitTime"); ++minute) ui.Run(60, 1.0);
  EXPECT_TRUE(ui.IsShown("WaitTime"));
  EXPECT_FALSE(ui.IsShown("RemainTime"));
  EXPECT_TRUE(RankingManager::Instance()->WealthRankingInfoList.empty());
  EXPECT_EQ(Window().Rows().Count(), shown);  // until the tab is visited again
  ui.Tap("LevelToggle");
  ui.Tap("WealthToggle");
  ui.WaitUntil([this] { return Asked<CTS_WEALTH_RANKING_LIST_REQ>() == 3; }, "a fresh request");
  EXPECT_TRUE(ui.IsShown("RemainTime"));
  EXPECT_FALSE(ui.IsShown("WaitTime"));
}

}  // namespace
}  // namespace farland
