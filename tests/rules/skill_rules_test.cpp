/*
 * Checks how rows of the skill and ability tables become the text of a skill's tooltip. The
 * fixture loads small tables as JSON, and the tests fetch rows from them by index and pass a skill
 * together with its ability to the functions that build the brief, the comment and the full
 * description. Skill 1 sets nearly every field and skill 2 almost none, so between them they show
 * which lines appear and which are left out. An expected text with no row in the locale table
 * stands as its own key.
 */
#include "rules/skill_rules.h"

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

class SkillRulesTest : public StoreTest {
 protected:
  SkillRulesTest() {
    Table("FLM_Locale", R"({"Locale": [
      {"KeyId": "Common_87", "Value": "{0}m"}, {"KeyId": "Common_88", "Value": "{0}s"},
      {"KeyId": "SkillToolTip_20", "Value": "{0}% of HP"}, {"KeyId": "SkillToolTip_21", "Value": "{0}% of MP"},
      {"KeyId": "Ether_Name", "Value": "Ether"}, {"KeyId": "Boost_Up", "Value": "{0} lifts {1}"}]})");
    Table("FLM_Item", R"({"Item": [{"Index": 7, "NameLocale": "Ether_Name", "IconImgName": "ether"}]})");
    Table("FLM_System", R"({"ItemToolTipView": [{"AbilityType": "AbilityType_AtkSpeed", "IsPer": true}]})");
    // 20 reaches one through a chain that always goes on to 21; 30 is a passive one that stacks up to 3 times.
    Table("FLM_ApplyAbility", R"({"Ability": [
      {"Index": 20, "BuffType": "BuffType_Buff", "IsSelf": true, "IsTarget": true, "LifeTime": 90, "Name": "Haste",
       "InvokeAbilityIndex": 21, "InvokSuccessPer": 0, "TargetLimit": 1, "ElementalType": "ElementalType_Fire",
       "AbilityType": "AbilityType_AtkSpeed", "AbilityValue": 9},
      {"Index": 21, "TargetLimit": 5, "MaxOverLap": 2},
      {"Index": 30, "BuffType": "BuffType_Buff_Passive", "MaxOverLap": 3}]})");
    Table("FLM_Skill", R"({"Skill": [
      {"Index": 1, "LearnClass": "ClassType_Fighter", "OrderGroup": 2, "AbilltyIndex": 20, "SkillDes": "Rush_Des",
       "UseHp": 30, "UseHpPer": 5, "UseMp": 12, "UseItemIndex": 7, "UseItemCnt": 2, "CoolTime": 75,
       "RequireItemTypeList": ["ItemType_None", "ItemType_Weapon_Sword", "ItemType_Weapon_Axe"],
       "HaveCHeckBuffGroup": "BuffGroup_SpeedUp_Lv1", "UpgradeDes": "Boost_Up"},
      {"Index": 2, "LearnClass": "ClassType_All", "OrderGroup": 1, "AbilltyIndex": 30, "SkillDes": "Calm_Des"},
      {"Index": 3, "LearnClass": "ClassType_Dancer", "OrderGroup": 1},
      {"Index": 4, "LearnClass": "ClassType_Fighter", "OrderGroup": 2, "IsHide": true},
      {"Index": 5, "LearnClass": "ClassType_All", "OrderGroup": 2}]})");
  }

  // Both lookups dereference what the table manager gives, so they may be called only with an
  // index that the fixture's tables hold.
  static const TBL::FLM_Skill::Skill& Skill(int index) { return *TableManager::GetSkill(index); }
  static const TBL::FLM_ApplyAbility::Ability& Ability(int index) { return *TableManager::GetApplyAbility(index); }
};

std::vector<uint32_t> Indices(const std::vector<const TBL::FLM_Skill::Skill*>& rows) {
  std::vector<uint32_t> indices;
  for (const auto* row : rows) indices.push_back(row->Index);
  return indices;
}

TEST_F(SkillRulesTest, AClassSeesItsOwnAndEveryClasssSkillsByOrderGroup) {
  const auto groups = ClassSkillGroups(TBL::ClassType_Fighter);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Indices(groups.at(1)), std::vector<uint32_t>({2}));
  // Skill 4 has the same class and group as skill 1 but is hidden, and skill 5 comes in because it
  // is open to all classes.
  EXPECT_EQ(Indices(groups.at(2)), std::vector<uint32_t>({1, 5})) << "no hidden skill";
  EXPECT_EQ(Indices(ClassSkillGroups(TBL::ClassType_Dancer).at(1)), std::vector<uint32_t>({2, 3}));
}

