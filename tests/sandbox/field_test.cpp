// The sandbox's field, played over real sockets by bare clients.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "data/state/ability_data.h"
#include "data/tables/groups/skill_table.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/field.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/targeting.h"
#include "protocol/messages/unit_state.h"
#include "protocol/messages/use_item.h"
#include "sandbox/field/monsters.h"
#include "sandbox/field/staging.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"
#include "tests/scenarios/other_player.h"

namespace farland {
namespace {

using sandbox::Staging;
using testing::Contains;
using testing::ElementsAre;
using enum ErrorCode;

// Two tests loop from kFighter to kEngineer, so each number between them must be a playable class
// too.
constexpr int kFighter = 10001, kDancer = 10002, kEngineer = 10006;
constexpr int kSlime = 20001, kGoblin = 20002, kDemon = 20010, kWarden = 20011, kMerchant = 30001;
constexpr int kTown = 1001, kWood = 1002, kCrypt = 1003;
constexpr int kPotion = 11010101, kReturnScroll = 11020101, kTome = 11100301;
constexpr int kSecondWind = 1002, kWindWalk = 1003, kPowerStrike = 1101, kPommelBash = 1102, kWhirlwind = 1103;
constexpr int kStunned = 1051, kFury = 1151;
// Sent with a move that goes to a place or a target. Zero would not do, since a heading of 0 is
// how the joystick is released.
constexpr int32_t kNoHeading = std::numeric_limits<int32_t>::max();
// On the road, beyond the safe camp.
constexpr glm::vec3 kClearing{-9.5f, 0, 1.5f};

class SandboxFieldTest : public testing::Test {
 protected:
  // Stages the map and the place before the player enters, then waits for a first tick, so that
  // the field is already running for the player when the test goes on. The monsters of the whole
  // map are cleared, which leaves a test with just those it spawns; one spawned before this call
  // would be lost.
  void EnterClearing(OtherPlayer& player) {
    const Staging stage(sandbox.World(), player.Character());
    stage.MoveToMap(kWood);
    stage.ClearMonsters();
    stage.Place(kClearing);
    player.EnterWorld();
    player.Await<STC_GAME_TICK_BRC>();
  }

  void Run(double seconds) { ui.Run(seconds, 0.1); }
  void Target(int32_t id) { ann.Send(CTS_NEW_MOVE_POS_REQT{.TargetID = id, .Angle = kNoHeading}); }
  // Without a target the id is 0, which suits skills that work on the caster or on whatever stands
  // around.
  void Cast(int32_t skill, int32_t target = 0) {
    ann.Send(CTS_NEW_USE_SKILL_REQT{.TargetID = target, .SkillIndex = skill});
  }
  // The item must be in the bag, for the result of the lookup is used unchecked.
  void Use(int32_t item) { ann.Send(CTS_USE_ITEM_REQT{.ItemSeq = bag.FindByIndex(item)->ItemSeq}); }

  // The rest of a change of map. Gives the new map.
  int32_t FollowMove() {
    // The server's notice has to come first; the client then asks for the field's contents and
    // enters, and the change is complete once the entry is acknowledged.
    const int32_t map = ann.Await<STC_MOVE_SERVER_NTF>().MapIndex;
    ann.Send(CTS_FIELD_INFO_REQT{});
    ann.Send(CTS_ENTER_FIELD_REQT{});
    ann.Await<STC_ENTER_FIELD_ACK>();
    return map;
  }

  // One that outlasts the test's blows.
  int32_t SpawnDummy(glm::vec3 offset) {
    sandbox::Actor& dummy = stage.Spawn(kSlime, offset);
    // Tests subtract from this number or compare with it, so a change here must be carried over to
    // them.
    dummy.Hp() = 10'000;
    return dummy.id;
  }

