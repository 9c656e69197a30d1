/*
 * Tests the entity itself, mostly by calling one method and reading its public fields: set-up from
 * the unit tables, choice of target by aggro, the ways damage comes in, death and revival, player
 * input, and the checks before a skill. Many tests write fields such as CurHP or _aggroList
 * directly to reach a border case in one line. Attackers are named by id, so the tests create an
 * entity for each id that is to become a target. Where time matters, ui.Run or ui.Step moves the
 * clock, and EntityUpdate is called by hand because no test here starts the dungeon's frames.
 */
#include "solo/tiny_net_entity.h"

#include <gmock/gmock.h>

#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/clock.h"
#include "solo/sector.h"
#include "solo/tiny_net_processor.h"
#include "tests/solo/solo_fixture.h"

namespace farland::solo {
namespace {

class TinyNetEntityTest : public SoloFixture {};

TEST_F(TinyNetEntityTest, InitialisationReadsTheUnitTables) {
  tiny_net_entity& skeleton = Monster(1, kSkeleton, Cell(5, 5));
  tiny_net_entity& slime = Monster(2, kSlime, Cell(1, 1));
  EXPECT_EQ(skeleton.RemoteSpeed, 12);
  EXPECT_EQ(skeleton.GetNormalAttackType(), EAttackType::Range) << "a range of 5 is past the ranged threshold of 3";
  EXPECT_EQ(slime.RemoteSpeed, 0);
  EXPECT_EQ(slime.GetNormalAttackType(), EAttackType::Near);
  EXPECT_EQ(slime.CurHP, 24);
  EXPECT_EQ(slime.RecognitionRange, 4);
  EXPECT_EQ(slime.IdleMoveSpeed, 40);
  EXPECT_FLOAT_EQ(slime.Pathfinder->speed(), 0.6f) << "the ability's speed until the idle state slows it";
  EXPECT_TRUE(slime.IsSpawning());
  // Just past the 0.4 s for which the spawn lasts.
  ui.Run(0.45);
  EXPECT_FALSE(slime.IsSpawning()) << "the spawn appearance lasts 400 ms";
}

TEST_F(TinyNetEntityTest, TheLaterOfEqualAggroWins) {
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(5, 5));
  Monster(2, kSlime, Cell(1, 1));
  Monster(3, kSlime, Cell(2, 1));
  Monster(4, kSlime, Cell(3, 1));
  // Written directly to get an exact tie between 3 and 4, which CheckAggro would reach only by way
  // of its weights.
  monster._aggroList = {{2, 50}, {3, 80}, {4, 80}};

  // The result tells whether the target changed, not whether there is one.
  EXPECT_TRUE(monster.CheckNextAggroTarget());
  EXPECT_EQ(monster.Target()->EntityId, 4);
  EXPECT_FALSE(monster.CheckNextAggroTarget()) << "it is the target already";

  // With 4 excepted, 3 is the highest that remains, at 80 against 50.
  monster._aggroExceptList.try_emplace(4, 1e9f);
  EXPECT_TRUE(monster.CheckNextAggroTarget());
  EXPECT_EQ(monster.Target()->EntityId, 3) << "a listed exception never becomes the target";

