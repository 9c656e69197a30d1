/*
 * Puts the player and a goblin on a small field, hands them the orders and positions a server
 * would send, and advances time to see what the units do. Tick delivers a position and Attack a
 * blow; much of their effect comes frames later, so the tests depend on how long they run between
 * an order and a check. Movement, blows, death, buffs, skill targets and quests are covered, with
 * table rows loaded first where a test needs them.
 */
#include "data/state/character_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_set.h"
#include "engine/animation/animator.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "tests/world/field_fixture.h"
#include "ui/features/quest/state/quest_manager.h"
#include "world/units/facing.h"

namespace farland {
namespace {

using Animation = Unit2D::AnimationState;

class UnitTest : public FieldFixture {
 protected:
  static std::string_view Playing(const Ref<Unit2D>& unit) { return unit->GetAnimator()->StateName(); }

  Ref<Unit2D> me = SpawnMe();
  Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, 0.5f));
};

TEST(FacingTest, EachSectorTakesItsUpperBound) {
  // Sectors are 45 degrees wide and centred on multiples of 45, so 22.5 still belongs to UpLeft
  // and 22.6 is already Up. Headings wrap: 338 falls past the last bound into UpLeft again, -90
  // counts as 270 and 450 as 90.
  const std::pair<float, Direction> cases[] = {
      {0, Direction::UpLeft},    {22.5f, Direction::UpLeft}, {22.6f, Direction::Up},     {225, Direction::Down},
      {337.5f, Direction::Left}, {338, Direction::UpLeft},   {-90, Direction::DownLeft}, {450, Direction::UpRight}};
  for (const auto& [heading, facing] : cases) EXPECT_EQ(MakeDirection(heading), facing) << heading;
}

TEST_F(UnitTest, GlidesToAPositionInOneTickAndStopsWhenTheServerFallsSilent) {
  Tick(*me, {1.5f, 0, 1.5f});
  ui.Step(2);
  // Two frames cover 0.4 of the cell between 0.5 and 1.5.
  EXPECT_NEAR(me->Position().x, 0.9f, 0.01f);
  EXPECT_EQ(me->Dir, Direction::Up);
  EXPECT_EQ(Playing(me), "walk");
  ui.Step(4);
  EXPECT_EQ(me->Position(), Vec3(1.5f, 0, 1.5f));
  // The unit has arrived but keeps walking in place, so that a next position arriving in time
  // would not make it flicker to idle. Only the silence that follows ends the walk.
  EXPECT_EQ(Playing(me), "walk");
  ui.Run(0.2);
  EXPECT_EQ(Playing(me), "idle");

  Tick(*me, {12, 0, 1.5f}, NetServerState::Idle);
  ui.Step();
  EXPECT_EQ(me->Position().x, 12) << "too far to glide";
  EXPECT_EQ(Playing(me), "idle");
}

TEST_F(UnitTest, EveryWayOfGlidingArrives) {
  for (const auto type : {Unit2D::SyncType::Lerp, Unit2D::SyncType::SLerp, Unit2D::SyncType::None}) {
    goblin->syncType = type;
    Tick(*goblin, goblin->Position() + Vec3(0, 0, 2));
    ui.Run(1.5);
    EXPECT_FALSE(goblin->IsMoving()) << EnumName(type);
  }
}

TEST_F(UnitTest, APredictingGlideLeadsByTheSpeedThatTheUnitHadWhenThePositionCame) {
  goblin->prediction = true;
  goblin->SetMoveSpeed(100);
  Tick(*goblin, {1.5f, 0, 2.5f});
  ui.Run(0.1);
  Tick(*goblin, {1.5f, 0, 4.5f});
  // Set after the position came, so it must not count: at this speed the lead would be 5 cells
  // instead of 0.1.
  goblin->SetMoveSpeed(5000);
  ui.Run(1);
  // A tenth of a second at one cell a second, toward where it is heading (the origin, as it was never told).
  const Vec3 led = MoveTowards(Vec3(1.5f, 0, 4.5f), Vec3(0), 0.1f);
  EXPECT_NEAR(goblin->Position().x, led.x, 0.01f);
  EXPECT_NEAR(goblin->Position().z, led.z, 0.01f);
}