  // Where Ann was told that the entity was, tick by tick.
  std::vector<glm::vec3> TrailOf(int32_t id) const {
    // Goes through all ticks received since the start. A tick that does not mention the entity
    // adds no point, so neighbours in the trail need not be neighbouring ticks.
    std::vector<glm::vec3> trail;
    for (const auto& tick : ann.Received<STC_GAME_TICK_BRC>()) {
      for (const auto& entry : tick.GameTickList) {
        if (entry->EntityId == id) trail.push_back(VectorXZ::ToVector3(entry->Pos));
      }
    }
    return trail;
  }

  // An attack counts once, by the first entry of its list, however many entries it has.
  int AttacksBy(int32_t id) const {
    return std::ranges::count(ann.Received<STC_NEW_ATTACK_BRC>(), id,
                              [](const auto& attack) { return attack.AttackList[0]->EntityID; });
  }

  // The seconds and stacks of each notice about that buff.
  std::vector<std::pair<int, int>> NoticesOf(int32_t buff) const {
    // A buff's end is a notice as well, with 0 seconds, so a buff that came and went gives two
    // pairs, such as (3, 1) and (0, 1).
    std::vector<std::pair<int, int>> notices;
    for (const auto& notice : ann.Received<STC_BUFF_BRC>()) {
      if (notice.BuffData->BuffIndex == buff)
        notices.emplace_back(notice.BuffData->BuffTime, notice.BuffData->OverlapCount);
    }
    return notices;
  }

  UiDriver ui;
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  Lockstep lockstep{sandbox};
  OtherPlayer ann{ui, sandbox, kFighter, "Anna"};
  // The bag and the stage both refer to Ann's character, so they have to be declared after her.
  sandbox::Inventory& bag = ann.Character().inventory;
  const Staging stage{sandbox.World(), ann.Character()};
};

TEST_F(SandboxFieldTest, PlayersSeeEachOtherComeWalkAndGo) {
  ann.EnterWorld();
  const auto first = ann.Received<STC_FIELD_INFO_NTF>().at(0);
  EXPECT_TRUE(first.FirstLoad && first.NotifyData->BContinue == 0);
  const auto merchant =
      std::ranges::find(first.FieldNpcList, kMerchant, [](const auto& npc) { return npc->UnitIndex; });
  ASSERT_NE(merchant, first.FieldNpcList.end());
  Target((*merchant)->EntityId);
  EXPECT_EQ(ann.Await<STC_NEW_MOVE_POS_NAK>().Code, eFailure_ZoneCheck_TownNPC);

  OtherPlayer bob(ui, sandbox, kDancer, "Bobby");
  bob.EnterWorld();
  EXPECT_EQ(bob.Received<STC_FIELD_INFO_NTF>().at(0).FieldUserList.at(0)->NickName, "Anna");
  EXPECT_EQ(ann.Await<STC_ENTER_FIELD_BRC>().DataList.at(0)->EntityId, bob.EntityId());
  Target(bob.EntityId());
  EXPECT_EQ(ann.Await<STC_NEW_MOVE_POS_NAK>().Code, eFailure_ZoneCheck_PvP);

  const glm::vec3 gate{12.5f, 0, 0.5f};
  bob.Send(CTS_NEW_MOVE_POS_REQT{.Pos = VectorXZ::ToInt(gate), .Angle = kNoHeading});
  // The first notice tells that Bob has set out, the second, without a position, that he has
  // stopped.
  EXPECT_TRUE(bob.Await<CTS_CHANGED_TARGET_POS_NTF>().HasPos);
  EXPECT_FALSE(bob.Await<CTS_CHANGED_TARGET_POS_NTF>().HasPos);
  Run(0.2);
  const auto trail = TrailOf(bob.EntityId());
  // Positions arrive cut to hundredths on both axes, which can put the last point about 0.014 from
  // the gate.
  EXPECT_LT(glm::distance(trail.back(), gate), 0.02f);
  for (size_t i = 1; i < trail.size(); ++i) {
    // A jump between two points fails here, and a path straight through an obstacle fails on the
    // next line.
    EXPECT_LT(glm::distance(trail[i - 1], trail[i]), 0.42f);
    EXPECT_TRUE(stage.Here().graph->Nearest(trail[i]).Walkable());
  }

  bob.Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kWood});
  EXPECT_EQ(bob.Await<STC_MOVE_SERVER_NTF>().MapIndex, kWood);
  EXPECT_THAT(ann.Await<STC_LEAVE_FIELD_BRC>().DeleteList, ElementsAre(bob.EntityId()));
}

