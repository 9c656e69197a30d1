/*
 * Puts skill use through its whole course: the refusals of UseSkill, the cool-downs it starts, the
 * random choice of a monster, and the states that carry out a cast. A use that is taken stays in
 * useSkillInfo and blocks the next one until it is cleared or carried out. Tests of the rules call
 * the entity directly, while tests of casts start the dungeon's frames with RunDungeon and let
 * time pass. Distances are chosen against the range of 3 of abilities 22 and 24.
 */
#include <gtest/gtest.h>

#include "data/state/skill_manager.h"
#include "protocol/messages/enums.h"
#include "solo/sector.h"
#include "solo/state_skill_back_step.h"
#include "solo/state_skill_seek.h"
#include "solo/tiny_skill.h"
#include "tests/solo/solo_fixture.h"

namespace farland::solo {
namespace {

using namespace TBL;

// Skills 11 and 12 share cool-down group 1, skill 13 is of group 2; 14 needs a target; 15 is a passive.
class SoloSkillsTest : public SoloFixture {
 protected:
  SoloSkillsTest() {
    // Ability 21 works on its own user, so skills 11 to 13 can be used with no other entity near.
    LoadAbilities(R"(
      {"Index": 21, "ApplyAbilityType": "ApplyAbilityType_HealHP", "IsSelf": true, "SkillSuccessPer": -1},
      {"Index": 22, "ApplyAbilityType": "ApplyAbilityType_NearAttack", "IsTarget": true, "IsUnit": true, "Range": 3},
      {"Index": 23, "RootAbilityIndex": 23, "IsRoot": true, "BuffType": "BuffType_Buff_Passive", "LifeTime": -1,
       "AbilityType": "AbilityType_NearDmg", "AbilityValue": 7},
      {"Index": 24, "ApplyAbilityType": "ApplyAbilityType_TripleAttack", "IsTarget": true, "IsUnit": true,
       "Range": 3},
      {"Index": 25, "ApplyAbilityType": "ApplyAbilityType_Dash", "IsSelf": true, "Range": 4})");
    // Skill 16 is the triple attack and 17 the dash, each used by one test. Neither names a
    // cool-down group.
    LoadSkills(R"(
      {"Index": 11, "AbilltyIndex": 21, "CoolTime": 10, "CoolTimeGroup": 1, "GroupCoolTime": 4},
      {"Index": 12, "AbilltyIndex": 21, "CoolTime": 1, "CoolTimeGroup": 1},
      {"Index": 13, "AbilltyIndex": 21, "CoolTime": 1, "CoolTimeGroup": 2},
      {"Index": 14, "AbilltyIndex": 22, "CoolTime": 1, "CoolTimeGroup": 3},
      {"Index": 15, "AbilltyIndex": 23},
      {"Index": 16, "AbilltyIndex": 24, "CoolTime": 30},
      {"Index": 17, "AbilltyIndex": 25, "Animation": "skill"})");
    // Only these three are given to the goblin for every test. The tests that need 14, 15 or 16
    // add them, since a further skill would change what UseRandomSkill can pick.
    for (const uint32_t skill : {11, 12, 13}) goblin.AddSkill(skill, &goblin, -1);
  }

  // The goblin must own the skill, because the pointer is used unchecked.
  float Remaining(uint32_t skill) const { return goblin.GetSkill(skill)->RemainTick(); }

