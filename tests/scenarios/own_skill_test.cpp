/*
 * Asks for a skill directly on the player's unit, first with altered copies whose demands cannot
 * be met, then with the real table row. Refusals must return false, and show their reason only
 * when the request is not automatic. The accepted request must end in damage to the slime.
 */
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "sandbox/field/staging.h"
#include "tests/scenarios/scenario.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

TEST_F(Scenario, ASkillIsSentOnlyWhenItsCostsCanBePaidAndFindsItsOwnTarget) {
  sandbox::Character& ann = Stage(kFighter, "Anna");
  const sandbox::Staging stage(World(), ann);
  stage.MoveToMap(1002);
  stage.ClearMonsters();
  // Some 10.6 units from the slime at {1, 0, 0}, and the test never selects it as a target.
  stage.Place({-9.5f, 0, 1.5f});
  const int32_t slimeId = stage.Spawn(20001, {1, 0, 0}).id;
  EnterWorld(ann);
  ui.WaitUntil([&] { return EntityManager::FindUnit(slimeId) && !EntityManager::FindUnit(slimeId)->IsSpawning(); });
  const Ref<Unit2D> me = EntityManager::MyUnit(), slime = EntityManager::FindUnit(slimeId);
  const auto strike = TableManager::GetSkill(1101);

  using Skill = TBL::FLM_Skill::Skill;
  const std::pair<std::function<void(Skill&)>, std::string> refusals[] = {
      {[&](Skill& skill) { skill.UseHp = me->Stat.CurHP; }, "Not enough HP."},
      {[&](Skill& skill) { skill.UseMpPer = 150; }, "Not enough MP."},
      {[&](Skill& skill) { skill.UseItemIndex = 11010101, skill.UseItemCnt = 9999; }, "You lack an item"},
      {[&](Skill& skill) { skill.RequireItemTypeList = {TBL::ItemType_Potion}; }, "a different weapon"}};
  for (const auto& [change, line] : refusals) {
    // A copy takes the change, so the table's row stays intact for the real strike below.
    Skill skill = *strike;
    change(skill);
    // The automatic request goes first, as the manual one puts the same line on screen.
    EXPECT_FALSE(me->RequestUseSkill(&skill, true));
    ui.Run(0.5);
    EXPECT_FALSE(ui.Shows(line)) << "automatic play is refused in silence";
    EXPECT_FALSE(me->RequestUseSkill(&skill, false));
    ui.WaitForText(line);
  }

  const int32_t hpBefore = slime->Stat.CurHP;
  ASSERT_TRUE(me->RequestUseSkill(strike, false));
  ui.WaitUntil([&] { return me->IsSkillAnimationPlaying; });
  // A repeat during the animation is refused.
  EXPECT_FALSE(me->RequestUseSkill(strike, false));
  // A slime that is gone counts as hit, and testing that first avoids reading its HP through null.
  ui.WaitUntil([&] { return !slime || slime->Stat.CurHP < hpBefore; });
  ui.Run(0.3);
  ui.Screenshot("own_skill");
}

}  // namespace
}  // namespace farland