TEST_F(SandboxFieldTest, TheJoystickWalksUntilReleasedOrWalledIn) {
  EnterClearing(ann);
  ann.Send(CTS_NEW_MOVE_POS_REQT{.Angle = 3});
  Run(0.5);
  // Heading 0 lets go of the stick. The second that follows would carry her well past the expected
  // spot if she kept walking.
  ann.Send(CTS_NEW_MOVE_POS_REQT{.Angle = 0});
  Run(1);
  // Half a second covers 2 units, so she walks at 4 a second; the leeway of 0.45 is a little more
  // than a tenth of a second's walk.
  EXPECT_NEAR(stage.Self().position.x, kClearing.x + 2, 0.45);
  EXPECT_EQ(stage.Self().position.z, kClearing.z);

  // Ten seconds at that pace is up to 40 units in each direction, with no release between them, so
  // she keeps pushing against whatever stops her.
  for (const int direction : {1, 4, 6, 8, 9, -1}) {
    ann.Send(CTS_NEW_MOVE_POS_REQT{.Angle = direction});
    Run(10);
  }
  for (const glm::vec3& point : TrailOf(ann.EntityId())) {
    // A tick's position is cut to hundredths, toward zero.
    EXPECT_TRUE(stage.Here().graph->Nearest(point + glm::sign(point) * 0.005f).Walkable());
  }
}

TEST_F(SandboxFieldTest, AKillBringsExperienceALevelAndARespawn) {
  EnterClearing(ann);
  stage.GrantExp(55);
  // Takes the notice of the granted experience, so that the reward awaited after the fight is the
  // one for the kill.
  ann.Await<STC_ENTITY_KILL_REWARD_NTF>();
  const int32_t slime = stage.Here().Spawn({kSlime, kClearing + glm::vec3(4, 0, 0), 0, true}).id;
  ann.Await<STC_ENTER_FIELD_BRC>();

  Target(slime);
  EXPECT_EQ(ann.Await<STC_SELECT_TARGET_NTF>().EntityId, slime);
  const auto death = *ann.Await<STC_DIE_BRC>().DeathUserInfoList.at(0);
  EXPECT_EQ(std::pair(death.EntityId, death.AttackerID), std::pair(slime, ann.EntityId()));
  EXPECT_GT(AttacksBy(slime), 0);
  // Death clears the target, which the client is told as a selection of entity 0.
  EXPECT_EQ(ann.Await<STC_SELECT_TARGET_NTF>().EntityId, 0);

  const auto reward = ann.Await<STC_ENTITY_KILL_REWARD_NTF>();
  EXPECT_GT(reward.AddMoney, 0);
  EXPECT_EQ(reward.MoneyItem->ItemTotCount, bag.CountOf(reward.MoneyItem->ItemIndex));
  const auto level = *ann.Await<STC_LEVEL_UP_BRC>().LevelData;
  EXPECT_EQ(level.CurLevel, 2);
  // Experience runs on through the level: the 55 granted and the kill's share are both still
  // there, with nothing taken off for reaching level 2.
  EXPECT_EQ(level.CurExp, 55 + reward.Exp);
  EXPECT_EQ(ann.Await<STC_CHARACTER_MAXLEVELUP_GETSTATPOINT_NTF>().StatItem->ItemAddCount, 1);

  EXPECT_THAT(ann.Await<STC_LEAVE_FIELD_BRC>().DeleteList, Contains(slime));
  Target(slime);
  EXPECT_EQ(ann.Await<STC_NEW_MOVE_POS_NAK>().Code, eFailure_NotExist_Target);
  // Eight seconds cover the slime's respawn time; the latest arrival must then be a slime again.
  Run(8);
  EXPECT_EQ(ann.Received<STC_ENTER_FIELD_BRC>().back().FieldNpcList.at(0)->UnitIndex, kSlime);
}

