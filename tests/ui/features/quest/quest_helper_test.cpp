/*
 * Checks the quest helper's rules for rewards, bag space, quest level and locale file names
 * against small tables held in memory. The fixture loads those tables and sets a character of
 * level 3 with a bag of three slots. Each test then passes the helper reward strings or quest rows
 * and compares its answers. Reward strings are read as item index, level and count, separated by
 * colons.
 */
#include "ui/features/quest/state/quest_helper.h"

#include <gmock/gmock.h>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

constexpr int32_t kPotion = 2, kSword = 3, kMissing = 99;

class QuestHelperTest : public StoreTest {
 protected:
  // The stores below are members, so they exist before this body runs and can be set here once the
  // tables are loaded.
  QuestHelperTest() {
    Table("FLM_Vars", R"({"Inventory_DefaultSlotsCnt": 3})");
    Table("FLM_Item", R"({"Item": [
        {"Index": 2, "IsViewInventory": true, "ItemUseType": "ItemUseType_Use", "IconImgName": "potion"},
        {"Index": 3, "IsViewInventory": true, "ItemUseType": "ItemUseType_Equip"}]})");
    // Quest 3 pairs an item without a row with an entry that is too short, so neither counts as a
    // reward. Quest 5 puts the unknown item 99 before the sword, which shows whether a list stops
    // there or skips it.
    Table("FLM_Quest", R"({"Quest": [
        {"Index": 1, "QuestType": "QuestType_Main", "IssueLevel": 5},
        {"Index": 2, "QuestType": "QuestType_Sub", "IssueLevel": 5},
        {"Index": 3, "RewardItem": ["99:0:1", "3:0"]},
        {"Index": 4, "RewardItem": ["2:0:1"]},
        {"Index": 5, "RewardExp": 10, "RewardGuildExp": 7, "RewardItem": ["2:0:3", "99:0:1", "3:0:1"]}]})");
    user.ExpansionSlotCount = 0;
    items.SetSlotExpansion(0);
    character.CharInfo.CharLv.Set(3);
  }

  UserInfo& user = Make<UserInfo>();
  CharacterInfo& character = Make<CharacterInfo>();
  ItemManager& items = Make<ItemManager>();
};

TEST_F(QuestHelperTest, RewardEntriesNeedThreeNumbers) {
  const auto parsed = QuestHelper::ParseRewardItems({"2:1:5", "2:0", "2:x:5", "3:0:1:7", "", "2::5"});
  // This asserts because the lines after it index both entries.
  ASSERT_EQ(parsed.size(), 2U) << "short entries and words are passed over, and nothing throws";
  EXPECT_EQ(parsed[0].itemIndex, 2);
  EXPECT_EQ(parsed[0].itemLevel, 1);
  EXPECT_EQ(parsed[0].count, 5);
  EXPECT_EQ(parsed[1].itemIndex, 3) << "fields after the third are ignored";
  EXPECT_FALSE(QuestHelper::IsHaveReward(*TableManager::GetQuest(3))) << "it names only a missing item";
  EXPECT_TRUE(QuestHelper::IsHaveReward(*TableManager::GetQuest(4)));
}

TEST_F(QuestHelperTest, HeldStacksNeedNoSlotButEquipmentAndNewItemsDo) {
  items.Refresh({Share(ItemInfo{.ItemSeq = 10, .ItemIndex = kPotion, .ItemAmount = 1}),
                 Share(ItemInfo{.ItemSeq = 11, .ItemIndex = kSword, .ItemAmount = 1})});
  // Three slots less two held stacks leave one, the number on which both cases below turn.
  ASSERT_EQ(items.FreeSlots(), 1);
  const std::vector<std::string> potionsAndASword{"2:0:9", "2:0:1", "3:0:1"};
  // Both potion entries join the held stack, so only the sword takes a slot: one needed, one free.
  EXPECT_FALSE(QuestHelper::IsQuestRewardItemSlotFull(&potionsAndASword));
  const std::vector<std::string> plusAStranger{"2:0:9", "3:0:1", std::to_string(kMissing) + ":0:1"};
  // The sword and the unknown item need two slots, and one is free.
  EXPECT_TRUE(QuestHelper::IsQuestRewardItemSlotFull(&plusAStranger)) << "an unknown item needs a slot too";
  EXPECT_FALSE(QuestHelper::IsQuestRewardItemSlotFull(nullptr));
}

TEST_F(QuestHelperTest, RewardCellsEndAtAnItemThatTheTablesLack) {
  // Joins picture and amount in one string, so a single match checks order, content and number of
  // cells.
  const auto pictures = [](const std::vector<QuestRewardShown>& rewards) {
    std::vector<std::string> shown;
    for (const QuestRewardShown& reward : rewards)
      shown.push_back(reward.Sprite + " x" + std::to_string(reward.Amount));
    return shown;
  };
  const auto& quest = *TableManager::GetQuest(5);
  EXPECT_THAT(pictures(QuestHelper::SettingRewardList(quest)),
              ::testing::ElementsAre("icon_exp x10", "icon_exp_guild x7", "potion x3"))
      << "the talk's windows show the guild's experience, and nothing after the unknown item";
  EXPECT_THAT(pictures(QuestHelper::DetailRewardList(quest)), ::testing::ElementsAre("icon_exp x10", "potion x3"))
      << "the quest window's detail shows no guild experience";
}

TEST_F(QuestHelperTest, TheLevelGatesAQuestAndLocaleFilesNameTheLanguage) {
  EXPECT_FALSE(QuestHelper::IsEnableIssueLevel(TableManager::GetQuest(1)));
  EXPECT_FALSE(QuestHelper::IsEnableIssueLevel(TableManager::GetQuest(kMissing)));
  // Quest 1 is issued at level 5, so reaching exactly that level is enough.
  character.CharInfo.CharLv.Set(5);
  EXPECT_TRUE(QuestHelper::IsEnableIssueLevel(TableManager::GetQuest(1)));
  // The pattern must match the whole name but accepts any letters as the suffix, so the test holds
  // whichever language is set.
  EXPECT_THAT(QuestHelper::GetLocaleFileName("Story_01"), ::testing::MatchesRegex("Story_01_[A-Za-z]+"));
}

}  // namespace
}  // namespace farland
