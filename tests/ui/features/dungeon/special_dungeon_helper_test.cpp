/*
 * Checks the rules that the special dungeon screens rest on: reading opening strings of the form
 * day:hour:day:hour, choosing the opening to show, listing dungeons by tab, writing play times and
 * reading costs. The time-dependent calls take the current moment as an argument, so fixed dates
 * in March 2024 settle the answers without a clock. The store tests keep pointers to the manager's
 * records and count its notices, which tells a record changed in place from one that was added.
 * Tests that look up texts or use a store stand on StoreTest, while the pure rules run as plain
 * tests.
 */
#include "ui/features/dungeon/state/special_dungeon_helper.h"

#include <gtest/gtest.h>

#include "data/tables/groups/stage_dungeon_table.h"
#include "tests/data/state/store_test.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"

namespace farland {
namespace {

using TBL::FLM_StageDungeon::DungeonGroup;

// 2024-03-04 was a Monday.
DateTime At(int day, int hour, int minute = 0, int second = 0) { return DateTime(2024, 3, day, hour, minute, second); }

// Fields not named here keep their defaults, so such a group is not open all day and its hours
// rest on the given strings alone.
DungeonGroup Opening(std::vector<std::string> openDay) { return DungeonGroup{.OpenDay = std::move(openDay)}; }

struct OpenCase {
  std::vector<std::string> openDay;
  DateTime now;
  bool open;
};

TEST(SpecialDungeonHours, AnOpeningRunsFromItsStartHourThroughTheEndOfItsEndHour) {
  // The 4th is a Monday, the 9th a Saturday, the 10th a Sunday and the 11th the Monday after. The
  // end hour counts in full: with an end of 22, 22:59:59 is still open and 23:00 is closed.
  const OpenCase cases[] = {
      {{"Mon:10:Mon:22"}, At(4, 9, 59, 59), false},
      {{"Mon:10:Mon:22"}, At(4, 10), true},
      {{"Mon:10:Mon:22"}, At(4, 22, 59, 59), true},
      {{"Mon:10:Mon:22"}, At(4, 23), false},
      // Saturday into Sunday, also seen from the Sunday.
      {{"Sat:20:Sun:2"}, At(9, 21), true},
      {{"Sat:20:Sun:2"}, At(10, 2, 59, 59), true},
      {{"Sat:20:Sun:2"}, At(10, 3), false},
      // Sunday night into Monday ends in the next week: open on both sides of midnight.
      {{"Sun:22:Mon:2"}, At(10, 23), true},
      {{"Sun:22:Mon:2"}, At(11, 1, 30), true},
      {{"Sun:22:Mon:2"}, At(11, 3), false},
      {{"Sun:22:Mon:2"}, At(10, 21, 59), false},
      // A broken opening is skipped, not fatal.
      {{"Mon:10", "Tue:x:Tue:12", "Wed:10:Wed:12"}, At(6, 11), true},
  };
  for (const OpenCase& each : cases) {
    EXPECT_EQ(SpecialDungeonHelper::IsOpenNow(Opening(each.openDay), each.now), each.open)
        << each.openDay.front() << " at " << each.now.Format("ddd HH:mm:ss");
  }
  // The all-day flag is enough by itself: this group has no opening strings and is open on
  // Wednesday at 03:00.
  EXPECT_TRUE(SpecialDungeonHelper::IsOpenNow(DungeonGroup{.IsAllDayOpen = true}, At(6, 3)));
}

// The texts are looked up, so these need the engine.
class SpecialDungeonTexts : public StoreTest {};

TEST_F(SpecialDungeonTexts, TheCellShowsTheOpeningThatHoldsNowOrElseTheNextToStart) {
  // The text writes the end as the last minute of the end hour, so an end of 12 reads 12:59. An
  // opening within one day names that day once; one from Saturday to Sunday names both.
  const DungeonGroup group = Opening({"Mon:10:Mon:22", "Wed:10:Wed:12", "Sat:10:Sun:22"});
  EXPECT_EQ(SpecialDungeonHelper::CalculateOpenDay(&group, At(6, 11)), "Wed 10:00 ~ 12:59");
  // Wednesday's has passed and comes back a week on, so Saturday's is next.
  EXPECT_EQ(SpecialDungeonHelper::CalculateOpenDay(&group, At(6, 14)), "Sat 10:00 ~ Sun 22:59");
  // Sunday evening: the week of the server's own Sunday, whose Monday lies six days back.
  EXPECT_EQ(SpecialDungeonHelper::CalculateOpenDay(&group, At(10, 21)), "Sat 10:00 ~ Sun 22:59");
  // The weekend opening ended at 23:00, half an hour ago, so the next to start is Monday's in the
  // following week.
  EXPECT_EQ(SpecialDungeonHelper::CalculateOpenDay(&group, At(10, 23, 30)), "Mon 10:00 ~ 22:59");
  // A null group is accepted and gives an empty text.
  EXPECT_EQ(SpecialDungeonHelper::CalculateOpenDay(nullptr, At(6, 11)), "");
}

TEST_F(SpecialDungeonTexts, APartyDungeonShowsItsHoursAndAPastOpeningCountsFromNextWeek) {
  // On Wednesday night Tuesday's opening lies six days ahead, Thursday's one day.
  const DungeonGroup group = Opening({"Tue:18:Tue:19", "Thu:20:Thu:22"});
  // The hours follow the locale key, which stands for itself because this test loads no text for
  // it. Thursday 20:00 is 21 hours away, while Tuesday 18:00 must be counted from the next week.
  // Unlike the cell's text, the end is written as 22:00, not 22:59.
  EXPECT_EQ(SpecialDungeonHelper::PartyOpenTime(group, At(6, 23)), "StageDungeon_UI_001 (20:00 ~ 22:00)");
  // Tuesday 18:30 lies within Tuesday's hours, so the running opening is shown rather than
  // Thursday's.
  EXPECT_EQ(SpecialDungeonHelper::PartyOpenTime(group, At(5, 18, 30)), "StageDungeon_UI_001 (18:00 ~ 19:00)");
  // The party's hours end on the hour.
  EXPECT_EQ(SpecialDungeonHelper::ChooseOpenWindow(group.OpenDay, At(5, 19, 30), TimeSpan{}), 1u);
  // Without openings the parentheses are left out too.
  EXPECT_EQ(SpecialDungeonHelper::PartyOpenTime(Opening({}), At(6, 23)), "StageDungeon_UI_001");
}

TEST(SpecialDungeonLists, EachTabListsItsDungeonsInUseByGroupAndTheFirstRowOfAGroupStays) {
  // Groups 2, 5 and 6 must not appear: one is out of use, the others carry the None and Max tabs.
  // The last row repeats group 3 to show which of two rows wins.
  const DungeonGroup rows[] = {
      {.Index = 3, .DungeonTab = TBL::StageDungeonTab_Normal, .IsUse = true},
      {.Index = 1, .DungeonTab = TBL::StageDungeonTab_Normal, .IsUse = true},
      {.Index = 2, .DungeonTab = TBL::StageDungeonTab_Day, .IsUse = false},
      {.Index = 4, .DungeonTab = TBL::StageDungeonTab_Challenge, .IsUse = true},
      {.Index = 5, .DungeonTab = TBL::StageDungeonTab_None, .IsUse = true},
      {.Index = 6, .DungeonTab = TBL::StageDungeonTab_Max, .IsUse = true},
      {.Index = 3, .DungeonTab = TBL::StageDungeonTab_Normal, .IsUse = true},
  };
  std::vector<Checked<const DungeonGroup>> table;
  // The table points into rows, so comparing addresses below tells which of the two rows with
  // Index 3 was kept.
  for (const DungeonGroup& row : rows) table.emplace_back(&row);
  const auto tabs = SpecialDungeonHelper::GroupsByTab(table);
  ASSERT_EQ(tabs.size(), 2u) << "no tab for a dungeon out of use or of no tab";
  const DungeonGroupMap& normal = tabs.at(TBL::StageDungeonTab_Normal);
  ASSERT_EQ(normal.size(), 2u);
  EXPECT_EQ(normal.begin()->second, &rows[1]) << "by group index";
  EXPECT_EQ(normal.at(3), &rows[0]);
  EXPECT_EQ(tabs.at(TBL::StageDungeonTab_Challenge).at(4), &rows[3]);
}

TEST(SpecialDungeonHours, PlayTimeShowsItsLargestUnits) {
  // The space after the larger unit stays even when nothing follows it, so 60 gives "1m " and 61
  // gives "1m 1s".
  const std::pair<uint32_t, std::string_view> cases[] = {{0, "0s"},       {59, "59s"},       {60, "1m "},
                                                         {61, "1m 1s"},   {3599, "59m 59s"}, {3600, "1h "},
                                                         {3660, "1h 1m"}, {7200, "2h "}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SpecialDungeonHelper::DrawPlayTime(seconds), text) << seconds;
}

TEST(SpecialDungeonCosts, AnEntryNeedsExactlyThreeFieldsAndLeavesTheMiddleOneUnread) {
  // The middle field is not a number here, yet the cost is read: item 5001, amount 20.
  const auto cost = SpecialDungeonHelper::ParseCost("5001:x:20");
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->ItemIndex, 5001u);
  EXPECT_EQ(cost->Amount, 20u);
  EXPECT_FALSE(SpecialDungeonHelper::ParseCost("5001:20"));
  EXPECT_FALSE(SpecialDungeonHelper::ParseCost("5001:0:20:1"));
  EXPECT_FALSE(SpecialDungeonHelper::ParseCost(""));
  // A list whose one entry is an empty string means that nothing is charged, although ParseCost
  // reads no cost from that string.
  const std::vector<std::string> none{""};
  EXPECT_TRUE(SpecialDungeonHelper::HasNoCost(none));
  EXPECT_FALSE(SpecialDungeonHelper::HasNoCost(std::vector<std::string>{"5001:0:2"}));
}

// The detail's time charge button is live only over a charge cost that it can read.
TEST(SpecialDungeonCosts, ATimeChargeNeedsAFirstEntryOfThreeFields) {
  // The last case shows that an empty second entry does not spoil a readable first one.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{}, false}, {{""}, false}, {{"11040102:10"}, false}, {{"11040102:0:10"}, true}, {{"11040102:0:10", ""}, true},
  };
  for (const auto& [consume, offered] : cases) {
    EXPECT_EQ(SpecialDungeonHelper::HasChargeCost(DungeonGroup{.ConsumeItem = consume}), offered)
        << (consume.empty() ? "(none)" : consume[0]);
  }
}