// A time boss waits for the next of its map's hours rather than its respawn time, and the map is told when it is back.
TEST_F(SandboxFieldTest, ATimeBossComesBackAtItsHourAndIsAnnounced) {
  EnterClearing(ann);
  sandbox::Field& field = stage.Here();
  sandbox::Actor& warden = field.Spawn({kWarden, kClearing + glm::vec3(3, 0, 0), 0, true});
  warden.Hp() = 1;
  // Copied while the warden stands, because the id is still needed after the actor has left the
  // field.
  const int32_t id = warden.id;
  ann.Await<STC_ENTER_FIELD_BRC>();
  Target(id);
  ann.Await<STC_DIE_BRC>();
  EXPECT_THAT(ann.Await<STC_LEAVE_FIELD_BRC>().DeleteList, Contains(id));
  ASSERT_EQ(field.respawns.size(), 1u);
  const std::vector<uint32_t> hours{0, 6, 12, 18};
  // Respawns are keyed by the moment they are due, so the key less the present time is the wait.
  // The second of leeway covers the time that passes between the death and this reading of the
  // clock.
  EXPECT_NEAR(field.respawns.begin()->first - sandbox.World().Now(),
              sandbox::SecondsToNextHour(hours, sandbox::World::UnixNow()), 1.0);
  EXPECT_TRUE(ann.Received<STC_TIME_BOSS_CREATE_BRC>().empty());

  // Its hour comes.
  field.respawns.emplace(sandbox.World().Now(), field.respawns.extract(field.respawns.begin()).mapped());
  EXPECT_EQ(ann.Await<STC_TIME_BOSS_CREATE_BRC>().CreateBossMonsterIndex, kWarden);
  Run(1);
  EXPECT_EQ(ann.Received<STC_ENTER_FIELD_BRC>().back().FieldNpcList.at(0)->UnitIndex, kWarden);
}

TEST(SandboxTimeBossHours, TheNextHourOfTheDayIsTheNearestToCome) {
  constexpr int64_t kHour = 3600, kMidnight = 1'893'456'000;  // 2030-01-01, UTC
  struct Case {
    std::vector<uint32_t> hours;
    int64_t at;
    int64_t wait;
  };
  // From 05:30 the wait to 06:00 is 1800 seconds. At exactly 12:00 that hour is already past, so
  // the wait runs to 18:00, or a whole day if 12 is the only hour. At 23:00 it passes midnight to
  // hour 0, and {20, 10} shows that the hours need not be sorted.
  for (const Case& each :
       {Case{{0, 6, 12, 18}, kMidnight + 5 * kHour + 1800, 1800},
        Case{{0, 6, 12, 18}, kMidnight + 12 * kHour, 6 * kHour}, Case{{0, 6, 12, 18}, kMidnight + 23 * kHour, kHour},
        Case{{12}, kMidnight + 12 * kHour, 24 * kHour}, Case{{20, 10}, kMidnight + 15 * kHour, 5 * kHour}}) {
    SCOPED_TRACE(each.at - kMidnight);
    EXPECT_EQ(sandbox::SecondsToNextHour(each.hours, each.at), each.wait);
  }
}