  // Without 3 the highest is 4, which is excepted. The choice does not go on to 2, so the old
  // target stays although its aggro is gone.
  monster.RemoveAggroTarget(3);
  EXPECT_EQ(monster.Target()->EntityId, 3) << "an excepted id refuses the target, which stays";
  monster._aggroExceptList.clear();
  monster._aggroList = {{2, 80}, {4, 80}};
  // Id 9 is not on the list, yet the call still chooses a target again, and of the equal 2 and 4
  // the later wins.
  monster.RemoveAggroTarget(9);
  EXPECT_EQ(monster.Target()->EntityId, 4);
}

TEST_F(TinyNetEntityTest, AggroSwitchesTargetOnlyPastTheRankShare) {
  // The sample weights: near 100 %, range and magic 80 %, first attacker +150 %, rank 110 %.
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(5, 5));
  Monster(2, kSlime, Cell(1, 1));
  Monster(3, kSlime, Cell(2, 1));
  // The rows build on each other, as the aggro of one hit is the start of the next, so their order
  // matters. The first hit that counts gives 10 + 150 % = 25. The magic hit of 30 adds 23 and not
  // 24, because the share of 80 % is worked out in floats and cut to a whole number: 3 + 23 = 26.
  const struct {
    int32_t attacker;
    EAttackType kind;
    int32_t amount;
    int64_t aggro;   // of the attacker afterwards
    int32_t target;  // 0 for none
  } hits[] = {
      {2, EAttackType::Near, 0, 0, 0},     // no amount, no aggro
      {2, EAttackType::Near, -50, 0, 0},   // a heal adds none
      {2, EAttackType::Near, 10, 25, 0},   // the first attacker's bonus; one attacker never switches
      {3, EAttackType::Range, 5, 3, 3},    // no target yet: the second attacker takes it; 80 % of 5 in floats is 3
      {2, EAttackType::Near, 1, 26, 2},    // 26 > 1.1 x 3
      {3, EAttackType::Magic, 30, 26, 2},  // 26 is not above 1.1 x 26
      {3, EAttackType::Near, 3, 29, 3},    // 29 > 28
  };
  for (const auto& hit : hits) {
    monster.CheckAggro(hit.attacker, hit.kind, hit.amount);
    EXPECT_EQ(monster.Aggro().ValueOr(hit.attacker), hit.aggro) << "after a hit of " << hit.amount;
    // 0 can stand for no target because no entity in this test has that id.
    EXPECT_EQ(monster.Target() ? monster.Target()->EntityId : 0, hit.target) << "after a hit of " << hit.amount;
  }
}

TEST_F(TinyNetEntityTest, TargetsKeepTheLookAndDeathListsOnce) {
  tiny_net_entity& slime = Monster(1, kSlime, Cell(5, 5));
  tiny_net_entity& archer = Monster(2, kSkeleton, Cell(1, 1));
  tiny_net_entity& goblin = Monster(3, kGoblin, Cell(7, 7));

  // Set twice on purpose: the same target must not be listed twice.
  slime.SetTargetEntity(&goblin, false);
  slime.SetTargetEntity(&goblin, false);
  // The skeleton attacks from a distance, so it takes the goblin as its target without entering
  // the goblin's look list.
  archer.SetTargetEntity(&goblin, false);
  EXPECT_THAT(slime.DeathNotifyList(), testing::ElementsAre(3));
  EXPECT_TRUE(goblin.IsInLookList(1));
  EXPECT_FALSE(goblin.IsInLookList(2)) << "a ranged attacker does not crowd its target";

  // A change of target moves the entry in the look list from the goblin to the archer, but the
  // death list only grows: 3 stays and 2 is added behind it.
  slime.SetTargetEntity(&archer, false);
  EXPECT_FALSE(goblin.IsInLookList(1));
  EXPECT_THAT(slime.DeathNotifyList(), testing::ElementsAre(3, 2));
  slime.ClearTarget(false);
  EXPECT_EQ(slime.Target(), nullptr);
  EXPECT_FALSE(archer.IsInLookList(1));
}