class SpecialDungeonStoreTest : public StoreTest {
 protected:
  // Each call makes a new object, so a pointer comparison can tell whether the store kept its old
  // record or took the new one.
  static Shared<CUserStageDungeonInfo> Record(uint32_t group, float remain, int32_t used) {
    return Share(CUserStageDungeonInfo{.DungeonGroupIndex = group, .UseRemainSec = remain, .UseCount = used});
  }
  SpecialDungeonManager& store = Make<SpecialDungeonManager>();
};

TEST_F(SpecialDungeonStoreTest, ARecordIsUpdatedInPlaceAndOnlyANewOneIsAnAddition) {
  int added = 0, updated = 0;
  store.StageDungeonDictionary().Added.Subscribe(&store, [&](const uint32_t&, const auto&) { ++added; });
  store.StageDungeonSubject().Subscribe(&store, [&](const auto&) { ++updated; });
  store.AddStageDungeonInfo(Record(1, 600, 0));
  const Shared<CUserStageDungeonInfo> held = store.StageDungeonDictionary().At(1);
  store.AddStageDungeonInfo(Record(1, 300, 1));
  store.AddStageDungeonInfo(nullptr);
  // The second record's values were copied into the first object, so views that hold the pointer
  // see 300 seconds and one use. The null record changed nothing and raised no notice.
  EXPECT_EQ(store.StageDungeonDictionary().At(1), held);
  EXPECT_FLOAT_EQ(held->UseRemainSec, 300);
  EXPECT_EQ(held->UseCount, 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(updated, 1);

  // Group 2 has no record, so this refresh creates none and tells nobody.
  store.RefreshStageDungeonInfo(2, 100, 1);
  EXPECT_EQ(updated, 1);
  store.RefreshStageDungeonInfo(1, 900, 2);
  EXPECT_FLOAT_EQ(held->UseRemainSec, 900);
  EXPECT_EQ(updated, 2);
}

TEST_F(SpecialDungeonStoreTest, AShownDungeonHasItsWholePlayTimeAgainEachSecondOutsideItsOpenings) {
  store.AddStageDungeonInfo(Record(1, 600, 0));
  const Shared<CUserStageDungeonInfo> held = store.StageDungeonDictionary().At(1);
  int updated = 0;
  store.StageDungeonSubject().Subscribe(&store, [&](const auto&) { ++updated; });
  DungeonGroup group = Opening({"Mon:10:Mon:22"});
  group.Index = 1;
  group.PlayTime = 1800;

  // Monday 12:00 is inside the opening and 23:00 is past its last hour, so the second tick refills
  // the record from 600 to the group's PlayTime of 1800.
  EXPECT_TRUE(store.TickOpening(group, At(4, 12)));
  EXPECT_FLOAT_EQ(held->UseRemainSec, 600) << "an open dungeon keeps what is left";
  EXPECT_EQ(store.PlayTimeLeft(group), 600u);
  EXPECT_FALSE(store.TickOpening(group, At(4, 23)));
  EXPECT_FLOAT_EQ(held->UseRemainSec, 1800) << "a closed one is whole for its next opening";
  EXPECT_EQ(store.PlayTimeLeft(group), 1800u);
  EXPECT_EQ(updated, 0) << "nothing is told: the next dungeon list says the same";

  // Set back to 600 first, so that a wrong refill to 1800 would show.
  held->UseRemainSec = 600;
  group.IsAllDayOpen = true;
  EXPECT_TRUE(store.TickOpening(group, At(4, 23)));
  EXPECT_FLOAT_EQ(held->UseRemainSec, 600) << "one open all day is never closed";

  // A dungeon without a record gains none, and counts its whole play time.
  DungeonGroup unlisted = Opening({"Mon:10:Mon:22"});
  unlisted.Index = 2;
  unlisted.PlayTime = 900;
  EXPECT_FALSE(store.TickOpening(unlisted, At(4, 23)));
  EXPECT_EQ(store.StageDungeonDictionary().Count(), 1);
  EXPECT_EQ(store.PlayTimeLeft(unlisted), 900u);
}

// Another character must not see the last one's time or buffs.
TEST_F(SpecialDungeonStoreTest, ChoosingACharacterForgetsTheRecordsAndTheBuffs) {
  store.AddStageDungeonInfo(Record(1, 600, 0));
  store.AddStageBuffInfo(101, {9001});
  ASSERT_NE(store.GetStageBuffInfo(101), nullptr);
  SessionStore::InitAll();
  EXPECT_EQ(store.StageDungeonDictionary().Count(), 0);
  EXPECT_EQ(store.GetStageBuffInfo(101), nullptr);
}

TEST_F(SpecialDungeonStoreTest, TheTeamLeavesOutThePlayerButKeepsThePlaces) {
  BossDungeonMatchManager& matches = Make<BossDungeonMatchManager>();
  std::vector<PartyMemberInfo> shown;
  matches.TeamJoined().Subscribe(&matches, [&](const std::vector<PartyMemberInfo>& team) { shown = team; });
  std::vector<PartyMemberInfo> team;
  for (const char* name : {"Bo", "Cy", "Ann", "Di", "Ed"}) {
    // The size is read before the push, so places count from 0: Ann gets 2 and Di 3.
    team.push_back(PartyMemberInfo{.MemberName = name, .EnterNumber = static_cast<int32_t>(team.size())});
  }
  matches.JoinTeam(team, "Ann");
  ASSERT_EQ(shown.size(), 4u);
  // Without Ann, Di moves up to index 2 but keeps EnterNumber 3, so a member's place must be read
  // from that field and not from the list position.
  EXPECT_EQ(shown[2].MemberName, "Di");
  EXPECT_EQ(shown[2].EnterNumber, 3);
}

}  // namespace
}  // namespace farland