TEST_F(SandboxFieldTest, LootBelongsToItsOwnerForAWhile) {
  OtherPlayer bob(ui, sandbox, kDancer, "Bobby");
  EnterClearing(bob);
  EnterClearing(ann);
  // One drop lies six units off, too far to pick up from where Ann stands; the other is at her
  // feet, and Bob stands there too, so distance is not what stops him later.
  const int32_t far = stage.DropItem(kPotion, 3, {6, 0, 0}).id;
  const int32_t near = stage.DropItem(kPotion, 1, {0, 0, 0}).id;
  // A drop travels in the form of a unit: the item's index as UnitIndex, the owner's character
  // number as Hp and the count as Maxhp.
  const auto seen = *ann.Await<STC_ENTER_FIELD_BRC>().FieldNpcList.at(0);
  EXPECT_EQ(std::tuple(seen.UnitIndex, seen.Hp, seen.Maxhp), std::tuple(kPotion, ann.Character().seq, 3));

  ann.Send(CTS_EAT_ITEM_REQT{.EntityId = far});
  EXPECT_EQ(ann.Await<STC_EAT_ITEM_NAK>().Code, eFaulure_RagneOver);
  // Targeting the drop makes her walk to it; six units at 4 a second take 1.5 of the 2 seconds.
  Target(far);
  Run(2);
  const int64_t held = bag.CountOf(kPotion);
  ann.Send(CTS_EAT_ITEM_REQT{.EntityId = far});
  // The second request finds the drop gone, so the same three potions cannot be gained twice.
  ann.Send(CTS_EAT_ITEM_REQT{.EntityId = far});
  EXPECT_EQ(ann.Await<STC_EAT_ITEM_ACK>().AddItem->ItemCount, held + 3);
  EXPECT_EQ(ann.Await<STC_EAT_ITEM_NAK>().Code, eFaulure_ItemEntity_NotExist);
  EXPECT_THAT(bob.Await<STC_LEAVE_FIELD_BRC>().DeleteList, ElementsAre(far));

  bob.Send(CTS_EAT_ITEM_REQT{.EntityId = near});
  EXPECT_EQ(bob.Await<STC_EAT_ITEM_NAK>().Code, eFailure_ItemPick_NotHost);
  // After this time the drop loses its owner, everyone is told, and Bob's same request now
  // succeeds.
  Run(30);
  EXPECT_EQ(bob.Await<STC_ITEM_ENTITY_HOST_REMOVE>().EntityID, near);
  bob.Send(CTS_EAT_ITEM_REQT{.EntityId = near});
  EXPECT_EQ(bob.Await<STC_EAT_ITEM_ACK>().AddCount, 1);
}