// Sends the same kinds of amount through the three entries for damage, which treat a negative
// amount, a heal, differently.
TEST_F(TinyNetEntityTest, DamageIntakeFollowsItsRoad) {
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(5, 5));
  Monster(2, kSlime, Cell(1, 1));
  const int32_t full = monster.GetAbility(TBL::AbilityType_Hp);
  // The table below is worked out for 45 hit points, so a change of the unit row should stop the
  // test here.
  ASSERT_EQ(full, 45);

  const auto attack = [&](int32_t amount) {
    return monster.TakeAttackDamage(amount, 2, DamageType::Normal, EAttackType::Near, 0).damageHP;
  };
  const auto ability = [&](int32_t amount) {
    return monster.TakeDamage(amount, 2, DamageType::Normal, EAttackType::Near).damageHP;
  };
  const auto skill = [&](int32_t amount) {
    return monster.TakeSkillDamage(amount, 0, 2, 0, DamageType::Normal, EAttackType::Magic).damageHP;
  };
  // A heal of 50 at 20 ends at the full 45 by an attack but at 70 by an ability, which has no
  // upper limit. The reported amount is -50 in both, the heal asked for and not the part that
  // fitted.
  const struct {
    const char* what;
    std::function<int32_t(int32_t)> take;
    int32_t hpBefore, amount, hpAfter, reported;
  } cases[] = {
      {"attack of 0", attack, 45, 0, 45, 0},    {"attack heal", attack, 20, -50, 45, -50},
      {"attack of 10", attack, 45, 10, 35, 10}, {"ability heal", ability, 20, -50, 70, -50},
      {"skill heal", skill, 40, -50, 45, -50},  {"skill of 7", skill, 40, 7, 33, 7},
  };
  for (const auto& entry : cases) {
    // Set afresh for each case, so none depends on the one before.
    monster.CurHP = entry.hpBefore;
    EXPECT_EQ(entry.take(entry.amount), entry.reported) << entry.what;
    EXPECT_EQ(monster.CurHP, entry.hpAfter) << entry.what;
  }
  EXPECT_FALSE(monster.IsDieReservedOrDeath());
}

// Takes one protecting effect at a time. ClearBuffs stands between the parts, so that no two
// effects act together.
TEST_F(TinyNetEntityTest, ShieldsAndInvincibilityTakeTheirShare) {
  LoadAbilities(R"(
      {"Index": 91, "ApplyAbilityType": "ApplyAbilityType_MpShield", "IsRoot": true, "BuffType": "BuffType_Buff"},
      {"Index": 92, "ApplyAbilityType": "ApplyAbilityType_Frozen", "IsRoot": true, "BuffType": "BuffType_DeBuff"},
      {"Index": 93, "ApplyAbilityType": "ApplyAbilityType_Invincible", "IsRoot": true, "BuffType": "BuffType_Buff"})");
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(5, 5));
  Monster(2, kSlime, Cell(1, 1));
  const auto attack = [&](int32_t amount) {
    return monster.TakeAttackDamage(amount, 2, DamageType::Normal, EAttackType::Near, 0);
  };
  const auto skill = [&](int32_t hp, int32_t mp) {
    return monster.TakeSkillDamage(hp, mp, 2, 0, DamageType::Normal, EAttackType::Magic);
  };

  ASSERT_NE(monster.AddBuff(91, nullptr, 60, true), nullptr);
  monster.CurHP = 40, monster.CurMP = 30;
  // The shield pays with mana first: 30 of the 50 are met by the 30 MP, and the other 20 come off
  // the 40 HP.
  TakenDamage taken = attack(50);
  EXPECT_EQ(monster.CurHP, 20);
  EXPECT_EQ(taken.damageMP, 30) << "the mana that a normal hit drains is reported";
  EXPECT_EQ(monster.CurMP, 0);
  monster.CurHP = 40, monster.CurMP = 30;
  taken = skill(50, 0);
  EXPECT_EQ(monster.CurHP, 20);
  EXPECT_EQ(taken.damageMP, 0) << "a skill reports none";
  EXPECT_EQ(monster.CurMP, 0);
  monster.CurHP = 40, monster.CurMP = 80;
  // The shield takes 50 from the mana and the skill's own mana damage another 10: 80 - 50 - 10 =
  // 20, with the hit points untouched.
  taken = skill(50, 10);
  EXPECT_EQ(monster.CurHP, 40);
  EXPECT_EQ(monster.CurMP, 20);
  monster.ClearBuffs();

  ASSERT_NE(monster.AddBuff(93, nullptr, 60, true), nullptr);
  monster.CurHP = 30;
  attack(10);
  // Only this heal counts, 30 + 5 = 35; the attack before it is ignored.
  skill(-5, 0);
  EXPECT_EQ(monster.CurHP, 35) << "an invincible unit takes heals but no damage";
  monster.ClearBuffs();

  ASSERT_NE(monster.AddBuff(92, nullptr, 60, true), nullptr);
  attack(10);
  // A heal by an attack and one by a skill are both tried, and the 35 from the part above must
  // stand.
  attack(-10);
  skill(-5, 0);
  EXPECT_EQ(monster.CurHP, 35) << "a frozen unit takes neither";
}