TEST_F(UnitTest, AnActionHoldsTheUnitEvenAtASpeedOfZero) {
  Attack(*goblin, *me, 90, DamageType::Normal, 0);
  ui.Step();
  // This arrives during the swing and has to be kept, not dropped: the goblin still stands at 1.5
  // after 0.6 s and has reached 3.5 by 0.9 s.
  Tick(*goblin, {3.5f, 0, 0.5f});
  ui.Run(0.6);
  EXPECT_EQ(goblin->Position().x, 1.5f);
  EXPECT_EQ(me->Stat.CurHP, 90);
  ui.Run(0.3);
  EXPECT_EQ(goblin->Position().x, 3.5f);
}

TEST_F(UnitTest, ABlowLandsWithinItsSwingAndSwingsTakeTurns) {
  // The 30 is the health left after the blow, not the damage. Health still reads 40 at 0.16 s and
  // 30 at 0.24 s, when the aggro, flash and hit animation have come with it.
  Attack(*me, *goblin, 30, DamageType::NormalWithHarmDelay, 200);
  ui.Run(0.16);
  EXPECT_EQ(me->Dir, Direction::UpRight);
  EXPECT_EQ(Playing(me), "attack1");
  EXPECT_EQ(goblin->Stat.CurHP, 40);
  ui.Run(0.08);
  EXPECT_EQ(goblin->Stat.CurHP, 30);
  EXPECT_EQ(goblin->AggroID, kMe);
  EXPECT_EQ(goblin->CharacterSprite()->Flash(), 1);
  EXPECT_EQ(Playing(goblin), "hit");

  ui.Run(0.5);
  Attack(*me, *goblin, 30, DamageType::Missed);
  ui.Run(0.44);
  EXPECT_EQ(Playing(me), "attack2");
  EXPECT_EQ(goblin->CharacterSprite()->Flash(), 0);

  // No frame runs before the health is read, so the damage has to be applied inside the call.
  me->DoNewAttackOrder(goblin, 0, DamageType::Normal, 100, 25, 0, 5);
  EXPECT_EQ(goblin->Stat.CurHP, 25) << "without a position there is no swing";
}

TEST_F(UnitTest, AWalkBetweenBlowsStartsTheSwingsOver) {
  for (int blow = 0; blow < 2; ++blow) {
    Attack(*me, *goblin, 30, DamageType::Missed);
    ui.Run(0.16);
    EXPECT_EQ(Playing(me), "attack1") << blow;
    ui.Run(0.6);
    // The swing must be over by now, since a unit holds its place while it acts. Without this walk
    // the second blow would play attack2, as in the test above.
    Tick(*me, me->Position() + Vec3(0, 0, -1));
    ui.Run(0.5);
  }
}

TEST_F(UnitTest, AShotKillsWhetherOrNotItsBulletIsShown) {
  int32_t id = 10;
  // The first pair fights near the player and the second forty cells away, so the death must not
  // depend on a bullet being seen to arrive.
  for (const float x : {0.5f, 40.5f}) {
    const Ref<Unit2D> shooter = SpawnNpc(++id, kSkeleton, At(x, 2.5f));
    const Ref<Unit2D> target = SpawnNpc(++id, kElder, At(x + 5, 2.5f));
    Attack(*shooter, *target, 0);
    ui.Run(1.5);
    EXPECT_TRUE(target->IsDeath()) << x;
  }
}

TEST_F(UnitTest, DeathDissolvesTheBodyAndReviveUndoesAllOfIt) {
  goblin->SetDieDelay(0.5f);
  // With a delay the goblin stops being a target at once, yet counts as dead only when the 0.5 s
  // have passed.
  EXPECT_FALSE(goblin->CheckEnableTarget());
  EXPECT_FALSE(goblin->IsDeath());
  ui.Run(0.6);
  EXPECT_TRUE(goblin->IsDeath());
  EXPECT_FALSE(goblin->GetCollider()->Enabled());

  me->DoNewDamageAction(goblin, 0, 0, DamageType::NormalWithHarmDelay, 5, 0, 1, false);
  Attack(*goblin, *me, 80);
  EXPECT_EQ(goblin->GetAnimationState(), Animation::Die) << "late news does not stir a corpse";
  ui.Run(3.6);
  EXPECT_EQ(goblin->CharacterSprite()->Dissolve(), 1);

  goblin->SetRevive(45, 0, {3, 0, 3});
  EXPECT_TRUE(goblin->IsSpawning());
  ui.Run(0.5);
  EXPECT_EQ(Playing(goblin), "idle");
  EXPECT_EQ(goblin->Position(), Vec3(3, 0, 3));
  EXPECT_EQ(goblin->CharacterSprite()->Dissolve(), 0);
  EXPECT_TRUE(goblin->CheckEnableTarget() && goblin->GetCollider()->Enabled());

  // The half second outlasts both delays, so a death that the revive failed to cancel would show
  // up as something other than idle.
  for (const float delay : {0.f, 0.3f}) {
    goblin->SetDieDelay(delay);
    goblin->SetRevive(45, 0, {3, 0, 3});
    ui.Run(0.5);
    EXPECT_EQ(Playing(goblin), "idle") << "a revive overtakes a death that is due in " << delay;
  }
}