TEST_F(SkillRulesTest, TheBriefNamesTheKindAndWhatApplies) {
  // The percentage and the flat cost share one line, 5% of HP + 30, while a cost without a
  // percentage is the bare number. Times are split into minutes and seconds: a CoolTime of 75
  // gives 1m 15s and a LifeTime of 90 gives 1m 30s.
  EXPECT_EQ(SkillBriefLines(Skill(1), Ability(20)), std::vector<SkillLine>({
                                                        {"SkillToolTip_01", "BuffType_Buff"},
                                                        {"SkillToolTip_03", "5% of HP + 30"},
                                                        {"SkillToolTip_04", "12"},
                                                        {"SkillToolTip_05", "x 2", "ether"},
                                                        {"SkillToolTip_17", "1m 15s"},
                                                        {"SkillToolTip_16", "1m 30s"},
                                                    }));
  // The percent sign hangs on the IsPer flag that the system table sets for this ability type; the
  // 9 is row 20's AbilityValue.
  EXPECT_EQ(SkillBriefComment(Skill(1), Ability(20)), "Rush_Des\n\n<color=green>AbilityType_AtkSpeed +9%</color>\n");
  // Skill 2 has no costs and no times, so the line naming the kind is all that remains.
  EXPECT_EQ(SkillBriefLines(Skill(2), Ability(30)),
            std::vector<SkillLine>({{"SkillToolTip_01", "BuffType_Buff_Passive"}}));
  EXPECT_EQ(SkillBriefComment(Skill(2), Ability(30)), "Calm_Des");
}

TEST_F(SkillRulesTest, TheDescriptionSaysWhomItReachesAndPutsTheUpgradeBelowTheSeparator) {
  // Row 20 itself has a limit of 1; the 5 is that of row 21, to which it leads.
  EXPECT_EQ(GetAbilityTargetLimit(Ability(20)), 5) << "the chain goes on to the row that ends it";
  const SkillDetailLines detail = SkillDescriptionLines(Skill(1), Ability(20));
  ASSERT_EQ(detail.Separator, 11);
  ASSERT_EQ(detail.Lines.size(), 13u);
  EXPECT_EQ(detail.Lines[2], (SkillLine{"SkillToolTip_05", "Ether x 2", "ether"}));
  EXPECT_EQ(detail.Lines[5], (SkillLine{"SkillToolTip_12", "SkillToolTip_11/SkillToolTip_28"}));
  EXPECT_EQ(detail.Lines[6], (SkillLine{"SkillToolTip_14", "2"}));
  // ItemType_None heads the list in the table and is left out of the joined text.
  EXPECT_EQ(detail.Lines[7], (SkillLine{"SkillToolTip_24", "ItemType_Weapon_Sword,ItemType_Weapon_Axe"}));
  EXPECT_EQ(detail.Lines[8], (SkillLine{"SkillToolTip_22", "ElementalType_Fire"}));
  EXPECT_EQ(detail.Lines[9].Title, "SkillToolTip_25");
  EXPECT_EQ(detail.Lines[10], (SkillLine{"SkillToolTip_06", "Rush_Des"}));
  // The pattern Boost_Up takes the skill's buff group as {0} and the ability's name as {1}.
  EXPECT_EQ(detail.Lines[11], (SkillLine{"SkillToolTip_15", "BuffGroup_SpeedUp_Lv1 lifts Haste"}));
  EXPECT_EQ(detail.Lines[12].Title, "SkillToolTip_26");

  // A passive ability reaches only its owner, shows no values and has no upgrade.
  const SkillDetailLines calm = SkillDescriptionLines(Skill(2), Ability(30));
  std::vector<std::string> titles;
  for (const SkillLine& line : calm.Lines) titles.push_back(line.Title);
  EXPECT_EQ(titles,
            std::vector<std::string>({"SkillToolTip_14", "SkillToolTip_22", "SkillToolTip_06", "SkillToolTip_26"}));
  // With no upgrade line the separator still stands before the last line, at index 3 of four.
  EXPECT_EQ(calm.Separator, 3);
  EXPECT_EQ(calm.Lines[1].Value, "ElementalType_None");
}

}  // namespace
}  // namespace farland