TEST_F(TinyNetEntityTest, AFatalHitTakesEffectAfterItsDelay) {
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(5, 5));
  Monster(2, kSlime, Cell(1, 1));
  // 100 damage against 45 hit points. Death is reserved at once but comes only after the delay of
  // 0.5 s.
  monster.TakeAttackDamage(100, 2, DamageType::Normal, EAttackType::Near, 0.5f);
  EXPECT_TRUE(monster.IsDieReserved(false));
  EXPECT_FALSE(monster.IsDeath());
  EXPECT_EQ(monster.LastTargetId, 2);
  ui.Run(0.3);
  // With a delay of its own, this hit would put death at 0.8 s. The check at 0.55 s shows that the
  // first time, 0.5 s, still holds.
  monster.TakeAttackDamage(100, 2, DamageType::Normal, EAttackType::Near, 0.5f);
  ui.Run(0.25);
  EXPECT_TRUE(monster.IsDeath()) << "a second fatal hit does not move the time";
  EXPECT_EQ(monster.GetCurrentState(), NetServerState::Death);
}

TEST_F(TinyNetEntityTest, ThePlayerKeepsOneHitPointInTheTutorial) {
  tiny_net_entity* me = processor->CreateEntity(1, EEntityKind::Pc, kFighter, Cell(5, 5), false, 0, 1, 0, nullptr, 0);
  tiny_net_entity& slime = Monster(2, kSlime, Cell(1, 1));
  // Set after both entities were made, so the rule has to be read when the hit comes in.
  processor->MapMode = static_cast<decltype(processor->MapMode)>(TBL::ModeType_Tutorial);
  me->CurHP = 10;
  // 10 - 50 would be fatal; the player is left with 1 and no death is reserved.
  me->TakeAttackDamage(50, 2, DamageType::Normal, EAttackType::Near, 0);
  EXPECT_EQ(me->CurHP, 1);
  EXPECT_FALSE(me->IsDieReservedOrDeath());
  slime.TakeAttackDamage(50, 1, DamageType::Normal, EAttackType::Near, 0);
  EXPECT_TRUE(slime.IsDieReserved(false)) << "monsters die in the tutorial as anywhere";
}

TEST_F(TinyNetEntityTest, DeathFreesTheNodeAndTellsTheAttacker) {
  tiny_net_entity& slime = Monster(1, kSlime, Cell(5, 5));
  tiny_net_entity& goblin = Monster(2, kGoblin, Cell(6, 5));
  // Each aims at the other, so the death has to clear both sides: the slime's own target and the
  // goblin's aggro.
  slime.SetTargetEntity(&goblin, false);
  goblin.SetTargetEntity(&slime, false);
  goblin._aggroList = {{1, 10}};

  slime.SetDeath();
  // A second call changes nothing, as the death count of 1 shows.
  slime.SetDeath();
  EXPECT_EQ(slime.CurHP, 0);
  EXPECT_EQ(slime.DeathCount, 1);
  EXPECT_TRUE(goblin.Aggro().empty()) << "the goblin dropped its dead target's aggro";
  EXPECT_EQ(slime.Target(), nullptr);
  // The goblin asks for the very node the slime died on and gets it back as free.
  EXPECT_EQ(goblin.Pathfinder->GetNearestUnoccupied(Cell(5, 5)), Cell(5, 5)) << "a dead entity blocks nobody";

  // Moved away from the place of death, to show that the entity revives at its start position.
  slime.StartPosition = Cell(2, 2);
  slime.SetRevive();
  EXPECT_EQ(slime.CurHP, slime.GetAbility(TBL::AbilityType_Hp));
  EXPECT_FALSE(slime.IsDieReservedOrDeath());
  EXPECT_EQ(slime.netPosition(), Cell(2, 2));
}

