/*
 * Builds single rows from their layouts and checks what they show once they are given a record.
 * The same row object is filled again and again with different records, so the tests also catch
 * parts left over from the record before. Each filling is followed by ui.Step before the texts and
 * the shown parts are read. The ranking row is given its records directly, while the party row
 * takes its member from the PartyPlaces of a PartyManager and its buffs from a list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/features/party/view/ranking_item_view.h"

namespace farland {
namespace {

// A ranking row and a party row by themselves, on the sample game's tables.
class PartyRowsTest : public SampleUiTest {};

TEST_F(PartyRowsTest, ARankingRowShowsMedalsChangesAndPoints) {
  SceneObject& root = ui.ShowXml(R"(<Column><Include layout="ui/party/rank_row"/></Column>)");
  RankingItemView& row = *root.GetInChildren<RankingItemView>();
  // Asks for the state in the hierarchy, so a part also counts as hidden when one of its parents
  // is switched off.
  const auto shown = [&](std::string_view name) { return root.Find(name)->ActiveInHierarchy(); };
  const auto text = [&](std::string_view name) { return root.Find(name)->Get<Text>()->GetText(); };

  // A previous rank of 0 means that there was none, and gives "New". An unchanged rank gives "-".
  // Otherwise the arrow carries the distance without a sign: from 5 to 9 and from 9 to 5 both give
  // 4.
  struct Case {
    int32_t rank, previous;
    bool medal, arrow;
    const char* change;  // the arrow's number, or the text without an arrow
  } cases[] = {{1, 1, true, false, "-"},     {3, 0, true, false, "New"}, {4, 4, false, false, "-"},
               {12, 0, false, false, "New"}, {9, 5, false, true, "4"},   {5, 9, false, true, "4"}};
  for (const Case& c : cases) {
    const WealthRankingInfo entry{
        {.CharacterNick = "Mira", .Characterindex = 10002, .Ranking = c.rank, .PreRanking = c.previous}};
    row.SettingView_Wealth(&entry);
    ui.Step();
    EXPECT_EQ(shown("RankImg_Wealth"), c.medal) << c.rank;
    EXPECT_EQ(shown("RankText_Wealth"), !c.medal) << c.rank;
    // The number is compared only where it is shown; under a medal the text may hold anything.
    if (!c.medal) EXPECT_EQ(text("RankText_Wealth"), std::to_string(c.rank));
    EXPECT_EQ(shown("UpDownImg_Wealth"), c.arrow) << c.rank;
    EXPECT_EQ(text(c.arrow ? "UpDownText_Wealth" : "NewText_Wealth"), c.change) << c.rank;
    EXPECT_TRUE(shown("EmptyGuildText_Wealth"));
  }
  // The object is named by the rank in four digits and then the character's name, here from the
  // last case, rank 5.
  EXPECT_EQ(row.Object().Name(), "0005Mira");

  // A bounty with its icon; honour without, in the same row.
  const WantedRankingInfo wanted{.Ranking = 2, .CharacterNick = "Rook", .Characterindex = 10004, .Prize = 1234567};
  row.SettingView_Wanted(&wanted);
  ui.Step();
  EXPECT_EQ(text("PointText_Wanted"), "1,234,567");
  EXPECT_EQ(text("RankText_Wanted"), "2");  // no medals here
  EXPECT_TRUE(shown("PointImg_Wanted"));
  EXPECT_FALSE(shown("Obj_Wealth"));
  const SheriffRankingInfo sheriff{.Ranking = 1, .CharacterNick = "Law", .Honor = 0};
  row.SettingView_Sheriff(&sheriff);
  ui.Step();
  // An honour of zero is written out as 0 and not left blank.
  EXPECT_EQ(text("PointText_Wanted"), "0");
  EXPECT_FALSE(shown("PointImg_Wanted"));
  // The bounty comes back after the honour has hidden the icon, so filling the row must switch the
  // icon on again and not just off.
  row.SettingView_Wanted(&wanted);
  ui.Step();
  EXPECT_TRUE(shown("PointImg_Wanted"));

  // A class ranking gives the reward of its band; the ranking of all classes gives none, and says nothing of it.
  const LevelRankingInfo fighter{.CharacterNick = "Ana", .Characterindex = 10001, .Ranking = 2};
  // Rank 2 lies in a band that has one reward; rank 50 below lies in none, so the list must be
  // emptied and the text for no reward shown.
  row.SettingView_Level(&fighter, false);
  ui.Step();
  EXPECT_EQ(root.Find("BuffListContent_Level")->ChildCount(), 1);
  EXPECT_FALSE(shown("EmptyRewardText_Level"));
  const LevelRankingInfo far{.CharacterNick = "Bo", .Characterindex = 10001, .Ranking = 50};
  row.SettingView_Level(&far, false);
  ui.Step();
  EXPECT_EQ(root.Find("BuffListContent_Level")->ChildCount(), 0);
  EXPECT_TRUE(shown("EmptyRewardText_Level"));
  // The same fighter who got a reward above gets none with true. The text for no reward is still
  // on from the rank 50 record, so this filling has to switch it off.
  row.SettingView_Level(&fighter, true);
  ui.Step();
  EXPECT_EQ(root.Find("BuffListContent_Level")->ChildCount(), 0);
  EXPECT_FALSE(shown("EmptyRewardText_Level"));
}

TEST_F(PartyRowsTest, AMembersBuffsFoldToTwoOfEachKind) {
  // Row 4 is the one debuff, and row 6 is the one that is not to be shown in the party view. The
  // others are of different types, so the split between the two parents has to go by BuffType.
  TableSet::Current().Load("FLM_ApplyAbility", R"({"Ability": [
    {"Index": 1, "BuffType": "BuffType_Buff", "IsPartyViewIcon": true, "BuffIcon": "buff_party"},
    {"Index": 2, "BuffType": "BuffType_Buff_Passive", "IsPartyViewIcon": true, "BuffIcon": "buff_party"},
    {"Index": 3, "BuffType": "BuffType_Buff", "IsPartyViewIcon": true, "BuffIcon": "buff_party"},
    {"Index": 4, "BuffType": "BuffType_DeBuff", "IsPartyViewIcon": true, "BuffIcon": "buff_poison"},
    {"Index": 5, "BuffType": "BuffType_Poly", "IsPartyViewIcon": true, "BuffIcon": "buff_party"},
    {"Index": 6, "BuffType": "BuffType_Buff", "IsPartyViewIcon": false, "BuffIcon": "buff_party"}]})");
  SceneObject& root = ui.ShowXml(R"(<Column><Include layout="ui/party/member_row"/></Column>)");
  PartyMemberView& row = *root.GetInChildren<PartyMemberView>();
  PartyPlaces& places = SceneObject::Create("Party").Add<PartyManager>().Places();
  // The place has to be taken before SettingView(0), which shows whoever stands in place 0.
  places.Take(Share(PartyMemberInfo{.MemberName = "Bob", .Online = true}));
  row.SettingView(0);
  std::vector<FarlandProtocol::BattleBuffInfoT> buffs;
  for (int32_t index = 1; index <= 6; ++index) buffs.push_back({.BuffIndex = index, .BuffTime = 30});
  const auto shownIn = [&](std::string_view parent) {
    int count = 0;
    // Counts the slots that are switched on, so slots that stay under the parent while switched
    // off do not disturb the result.
    for (SceneObject* slot : root.Find(parent)->Children()) count += slot->ActiveSelf();
    return count;
  };
  row.UpdateBuff(buffs, false);
  ui.Step();
  EXPECT_EQ(shownIn("BuffParent"), 2);
  EXPECT_EQ(shownIn("DeBuffParent"), 1);
  EXPECT_TRUE(root.Find("PartyBuffToggleBtn")->ActiveSelf());

  ui.Tap("PartyBuffToggleBtn");
  // The list is sent again after the tap, so the count that follows shows the unfolded state
  // applied to an update, not what the tap alone does.
  row.UpdateBuff(buffs, false);
  ui.Step();
  EXPECT_EQ(shownIn("BuffParent"), 3);
  EXPECT_TRUE(root.Find("PartyBuffToggleBtn")->ActiveSelf());

  // Emptied, the row lets go of the member's record and keeps a blank one of its own.
  const Shared<PartyMemberInfo> member = row.Record();
  places.Empty(0);
  row.SettingMemberView();
  EXPECT_EQ(member->MemberName, "Bob");
  EXPECT_TRUE(row.IsEmpty());
  EXPECT_EQ(row.Object().Name(), "9");
}

}  // namespace
}  // namespace farland