  tiny_net_entity& goblin = Monster(5, kGoblin, Cell(3, 3));
};

TEST_F(SoloSkillsTest, OneUseAtATime) {
  // Skill 99 has no row. Its refusal leaves no use behind, or the next line could not succeed.
  EXPECT_EQ(goblin.UseSkill(99, goblin.EntityId, -1, 0), static_cast<int32_t>(ErrorCode::Battle_AbnormalData));
  ASSERT_EQ(goblin.UseSkill(11, goblin.EntityId, -1, 0), 0);
  EXPECT_EQ(goblin.useSkillInfo().skillIndex, 11u);
  EXPECT_EQ(goblin.UseSkill(11, goblin.EntityId, -1, 0),
            static_cast<int32_t>(ErrorCode::eFailure_Skill_ConditionCheckFail_State));
  EXPECT_EQ(goblin.UseSkill(13, goblin.EntityId, -1, 0),
            static_cast<int32_t>(ErrorCode::eFailure_Skill_ConditionCheckFail_State))
      << "also another skill";
}

TEST_F(SoloSkillsTest, AUseCoolsDownItsGroupAndEverySkillAtLeastByTheGlobalDelay) {
  // Set well above anything the use of skill 11 could give it, to show that the global delay only
  // raises a cool-down and never lowers one.
  goblin.GetSkill(13)->SetRemainTick(30);
  // A reduction of 60 % is held at MaxSkillCoolTime, 50 %.
  goblin._ability.SetAblilityTy(AbilityType_SkillCoolTime, 60);
  ASSERT_EQ(goblin.UseSkill(11, goblin.EntityId, -1, 0), 0);
  EXPECT_FLOAT_EQ(Remaining(11), 5) << "its own 10 s halved";
  EXPECT_FLOAT_EQ(Remaining(12), 2) << "the group's 4 s halved";
  EXPECT_FLOAT_EQ(Remaining(13), 30) << "a longer cool-down is never shortened";

  // Without this the next UseSkill would be refused as a second use at the same time.
  goblin.useSkillInfo().Clear();
  goblin.GetSkill(13)->SetRemainTick(0);
  goblin._ability.SetAblilityTy(AbilityType_SkillCoolTime, 0);
  // Outlasts the 5 s left on skill 11 and the 2 s left on skill 12.
  ui.Run(5.1);
  ASSERT_EQ(goblin.UseSkill(12, goblin.EntityId, -1, 0), 0);
  EXPECT_FLOAT_EQ(Remaining(13), 0.5f) << "another group waits the global delay of 500 ms";
}

TEST_F(SoloSkillsTest, AMonsterPicksOnlyReadySkillsItCanUse) {
  tiny_net_entity& slime = Monster(6, kSlime, Cell(8, 8));
  slime.AddSkill(14, &slime, -1);
  EXPECT_FALSE(slime.UseRandomSkill(&slime, nullptr)) << "its only skill needs a target";
  // A target is supplied this time, so the missing target can no longer be the reason for the
  // refusal.
  slime.GetSkill(14)->SetRemainTick(3);
  EXPECT_FALSE(slime.UseRandomSkill(&slime, &goblin)) << "and it is cooling down";
  EXPECT_FALSE(slime.useSkillInfo().IsValid());

  // All three are made ready, so the pick cannot fail whichever one is drawn.
  for (const uint32_t skill : {11, 12, 13}) goblin.GetSkill(skill)->SetRemainTick(0);
  EXPECT_TRUE(goblin.UseRandomSkill(&goblin, nullptr));
  EXPECT_TRUE(goblin.useSkillInfo().IsValid());
}

TEST_F(SoloSkillsTest, AnOutOfRangeSkillOfAMonsterIsPaidWhenTaken) {
  tiny_net_entity& slime = Monster(6, kSlime, Cell(10, 10));
  goblin.AddSkill(14, &goblin, -1);
  // The slime stands 7 nodes off on both axes, against a range of 3. For a player the same case is
  // paid later, at the cast.
  ASSERT_EQ(goblin.UseSkill(14, slime.EntityId, -1, 0), 0) << "out of range still counts as taken";
  EXPECT_EQ(goblin.useSkillInfo().skillIndex, 14u);
  EXPECT_GT(Remaining(14), 0) << "and it cools down, since the monster casts it without a second check";
}

TEST_F(SoloSkillsTest, APassiveSkillIsABuffFromTheStart) {
  // Read first, because the goblin's near damage comes from its unit row; only the difference of 7
  // is due to ability 23.
  const int32_t before = goblin.GetAbility(AbilityType_NearDmg);
  goblin.AddSkill(15, &goblin, -1);
  EXPECT_EQ(goblin.GetAbility(AbilityType_NearDmg), before + 7);
  EXPECT_NE(goblin.GetBuffByIndex(23), nullptr);
}

TEST_F(SoloSkillsTest, ThePlayersSkillsKeepTheirCoolDownsInWholeSeconds) {
  // The manager has to hold the skill before the player is created, since the player gets skill 11
  // without an AddSkill here.
  SceneObject::Create("Skills").Add<SkillManager>().Create(11, 3);
  ui.Run(0.3);  // 2.7 s left
  tiny_net_entity& me =
      *processor->CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(1, 1), false, 100, 1, 0, nullptr, 0);
  ASSERT_NE(me.GetSkill(11), nullptr);
  // 2.7 s become 2, so the fraction is dropped and not rounded.
  EXPECT_FLOAT_EQ(me.GetSkill(11)->RemainTick(), 2);
}

TEST_F(SoloSkillsTest, ATripleAttackIsOneCastOfThreeBlowsAtThriceTheSpeed) {
  RunDungeon(false);
  tiny_net_entity& slime = Monster(6, kSlime, Cell(4, 3));
  // Enough hit points to outlive all the blows.
  slime.CurHP = 100000;
  // The attack speed of 100 makes each blow of the triple attack carry 300, which is how the count
  // below tells them from ordinary attacks.
  SetAbilities(goblin, {{AbilityType_AtkSpeed, 100},
                        {AbilityType_Hp, 100},
                        {AbilityType_AddDmg, 4},
                        {AbilityType_NearDmg, 1},
                        {AbilityType_Hit, 1000}});
  goblin.aniEventTimes.attack = {.eventTime = 0.2f, .clipLength = 0.6f};
  goblin.AddSkill(16, &goblin, -1);
  goblin.SetTargetEntity(&slime, false);
  ASSERT_EQ(goblin.UseSkill(16, slime.EntityId, -1, 0), 0);
  ui.Run(1.5);

  ASSERT_NE(goblin.GetSector(), nullptr);
  // Its other skills, ready again, may follow it; the triple attack is cast once.
  int casts = 0;
  for (const auto& cast : goblin.GetSector()->GetSkillDataList()) {
    if (cast->SkillIndex != 16) continue;
    ++casts;
    EXPECT_EQ(cast->CastSpeed, 0) << "the triple attack sends no cast speed";
  }
  EXPECT_EQ(casts, 1);
  int blows = 0;
  for (const auto& attack : goblin.GetSector()->GetAttackDataList()) blows += attack->AtkSpeed == 300;
  EXPECT_EQ(blows, 3);
}

TEST_F(SoloSkillsTest, AJumpLastsAtLeastAFifthOfASecondAndItsHitIsNotHeldBack) {
  SetAbilities(goblin, {{AbilityType_CastSpeed, 100}});
  goblin.aniEventTimes.skill = {.eventTime = 0.15f, .clipLength = 0.3f};
  // The use is written in directly, past all checks of UseSkill, so the goblin need not own skill
  // 17. The last argument, 3, comes out again as the state's direction.
  goblin.useSkillInfo().Set(17, goblin.EntityId, ApplyAbilityType_Dash, 3);
  goblin.ChangeSkillState(ApplyAbilityType_Dash);
  // A requested state is entered by the next update, and its times are worked out on entry: 0.3 /
  // 3 = 0.1 s is raised to 0.2 s, while the hit at 0.15 / 3 = 0.05 s has no such floor.
  goblin.StateUpdate();
  ASSERT_TRUE(goblin.IsCurrentState<state_skill_back_step>());
  const auto& dash = goblin.GetState<state_skill_back_step>();
  EXPECT_EQ(dash.m_skillSpeed, 300);
  EXPECT_FLOAT_EQ(dash.m_animationClipLength, 0.2f) << "0.3 s at thrice the speed, held at 0.2 s";
  EXPECT_FLOAT_EQ(dash.m_animationHitLength, 0.05f);
  EXPECT_EQ(dash.m_skillRange, 4);
  EXPECT_EQ(dash.m_targetDir, 3);
}

TEST_F(SoloSkillsTest, ASkillAskedForOutOfRangeIsPaidOnceWhenItIsCast) {
  RunDungeon();
  // Six nodes from the goblin on both axes, twice the range of skill 14.
  tiny_net_entity& me =
      *processor->CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(9, 9), false, 100, 1, 0, nullptr, 0);
  me.AddSkill(14, &me, -1);
  me.SetTargetEntity(&goblin, false);
  ASSERT_EQ(me.UseSkill(14, goblin.EntityId, -1, 7), 0);
  // One frame is enough to enter the seek state.
  ui.Step();
  ASSERT_TRUE(me.IsCurrentState<state_skill_seek>());
  EXPECT_EQ(me.GetSkill(14)->RemainTick(), 0) << "nothing is paid while it walks";

  // One node from the goblin, so the next frames find it in range and cast.
  me.Pathfinder->Teleport(Cell(4, 4), true);  // as if it had walked there
  ui.Run(0.1);
  EXPECT_GT(me.GetSkill(14)->RemainTick(), 0) << "the cast paid and started the cool-down";
  EXPECT_TRUE(me.IsSkillState());
  EXPECT_EQ(me.useSkillInfo().targetUnitId, goblin.EntityId);
}

}  // namespace
}  // namespace farland::solo