// 0 is an id like any other, so a look-up for it must give null once the entity is gone, not some
// leftover.
TEST_F(TinyNetEntityTest, ARemovedEntityOfIdZeroIsFoundNoMore) {
  Monster(0, kSlime, Cell(5, 5));
  processor->DeleteEntity(0);
  ui.Step();
  EXPECT_EQ(processor->GetEntity(0), nullptr) << "no look-up finds an entity that is gone";
}

TEST_F(TinyNetEntityTest, AStiffEntityMovesAgainOneFrameAfterItsDelay) {
  tiny_net_entity& slime = Monster(1, kSlime, Cell(1, 5));
  // Wandering is turned off so that the destination set below is the only reason to move.
  slime.IsWanderUnit = false;
  slime.EntityUpdate(0.02f);
  slime.Pathfinder->SetDestination(Cell(9, 5));
  // One frame takes both calls: ui.Step moves the clock and the scene, EntityUpdate moves the
  // entity's own logic.
  ui.Step();
  slime.EntityUpdate(0.02f);
  ASSERT_EQ(slime.Pathfinder->GetState(), AIOccupied::State::Moving);

  slime.ProcessDamageStiffness();
  // Puts the end of the stiffness at a known time, 0.1 s from now on the clock; the field holds a
  // point in time, not a length.
  slime.m_stunTime = static_cast<float>(Clock::Now()) + 0.1f;
  EXPECT_EQ(slime.GetCurrentState(), NetServerState::Stun);
  Vec3 before = slime.position();
  while (slime.IsHarmDelay()) {
    ui.Step();
    slime.EntityUpdate(0.02f);
    // The loop's condition is read before the update, so the last pass covers the very frame in
    // which the stiffness ends. The step after the loop is the first that may move.
    EXPECT_EQ(slime.position(), before) << "no step while stiff, nor in the frame the stiffness ends";
  }
  ui.Step();
  slime.EntityUpdate(0.02f);
  EXPECT_GT(slime.position().x, before.x);
}

TEST_F(TinyNetEntityTest, TheReportedStateKeepsItsOrder) {
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(5, 5));
  EXPECT_EQ(monster.GetCurrentState(), NetServerState::Idle);
  // The flags are added one by one and none is taken back, so each check has all the lower states
  // set beneath the one it expects.
  monster.m_IsAttacking = true;
  EXPECT_EQ(monster.GetCurrentState(), NetServerState::Attack);
  // A point in time far beyond anything this test's clock reaches.
  monster.m_stunTime = 1e9f;
  EXPECT_EQ(monster.GetCurrentState(), NetServerState::Stun) << "a stun shows over an attack";
  monster.m_isDeath = true;
  EXPECT_EQ(monster.GetCurrentState(), NetServerState::Death) << "death shows over a stun";
}

TEST_F(TinyNetEntityTest, WallTestsLookOnlyBetweenTheEnds) {
  std::string rows = "corner 0 0\n";
  // Ten cells by three, with a single blocked cell at (5, 1).
  for (int z = 0; z < 3; ++z) rows += z == 1 ? ".....#....\n" : "..........\n";
  // Replaces the fixture's open room and comes before the monster is made, so that it is placed on
  // this graph.
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("wall", rows)));
  tiny_net_entity& monster = Monster(1, kGoblin, Cell(2, 1));
  EXPECT_FALSE(monster.IsExistUnwalkableNodeToTarget(Cell(3, 1), false)) << "a neighbour is always in reach";
  // The blocked cell at x = 5 lies between 2 and 7.
  EXPECT_TRUE(monster.IsExistUnwalkableNodeToTarget(Cell(7, 1), false));
  Monster(2, kSlime, Cell(4, 1));
  // The slime at x = 4 stands before the wall, so with the flag set the look ends there and never
  // comes to x = 5.
  EXPECT_FALSE(monster.IsExistUnwalkableNodeToTarget(Cell(7, 1), true)) << "it looks no farther than an entity";
}

