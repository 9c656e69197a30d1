#include "ui/features/items/state/dismantle_rules.h"

#include <gtest/gtest.h>

#include <map>

#include "data/tables/groups/item_table.h"
#include "tests/driver/sample_ui_test.h"

namespace farland {
namespace {

// A recruit's sword is common and untradeable (its setting is key 3); a steel sword of grade 2, a runed one of grade 3
// and one of grade 4 are tradeable (keys 1 and 2, and none).
constexpr int32_t kRecruitSword = 10010101, kSteelSword = 10010201, kRunedSword = 10010301, kGrade4Sword = 10010401,
                  kPotion = 11010101;

class DismantleRulesTest : public SampleUiTest {};

ItemInfo Piece(int32_t index) { return {.ItemSeq = 9, .ItemIndex = index, .ItemAmount = 1}; }

TEST_F(DismantleRulesTest, OnlyLooseUnlockedEquipmentIsOffered) {
  ItemInfo worn = Piece(kSteelSword), locked = Piece(kSteelSword), unstored = Piece(kSteelSword);
  worn.ItemEquipType = TBL::EquipType_Slots_Weapon;
  locked.ItemLock = 1;
  unstored.ItemSeq = 0;
  EXPECT_TRUE(dismantle::Offered(Piece(kSteelSword)));
  EXPECT_FALSE(dismantle::Offered(worn));
  EXPECT_FALSE(dismantle::Offered(locked));
  EXPECT_FALSE(dismantle::Offered(unstored));
  EXPECT_FALSE(dismantle::Offered(Piece(kPotion))) << "not equipment";
}

// A common piece goes unless switched off; grades 2 and 3 only when switched on; better ones never.
TEST_F(DismantleRulesTest, AddAllTakesWhatTheSettingsOfItsGradeSay) {
  using Settings = std::map<int, bool>;
  const struct {
    int32_t item;
    Settings settings;
    bool taken;
  } cases[] = {
      {kRecruitSword, {}, true},
      {kRecruitSword, {{3, false}}, false},
      {kRecruitSword, {{0, false}}, true},
      {kSteelSword, {}, false},
      {kSteelSword, {{1, true}}, true},
      {kSteelSword, {{1, false}}, false},
      {kRunedSword, {{2, true}}, true},
      {kRunedSword, {{1, true}}, false},
      {kGrade4Sword, {{0, true}, {1, true}, {2, true}, {3, true}}, false},
  };
  for (const auto& [item, settings, taken] : cases) {
    const dismantle::SettingOf setting = [&settings](int key) -> std::optional<bool> {
      const auto found = settings.find(key);
      return found == settings.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(dismantle::TakenByAll(Piece(item), setting), taken) << item << " with " << settings.size();
  }
  ItemInfo locked = Piece(kRecruitSword), none = Piece(kRecruitSword);
  locked.ItemLock = 1;
  none.ItemAmount = 0;
  const dismantle::SettingOf unset = [](int) { return std::nullopt; };
  EXPECT_FALSE(dismantle::TakenByAll(locked, unset));
  EXPECT_FALSE(dismantle::TakenByAll(none, unset));
}

}  // namespace
}  // namespace farland
