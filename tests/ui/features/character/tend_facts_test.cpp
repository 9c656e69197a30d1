/*
 * Checks what the tend facts read from two sources: the ability table, which gives each node its
 * levels, side and kind, and the player's list of learned nodes. The fixture writes a whole table
 * of 17 groups, and the tests then fill the list one node at a time. No node counts as learned
 * until Learn adds its record.
 */
#include "ui/features/character/state/tend_facts.h"

#include <fmt/format.h>

#include "data/state/user_info.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

// Eight nodes of each side, two levels each, and one awakening node: group g, level l has the index g * 100 + l.
class TendFactsTest : public StoreTest {
 protected:
  TendFactsTest() {
    std::string rows;
    for (int group = 1; group <= 17; ++group) {
      // Groups 1 to 8 are of the Kindness side and 9 to 17 of the Wicked one, which therefore also
      // holds the awakening node.
      const char* side = group <= 8 ? "TendType_Kindness" : "TendType_Wicked";
      const char* kind = group == 17 ? "TendGroupType_Awaken1" : "TendGroupType_Normal";
      for (int level = 0; level <= 2; ++level) {
        // Doubled braces come out as single ones, and the first placeholder puts a comma before
        // each row but the first. The levels are chained by NextIndex: 100 leads to 101, 101 to
        // 102, and 102 ends with 0.
        rows += fmt::format(R"({}{{"Index": {}, "Group": {}, "AbilityLevel": {}, "NextIndex": {}, "TendType": "{}",
                                "TendGroupType": "{}"}})",
                            rows.empty() ? "" : ",", group * 100 + level, group, level,
                            level < 2 ? group * 100 + level + 1 : 0, side, kind);
      }
    }
    Table("FLM_TendAbility", R"({"TendAbility": [)" + rows + "]}");
    Make<UserInfo>();
  }
  // This appends without looking for an earlier record of the group, so raising a node already
  // learned means replacing its record, as the test does through back().
  void Learn(int group, int level) {
    UserInfo::Instance()->TendTreeList.push_back({.tendAbilityIndex = group * 100 + level,
                                                  .tendAbilityGroup = group,
                                                  .tendAbilityLevel = static_cast<int8_t>(level)});
  }
};

// The awakening opens only once every normal node of both sides stands at its last level.
TEST_F(TendFactsTest, TheNormalBoardsAreFullOnlyWithEveryNodeAtItsLastLevel) {
  // Group 16 is learned last and stops at level 1, so a single node is one level short.
  for (int group = 1; group <= 16; ++group) Learn(group, group == 16 ? 1 : 2);
  EXPECT_FALSE(tend::AllNormalLearned());
  EXPECT_EQ(tend::LearnedLevel(16), 1);
  EXPECT_EQ(tend::LearnedLevel(17), 0);
  UserInfo::Instance()->TendTreeList.back() = {.tendAbilityIndex = 1602, .tendAbilityGroup = 16, .tendAbilityLevel = 2};
  EXPECT_TRUE(tend::AllNormalLearned());
  EXPECT_FALSE(tend::AnyAwakenLearned());
  Learn(17, 1);
  EXPECT_TRUE(tend::AnyAwakenLearned());
  EXPECT_TRUE(tend::AllNormalLearned());

  const auto kind = TableManager::GetTendAbilityByIndex(101), awaken = TableManager::GetTendAbilityByIndex(1701);
  EXPECT_EQ(tend::MaxLevel(*kind), 2u);
  // The number's sign picks the side: the Kindness node is active at 5 but not at -5, where the
  // awakening node is.
  EXPECT_TRUE(tend::IsNodeActive(*kind, 5));
  EXPECT_FALSE(tend::IsNodeActive(*kind, -5));
  EXPECT_TRUE(tend::IsNodeActive(*awaken, -5));
}

}  // namespace
}  // namespace farland