TEST_F(TinyNetEntityTest, ThePlayerTakesTheLastInputWithinReach) {
  tiny_net_entity* me = processor->CreateEntity(1, EEntityKind::Pc, kFighter, Cell(0, 0), false, 0, 1, 0, nullptr, 0);
  bool force = false;
  int32_t rot = 0;
  // Two inputs before one ProcessPlayerExecute: the tap replaces the joystick direction, and only
  // the tap is carried out.
  me->SetUserInput(3, {}, 0, false, UserInput::kNone, {});
  me->SetUserInput(UserInput::kNone, Cell(4, 4), 0, false, UserInput::kNone, {});
  EXPECT_EQ(me->ProcessPlayerExecute(force, rot), InputActionType::TargetPosMove);
  EXPECT_EQ(me->TargetPosition, Cell(4, 4));

  const Vec3 from = me->position();
  // A refused tap leaves the earlier target position as it was. The limit itself is still
  // accepted, as the tap at exactly 30 shows.
  me->SetUserInput(UserInput::kNone, from + Vec3(30.01f, 0, 0), 0, false, UserInput::kNone, {});
  me->ProcessPlayerExecute(force, rot);
  EXPECT_EQ(me->TargetPosition, Cell(4, 4)) << "a tap beyond 30 units is not taken";
  // The last flags of this input come back through the two reference parameters, as force true and
  // a rotation of 4.
  me->SetUserInput(UserInput::kNone, from + Vec3(30, 0, 0), 0, true, 4, {});
  me->ProcessPlayerExecute(force, rot);
  EXPECT_EQ(me->TargetPosition, from + Vec3(30, 0, 0));
  EXPECT_TRUE(force);
  EXPECT_EQ(rot, 4);

  // 0 as the first argument is an input of its own, the release of the joystick, unlike kNone. It
  // ends the walk to a position too, so HasPosition turns false.
  me->SetUserInput(0, {}, 0, false, UserInput::kNone, {});
  EXPECT_EQ(me->ProcessPlayerExecute(force, rot), InputActionType::JoystickStop);
  EXPECT_EQ(me->DirAngle, -1);
  EXPECT_FALSE(me->HasPosition());
}

// Skill 31 aims at a target 3 nodes off for 10 MP, 32 costs 100 HP, 33 neither aims nor helps its user.
class TinyNetEntitySkillCheckTest : public SoloFixture {
 protected:
  // The goblin and both slimes exist by now, as members are initialised before this body.
  TinyNetEntitySkillCheckTest() {
    LoadAbilities(R"(
      {"Index": 41, "ApplyAbilityType": "ApplyAbilityType_NearAttack", "IsTarget": true, "IsUnit": true, "Range": 3},
      {"Index": 42, "ApplyAbilityType": "ApplyAbilityType_HealHP", "IsSelf": true},
      {"Index": 43, "ApplyAbilityType": "ApplyAbilityType_MagicAttack"})");
    LoadSkills(R"(
      {"Index": 31, "AbilltyIndex": 41, "UseMp": 10, "CoolTime": 5, "CoolTimeGroup": 1},
      {"Index": 32, "AbilltyIndex": 42, "UseHp": 100, "CoolTime": 5, "CoolTimeGroup": 2},
      {"Index": 33, "AbilltyIndex": 43, "CoolTime": 5, "CoolTimeGroup": 3},
      {"Index": 34, "AbilltyIndex": 42, "CoolTime": 5, "CoolTimeGroup": 4})");
    // ReduceMp of 30 is larger than the 10 MP of skill 31, which brings the cost to its lower
    // limit of 1.
    SetAbilities(goblin, {{TBL::AbilityType_Hp, 500},
                          {TBL::AbilityType_Mp, 50},
                          {TBL::AbilityType_ReduceMp, 30},
                          {TBL::AbilityType_AtkRange, 1}});
    // Skill 34 has a row but is not given to the goblin, for the case of a skill it lacks.
    for (const uint32_t skill : {31, 32, 33}) goblin.AddSkill(skill, &goblin, -1);
  }