TEST_F(UnitTest, ACriticalKillThrowsTheBodyBackAsFarAsTheGroundAllows) {
  // The wall fills x 2 to 3 in the goblin's row, which stops its body near 1.5. The slime's row is
  // open, so the same kind of blow carries it from 1.5 to about 3.5.
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("yard", "corner 0 0\n.....\n.....\n..#..\n")));
  const Ref<Unit2D> boss = SpawnNpc(3, kBoss, At(0.5f, 2.5f)), slime = SpawnNpc(4, kSlime, At(1.5f, 2.5f));
  me->DoNewDamageAction(goblin, 0, 0, DamageType::Critical, 0, 0, 40, false);
  boss->DoNewDamageAction(slime, 0, 0, DamageType::Critical, 0, 0, 40, false);
  ui.Run(0.3);
  EXPECT_NEAR(goblin->Position().x, 1.5f, 0.5f);
  EXPECT_NEAR(slime->Position().x, 3.5f, 0.5f);
}

TEST_F(UnitTest, ARushCarriesTheUnitAndLeavesImagesThatFade) {
  TableSet::Current().Load("FLM_ApplyAbility",
                           R"({"Ability": [{"Index": 1, "ApplyAbilityType": "ApplyAbilityType_Rush"}]})");
  const Unit2D::Skill rush{.Animation = "skill", .AbilltyIndex = 1};
  // The rush moves the unit ahead of the server. As no Tick follows to confirm 5.5, the unit falls
  // back to its last known position.
  me->DoNewSkillOrder(goblin, &rush, {5.5f, 0, 0.5f}, 100);
  ui.Run(0.3);
  EXPECT_EQ(me->Position().x, 5.5f);
  EXPECT_TRUE(SceneObject::FindAnywhere("AfterImage"));
  ui.Run(2);
  EXPECT_FALSE(SceneObject::FindAnywhere("AfterImage"));
  EXPECT_FALSE(me->IsMoving());
  EXPECT_EQ(me->Position().x, 0.5f) << "the server never confirmed the move";
}

TEST_F(UnitTest, AUnitThatComesIntoViewDeadIsNotShown) {
  // The checks follow without a frame in between, so the body must already be hidden and its
  // collider off when the spawn returns.
  const Ref<Unit2D> corpse = SpawnNpc(3, kSlime, 0, 0);
  EXPECT_TRUE(corpse->IsDeath());
  EXPECT_FALSE(corpse->CharacterSprite()->Enabled());
  EXPECT_FALSE(corpse->GetCollider()->Enabled());
}

TEST_F(UnitTest, BuffsBindAndFreezeUntilTheServerEndsThem) {
  TableSet::Current().Load("FLM_ApplyAbility", R"({"Ability": [
      {"Index": 1, "ApplyAbilityType": "ApplyAbilityType_Hold", "Effect": "effect_stun"},
      {"Index": 2, "ApplyAbilityType": "ApplyAbilityType_Stone"}]})");
  const auto buff = [&](int32_t index, int32_t seconds) { goblin->UpdateBuffData({index, seconds}, false); };
  buff(1, 5);
  const Ref<Effect> firstEffect = goblin->BuffList()[0]->Object_Effect;
  ASSERT_TRUE(firstEffect);
  // Sending the same index again renews the entry and replaces its effect, which leaves the first
  // reference empty. Index 404 has no table row but is listed all the same, hence two entries.
  buff(1, 9);
  buff(404, 5);
  ui.Step(2);
  EXPECT_FALSE(firstEffect);
  EXPECT_EQ(goblin->BuffList().size(), 2);
  EXPECT_FALSE(goblin->IsBuffMovable);
  EXPECT_TRUE(goblin->isEnableToRotation);

  buff(2, 5);
  EXPECT_FALSE(goblin->isEnableToRotation);
  EXPECT_EQ(goblin->GetAnimator()->Speed(), 0);

  // Death lifts both the hold and the stone at once, though no time has run off either buff.
  goblin->SetDieDelay(0);
  EXPECT_TRUE(goblin->IsBuffMovable && goblin->isEnableToRotation);
  EXPECT_EQ(goblin->GetAnimator()->Speed(), 1);
}