TEST_F(SandboxFieldTest, SkillsWalkIntoRangeStackStunAndWearOff) {
  EnterClearing(ann);
  const int32_t dummy = SpawnDummy({6, 0, 0});
  // She has not learnt this skill; another test teaches it with a tome.
  Cast(kWindWalk);
  EXPECT_EQ(ann.Await<STC_NEW_USE_SKILL_NAK>().Code, eFailure_Skill_ConditionCheckFail_NotExist);

  Cast(kPowerStrike, dummy);
  // Being out of range is answered with a refusal, yet the skill is kept in reserve: she walks up,
  // casts it without a further request, and the reserve is then lifted.
  EXPECT_EQ(ann.Await<STC_NEW_USE_SKILL_NAK>().Code, eFailure_Skill_ConditionCheckFail_Distance);
  EXPECT_TRUE(ann.Await<STC_SKILL_RESERVE_NTF>().IsReserve);
  const auto paid = ann.Await<STC_NEW_USE_SKILL_ACK>();
  // Holds because nothing has been spent before this cast, so the maximum less the cost is what is
  // left.
  EXPECT_EQ(paid.MP, stage.Self().stats.MaxMp() - paid.ChangeMp);
  EXPECT_FALSE(ann.Await<STC_SKILL_RESERVE_NTF>().IsReserve);
  const auto hit = *ann.Await<STC_NEW_SKILL_HIT_BRC>().HitInfoList.at(0)->HitUserInfos.at(0);
  EXPECT_GT(hit.DamageHP, 0);
  EXPECT_EQ(hit.Hp, 10'000 - hit.DamageHP);
  Cast(kPowerStrike, dummy);
  EXPECT_EQ(ann.Await<STC_NEW_USE_SKILL_NAK>().Code, eFailure_Skill_ConditionCheckFail_Cooltime);
  Run(3);
  Cast(kPowerStrike, dummy);
  Run(1);

  Cast(kPommelBash, dummy);
  // Gives the bash time to land before the blows are counted; the 2.5 seconds after it are shorter
  // than the stun's three.
  Run(0.7);
  const int blows = AttacksBy(dummy);
  Run(2.5);
  EXPECT_EQ(AttacksBy(dummy), blows);
  // Long enough for the stun and the last Fury to run out, which the lists of notices below depend
  // on.
  Run(12);
  EXPECT_GT(AttacksBy(dummy), blows);
  EXPECT_THAT(NoticesOf(kStunned), ElementsAre(std::pair(3, 1), std::pair(0, 1)));
  // The second grant comes within the first one's 12 seconds: it starts the time again and adds a
  // stack. The end is a single notice for the whole buff, not one for each stack.
  EXPECT_THAT(NoticesOf(kFury), ElementsAre(std::pair(12, 1), std::pair(12, 2), std::pair(0, 1)));

  const int32_t beside = SpawnDummy({-1, 0, 0});
  const int32_t beyond = SpawnDummy({-5, 0, 0});
  // Cast without a target, it strikes around her: the dummy at one unit is hurt and the one at
  // five is untouched.
  Cast(kWhirlwind);
  Run(1);
  EXPECT_LT(stage.Here().Find(beside)->Hp(), 10'000);
  EXPECT_EQ(stage.Here().Find(beyond)->Hp(), 10'000);

  stage.SetMp(0);
  Cast(kSecondWind);
  EXPECT_EQ(ann.Await<STC_NEW_USE_SKILL_NAK>().Code, eFailure_Skill_ConditionCheckFail_MP);
}

TEST_F(SandboxFieldTest, ItemsHealTeachAndLeadHome) {
  EnterClearing(ann);
  stage.SetHp(10);
  const int64_t potions = bag.CountOf(kPotion);
  Use(kPotion);
  EXPECT_EQ(ann.Await<STC_USE_ITEM_ACK>().UseItem->ItemTotCount, potions - 1);
  // From 10, this asks for at least 120 healed; a higher value passes as well.
  EXPECT_GE(ann.Received<STC_CHANGE_HP_MP_NTF>().back().HP, 130);

  // Low again, so that no tick of the heal is cut at the top.
  stage.SetHp(10);
  Cast(kSecondWind);
  Run(13);
  // Picks out the ticks by their amount: six of 8, or 48 in all, within the 13 seconds.
  EXPECT_EQ(std::ranges::count(ann.Received<STC_CHANGE_HP_MP_NTF>(), 8, &STC_CHANGE_HP_MP_NTFT::ChangeHP), 6);

  stage.GrantItem(kTome, 2);
  Use(kTome);
  // The skill is known by now, so this use is refused and costs no tome: one in the kit and two
  // granted, less the one read, leaves 2.
  Use(kTome);
  EXPECT_THAT(ann.Await<STC_USE_SKILL_BOOK_ACK>().SkillIndex, ElementsAre(kWindWalk));
  ann.Await<STC_USE_ITEM_NAK>();
  EXPECT_EQ(bag.CountOf(kTome), 2);  // The starting kit has one too.
  Cast(kWindWalk);
  EXPECT_EQ(ann.Await<STC_CHANGE_STATINFO_BRC>().StatList.at(0)->Value, 130);

  // The buff travels along.
  Use(kReturnScroll);
  EXPECT_EQ(FollowMove(), kTown);
  // One notice came with the cast in the wood, the other with the arrival in town.
  EXPECT_EQ(NoticesOf(kWindWalk).size(), 2);
}

TEST_F(SandboxFieldTest, DeathCostsExperienceAndEndsInTown) {
  stage.SetLevel(10);
  stage.GrantExp(100);
  EnterClearing(ann);
  stage.SetHp(5);
  stage.Spawn(kDemon, {3, 0, 0});

  const auto loss = ann.Await<STC_DEATH_LOSS_INFO_NTF>();
  EXPECT_EQ(ann.Await<STC_DIE_BRC>().DeathUserInfoList.at(0)->EntityId, ann.EntityId());
  EXPECT_EQ(loss.MonsterattackerIndex, kDemon);
  // Just the 100 granted above are lost, and the level stays.
  EXPECT_EQ(loss.LossExp->LossExp, 100);
  EXPECT_EQ(ann.Character().level, 10);
  Use(kPotion);
  EXPECT_EQ(ann.Await<STC_USE_ITEM_NAK>().Code, eFailure_Already_Die);

  ann.Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = 0});
  EXPECT_EQ(FollowMove(), kTown);
  const auto self = *ann.Received<STC_ENTER_FIELD_ACK>().back().UserData->CommonInfo;
  EXPECT_EQ(self.Hp, self.Maxhp);
  // The way back to town must not charge for the same death again.
  EXPECT_EQ(ann.Received<STC_DEATH_LOSS_INFO_NTF>().size(), 1);
}

TEST_F(SandboxFieldTest, AMonsterLedTooFarGoesHomeHealed) {
  EnterClearing(ann);
  sandbox::Actor& goblin = stage.Spawn(kGoblin, {2, 0, 0});
  goblin.Hp() = 1;
  // The goblin has to be fighting her before she is moved, or there would be no chase to give up.
  ann.Await<STC_NEW_ATTACK_BRC>();
  stage.Place(kClearing + glm::vec3(25, 0, 0));
  EXPECT_EQ(ann.Await<STC_NPC_RETURN_INIT_POS_NTF>().EntityID, goblin.id);
  EXPECT_EQ(goblin.position, goblin.post.position);
  // It was left with 1 above, so full health can only come from the return.
  EXPECT_EQ(goblin.Hp(), goblin.stats.MaxHp());
}

TEST_F(SandboxFieldTest, ADroppedPlayerIsSparedAndShownTheFieldAfresh) {
  EnterClearing(ann);
  const int32_t goblin = stage.Spawn(kGoblin, {2, 0, 0}).id;
  ann.Await<STC_ENTER_FIELD_BRC>();
  ann.Await<STC_NEW_ATTACK_BRC>();
  ann.Leave();
  // Her health is read once the server has noticed the loss, since a blow landing before that
  // would still count.
  ui.WaitUntil([&] { return !ann.Character().IsOnline(); });
  const int32_t hp = ann.Character().hp;
  Run(20);
  EXPECT_EQ(ann.Character().hp, hp);

  ann.ComeBack();
  // On her return the client is first told to drop all it knew, then shown the field again, with
  // the same goblin under the same id.
  ann.Await<STC_ALL_LEAVE_FIELD_BRC>();
  EXPECT_EQ(ann.Await<STC_ENTER_FIELD_BRC>().FieldNpcList.at(0)->EntityId, goblin);
  ann.Await<STC_NEW_ATTACK_BRC>();
}

TEST_F(SandboxFieldTest, ASoloMapOnlyAnswersReports) {
  ann.EnterWorld();
  // The same report is sent twice: refused in town, where the server runs the monsters, and
  // rewarded in the crypt.
  const CTS_SINGLE_KILL_MONSTER_REQT kill{.EntityID = 7, .EntityType = kDemon, .Pos = VectorXZ::ToInt(-12.5f, -12.5f)};
  ann.Send(kill);
  EXPECT_EQ(ann.Await<STC_SINGLE_KILL_MONSTER_NAK>().Code, State_Error);

  ann.Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kCrypt});
  EXPECT_EQ(FollowMove(), kCrypt);
  EXPECT_TRUE(ann.Received<STC_FIELD_INFO_NTF>().back().FieldNpcList.empty());
  // Remembered to show at the end that no tick comes while she is on the solo map.
  const size_t ticks = ann.Received<STC_GAME_TICK_BRC>().size();

  ann.Send(kill);
  EXPECT_GT(ann.Await<STC_ENTITY_KILL_REWARD_NTF>().Exp, 0);
  const int32_t drop = ann.Await<STC_SINGLE_ENTER_FIELD_BRC>().FieldNpcList.at(0)->EntityId;
  ann.Send(CTS_EAT_ITEM_REQT{.EntityId = drop});
  ann.Await<STC_EAT_ITEM_ACK>();
  EXPECT_THAT(ann.Await<STC_LEAVE_FIELD_BRC>().DeleteList, ElementsAre(drop));

  // Two reports of no health left, one of them below zero, are one death and cost one loss.
  ann.Send(CTS_SINGLE_HP_MP_NTFT{.HP = 0});
  ann.Send(CTS_SINGLE_HP_MP_NTFT{.HP = -4});
  Run(6);
  EXPECT_EQ(ann.Received<STC_DEATH_LOSS_INFO_NTF>().size(), 1);
  EXPECT_EQ(ann.Received<STC_GAME_TICK_BRC>().size(), ticks);
}