  // Returns only the code; the costs and the target entity that CheckUsableSkill hands back are
  // dropped. The skill must have a row, since the ability is looked up through it.
  ErrorCode Check(uint32_t skill, int32_t target, bool onlyCheck) {
    tiny_net_entity* targetEntity = nullptr;
    int32_t needHP = 0, needMP = 0, curHP = 0, curMP = 0;
    const auto row = TableManager::GetSkill(skill);
    return goblin.CheckUsableSkill(row, TableManager::GetApplyAbility(row->AbilltyIndex), target, onlyCheck,
                                   targetEntity, needHP, needMP, curHP, curMP);
  }

  tiny_net_entity& goblin = Monster(1, kGoblin, Cell(2, 2));
  // Exactly 3 nodes from the goblin, the range of skill 31; the next one, at 4 nodes, is just
  // outside.
  tiny_net_entity& near = Monster(2, kSlime, Cell(5, 2));
  tiny_net_entity& far = Monster(3, kSlime, Cell(6, 2));
};

TEST_F(TinyNetEntitySkillCheckTest, ChecksRunInOrderAndOnlyAUsePays) {
  // A cost in hit points must leave at least one: 100 of 100 is refused, 100 of 101 leaves 1.
  // Skill 33 may not be aimed at its user by name, but when another is named it is accepted and
  // turned on the user.
  const struct {
    const char* what;
    uint32_t skill;
    int32_t target, hp, mp;
    bool onlyCheck;
    ErrorCode result;
    int32_t hpAfter, mpAfter;
    bool coolsDown;
    bool keepCoolDowns = false;  // of the case before; else every skill is ready
  } cases[] = {
      {"a check pays nothing", 31, 2, 200, 50, true, ErrorCode::SUCCESS, 200, 50, false},
      {"10 MP less 30 still costs 1", 31, 2, 200, 50, false, ErrorCode::SUCCESS, 200, 49, true},
      {"the skill cools down", 31, 2, 200, 50, false, ErrorCode::eFailure_Skill_ConditionCheckFail_Cooltime, 200, 50,
       false, true},
      {"the HP cost must stay below the HP", 32, 1, 100, 50, false, ErrorCode::eFailure_Skill_ConditionCheckFail_HP,
       100, 50, false},
      {"one more HP pays it", 32, 1, 101, 50, false, ErrorCode::SUCCESS, 1, 50, true},
      {"a skill it lacks", 34, 1, 200, 50, false, ErrorCode::Battle_AbnormalData, 200, 50, false},
      {"aiming at itself with neither self nor buff", 33, 1, 200, 50, false,
       ErrorCode::eFailure_Skill_ConditionCheckFail_InvalidTarget, 200, 50, false},
      {"naming another turns it on itself", 33, 2, 200, 50, false, ErrorCode::SUCCESS, 200, 50, true},
  };
  for (const auto& c : cases) {
    // Most cases start with every skill ready. The cool-down case keeps what the use before it
    // started, so it must stay right behind that one.
    if (!c.keepCoolDowns) {
      for (tiny_skill* skill : goblin.SkillList()) skill->SetRemainTick(0);
    }
    goblin.CurHP = c.hp, goblin.CurMP = c.mp;
    EXPECT_EQ(Check(c.skill, c.target, c.onlyCheck), c.result) << c.what;
    EXPECT_EQ(goblin.CurHP, c.hpAfter) << c.what;
    EXPECT_EQ(goblin.CurMP, c.mpAfter) << c.what;
    // A refused use is not asked for its cool-down, and for a skill the goblin lacks there is no
    // record to ask.
    if (const tiny_skill* skill = goblin.GetSkill(c.skill); skill && c.result == ErrorCode::SUCCESS) {
      EXPECT_EQ(skill->RemainTick() > 0, c.coolsDown) << c.what;
    }
  }
}