TEST_F(UnitTest, SkillsFindTheTargetsThatTheirAbilityIsMeantFor) {
  using enum Unit2D::SkillTargetType;
  const Unit2D::Ability strike{.IsUnit = true, .Range = 2};
  const Unit2D::Ability heal{.ApplyAbilityType = TBL::ApplyAbilityType_HealHP, .IsPlayer = true, .IsSelf = true};
  const Unit2D::Ability curse{.BuffType = TBL::BuffType_DeBuff, .IsUnit = true, .IsSelf = true};
  const Unit2D::Ability rush{.ApplyAbilityType = TBL::ApplyAbilityType_Rush, .IsUnit = true, .Range = 8};
  const Ref<Unit2D> far = SpawnNpc(3, kSlime, At(6.5f, 0.5f)), merchant = SpawnNpc(4, kMerchant, 0);
  const Ref<Unit2D> other = Spawn(PlayerRecord(5, At(0.5f, 1.5f)));
  // Being too far does not refuse a target by itself: strike reaches 2 cells, and the slime 6
  // cells off is still valid when chosen by hand, with tooFar set. Healing another player needs a
  // click by hand, and a debuff is refused on oneself even where IsSelf is set.
  const struct {
    const Unit2D::Ability& ability;
    Ref<Unit2D> target;
    Unit2D::SkillTargetType type;
    bool isAuto, valid, tooFar = false;
  } cases[] = {{strike, goblin, AttackTarget, true, true},
               {strike, far, AttackTarget, false, true, true},
               {strike, goblin, ClickTarget, true, false},
               {strike, other, AttackTarget, false, false},
               {strike, merchant, ClickTarget, false, false},
               {strike, me, Self, false, false},
               {heal, me, Self, true, true},
               {heal, other, ClickTarget, false, true},
               {heal, other, ClickTarget, true, false},
               {heal, other, AttackTarget, false, false},
               {curse, me, Self, false, false},
               {curse, goblin, AttackTarget, true, true},
               {rush, far, AttackTarget, true, true},
               {rush, goblin, AttackTarget, true, false, true}};
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    bool tooFar = false;
    EXPECT_EQ(me->IsValidApplyAbilityTarget(test.target, test.ability, test.type, test.isAuto, false, tooFar),
              test.valid);
    EXPECT_EQ(tooFar, test.tooFar);
  }
}

TEST_F(UnitTest, AQuestIsAboutItsUnitOnceThePlayerMayTakeItAndUntilItIsDone) {
  TableSet::Current().Load("FLM_Quest", R"({"Quest": [
      {"Index": 1, "QuestType": "QuestType_Main", "UnitIndex": 20002, "IssueLevel": 3}]})");
  auto& character = SceneObject::Create("Character").Add<CharacterInfo>();
  const Shared<QuestInfo> quest = Share(QuestInfo{.QuestIndex = 1});
  QuestManager::MakeInstance().AddQuestInfo(quest);
  EXPECT_FALSE(goblin->CheckAssociateQuest());

  character.CharInfo.CharLv.Set(3);
  EXPECT_EQ(Entities().FindQuestAssociate(*me, true, 5), goblin);
  EXPECT_FALSE(SpawnNpc(3, kSlime, 0)->CheckAssociateQuest());
  // The manager was given this same shared object, so the change reaches it without another call.
  quest->CompletedState = true;
  EXPECT_FALSE(goblin->CheckAssociateQuest());
}

}  // namespace
}  // namespace farland