// The client sums its own maxima, and its gauges would never fill if the two differed.
TEST_F(SandboxFieldTest, MaximaAgreeWithTheClient) {
  // The client's sums read their own tables, which have to be loaded before the first sum.
  LoadSampleTables();
  sandbox::World& world = sandbox.World();
  for (int unit = kFighter; unit <= kEngineer; ++unit) {
    const Staging hero(world, world.CreateCharacter(world.AccountOf("many"), unit, std::to_string(unit)));
    for (const int level : {1, 25, 60}) {
      hero.SetLevel(level);
      AblilityData sums;
      sums.SetDataFromUnitTable(unit, level, false);
      sums.ChangeClassStat();
      // Current health and mana are compared with the client's maxima, so this counts on SetLevel
      // leaving both full.
      EXPECT_EQ(hero.Self().Hp(), sums.Get(TBL::AbilityType_Hp)) << unit << " at " << level;
      EXPECT_EQ(hero.Self().mp, sums.Get(TBL::AbilityType_Mp)) << unit << " at " << level;
    }
  }
}

TEST_F(SandboxFieldTest, EveryActiveSkillOfEveryClassLands) {
  for (int unit = kFighter; unit <= kEngineer; ++unit) {
    OtherPlayer hero(ui, sandbox, unit, std::to_string(unit));
    // Clearing the map here also removes the slimes left over from the class before.
    EnterClearing(hero);
    const Staging around(sandbox.World(), hero.Character());
    // The loop runs over a copy of the skills, so it does not depend on the character's own list
    // staying unchanged while the field plays on.
    for (const int32_t skill : std::vector(around.Self().skills)) {
      if (!sandbox.World().Table<TBL::FLM_Skill::RootObject>().Skill.Find(skill)->IsActiveSkill) continue;
      // Refilled before each cast, so that the cost of the skills before it cannot cause a
      // refusal. Each cast also gets a fresh slime one unit away, within reach and still alive.
      around.SetMp(100);
      hero.Send(CTS_NEW_USE_SKILL_REQT{.TargetID = around.Spawn(kSlime, {1, 0, 0}).id, .SkillIndex = skill});
      Run(1);
      const auto hits = hero.Received<STC_NEW_SKILL_HIT_BRC>();
      // The hits of earlier skills are still in the list, so a hit counts only if its first entry
      // names this skill.
      EXPECT_TRUE(std::ranges::count(hits, skill, [](const auto& hit) { return hit.HitInfoList[0]->AbilityIndex; }))
          << skill;
    }
  }
}

}  // namespace
}  // namespace farland