TEST_F(TinyNetEntitySkillCheckTest, TheTargetMustLiveWithinRange) {
  goblin.GetSkill(31)->SetRemainTick(0);
  goblin.CurHP = 200, goblin.CurMP = 50;
  EXPECT_EQ(Check(31, far.EntityId, false), ErrorCode::eFailure_Skill_ConditionCheckFail_Distance);
  EXPECT_EQ(goblin.CurMP, 50) << "a refusal pays nothing";
  // A reserved death is enough to make a target invalid, although the slime is not dead yet.
  near.SetDieReserved(-1);
  EXPECT_EQ(Check(31, near.EntityId, false), ErrorCode::eFailure_Skill_ConditionCheckFail_Target);
  goblin.SetDieReserved(-1);
  // The same far target gave a distance error above. Now the user's own reserved death is
  // reported, so that check comes first.
  EXPECT_EQ(Check(31, far.EntityId, false), ErrorCode::eFailure_Skill_ConditionCheckFail_Death);
}

TEST_F(TinyNetEntitySkillCheckTest, TheRangeWithSkillsIsThatOfTheFirstReadySkill) {
  EXPECT_EQ(goblin.GetFindAttackRange(true), 3) << "skill 31 aims 3 nodes";
  goblin.GetSkill(31)->SetRemainTick(5);
  // A ready skill without a range gives 0; the search does not go on to skill 33 or to the attack
  // range.
  EXPECT_EQ(goblin.GetFindAttackRange(true), 0) << "skill 32 has no range of its own";
  for (const uint32_t skill : {32, 33}) goblin.GetSkill(skill)->SetRemainTick(5);
  EXPECT_EQ(goblin.GetFindAttackRange(true), 1) << "all cooling: the attack range";
}

TEST_F(TinyNetEntitySkillCheckTest, BackStepsLandBeforeTheFirstBlockAndRushesNeedRoom) {
  // Stands directly to the left of the goblin at (2, 2), while the slimes at x = 5 and x = 6 are
  // to the right.
  tiny_net_entity& neighbour = Monster(4, kSlime, Cell(1, 2));
  Vec3 found;
  // A full step of 4 would end at x = 6. The slime at x = 5 is the first block, so the landing is
  // at x = 4.
  EXPECT_TRUE(goblin.FindPositionForBackStep(3, 4, found)) << "to the right, towards the slime at (5, 2)";
  EXPECT_EQ(found, Cell(4, 2)) << "the farthest free point before it";
  EXPECT_FALSE(goblin.FindPositionForBackStep(7, 4, found)) << "to the left the first node is held";
  // On failure the goblin's own position is handed back, not the value of the call before.
  EXPECT_EQ(found, goblin.netPosition());
  // The left node is still held, but a range of 1 needs no free node and so succeeds.
  EXPECT_TRUE(goblin.FindPositionForBackStep(7, 1, found)) << "a range of 1 stays put";
  EXPECT_EQ(found, goblin.netPosition());

  EXPECT_TRUE(goblin.FindPositionForRush(&near, found));
  EXPECT_EQ(found, Cell(4, 2)) << "one node short of the target";
  EXPECT_FALSE(goblin.FindPositionForRush(&neighbour, found)) << "a target one node away leaves no room";
  EXPECT_FALSE(goblin.FindPositionForRush(&goblin, found));
}

class TinyNetEntitySectorTest : public SoloFixture {
 protected:
  // Wide enough for the cells at x = 22 and x = 24, beyond the border at 20.
  TinyNetEntitySectorTest() : SoloFixture(30) {}
};

// The margin keeps an entity that walks to and fro over a border from changing sector each time:
// 22.5 is less than 20 + 3 and keeps the old sector, 24.5 is past it.
TEST_F(TinyNetEntitySectorTest, AnEntityChangesSectorOnlyPastTheBorderMargin) {
  tiny_net_entity& slime = Monster(1, kSlime, Cell(18, 5));
  Sector* const first = slime.GetSector();
  ASSERT_NE(first, nullptr);
  slime.Teleport(Cell(22, 5), true);
  EXPECT_EQ(slime.GetSector(), first) << "22.5 lies within the margin of 3 past the border at 20";
  slime.Teleport(Cell(24, 5), true);
  EXPECT_NE(slime.GetSector(), first);
  // The new sector must be the one that holds the position, not just a different one.
  EXPECT_TRUE(slime.GetSector()->Key.IsInSector(slime.POS()));
}

}  // namespace
}  // namespace farland::solo
