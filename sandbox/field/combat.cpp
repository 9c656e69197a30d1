/*
 * Runs basic attacks and holds the damage and health code that abilities share. Each tick
 * PursueTarget checks the target, walks into range and swings; a swing rolls to hit, rolls the
 * blow, and passes it to Hurt, which may call Fell. Abilities join at RollBlow and Hurt. Hurt
 * sends no hit message itself, while SetVitals broadcasts what it changes.
 */
#include "sandbox/field/combat.h"

#include <cmath>

#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/field/death.h"
#include "sandbox/field/monsters.h"
#include "sandbox/field/movement.h"

namespace farland::sandbox {
namespace {

// At an attack speed of 100.
constexpr double kSwingPeriod = 1.0;
// Shorter than the period, so that an actor is free to move or cast between two swings.
constexpr double kSwingLength = 0.7;

// The chance is in percent: a Default_Hit of 80 with Hit 15 against Defence 25 gives 70, so rolls
// of 71 and above miss. Hit_Min is the floor however high the defence. A miss is the default Blow.
Blow RollAttack(const Actor& attacker, const Actor& target) {
  World& world = attacker.field->world;
  const auto& vars = world.Vars();
  const int32_t chance =
      vars.Default_Hit + attacker.stats[TBL::AbilityType_Hit] - target.stats[TBL::AbilityType_Defence];
  if (Roll(world, 1, 100) > std::max<int32_t>(chance, vars.Hit_Min)) return {};
  const bool ranged = attacker.stats.Range() >= vars.AtkRang_DefenceVariable;
  return RollBlow(attacker, target, PowerOf(attacker, ranged ? TBL::AbilityType_RangeDmg : TBL::AbilityType_NearDmg));
}

// The damage counts from the start of the swing; the client shows it when the blow lands.
void Swing(Actor& attacker, Actor& target) {
  Field& field = *attacker.field;
  // An attack speed of 200 halves both times: busy for 0.35 seconds, and the next swing after 0.5.
  const double slowness = 100.0 / attacker.stats.AttackSpeed();
  attacker.busyUntil = field.world.Now() + kSwingLength * slowness;
  // Half a tick early, so that the swing falls on the nearest tick and a rounding error cannot put
  // it off by a whole one.
  attacker.nextSwingAt = field.world.Now() + kSwingPeriod * slowness - World::kTickSeconds / 2;

  const Blow blow = RollAttack(attacker, target);
  // Runs before the broadcast, which reports the health that remains. A miss comes here too, with
  // no damage, and still provokes a monster.
  Hurt(target, blow.damage, attacker);
  field.Broadcast(STC_NEW_ATTACK_BRCT{.AttackList = {NewAttackInfoT{.EntityID = attacker.id,
                                                                    .Pos = VectorXZ::ToInt(attacker.position),
                                                                    .TargetID = target.id,
                                                                    .AtkSpeed = Narrow(attacker.stats.AttackSpeed()),
                                                                    .DamageType = static_cast<uint8_t>(blow.type),
                                                                    .RemainHP = target.Hp(),
                                                                    .RemainMP = Narrow(target.mp),
                                                                    .DamageHP = Narrow(blow.damage)}}});
}

}  // namespace

ErrorCode CheckAttack(const Actor& attacker, const Actor& target) {
  const Field& field = *attacker.field;
  if (&attacker == &target || target.IsAway()) return ErrorCode::eFailure_Skill_ConditionCheckFail_InvalidTarget;
  if (!target.IsAlive()) return ErrorCode::eFailure_Already_Die;
  // Only players may attack monsters; monsters and townsfolk never attack each other.
  if (!target.character) {
    return attacker.character && IsMonster(target) ? ErrorCode::SUCCESS : ErrorCode::eFailure_ZoneCheck_TownNPC;
  }
  const auto& zone = field.ZoneAt(target.position);
  // Between players both must stand where player attacks are allowed; for a monster's attack only
  // the victim's place counts.
  const bool allowed =
      attacker.character ? zone.IsPlayerAtk && field.ZoneAt(attacker.position).IsPlayerAtk : zone.IsNpcAttack;
  return allowed ? ErrorCode::SUCCESS : ErrorCode::eFailure_ZoneCheck_PvP;
}

void PursueTarget(Actor& actor) {
  Field& field = *actor.field;
  // A target id may name an item on the ground, as drops and actors draw on the same ids.
  if (const Drop* drop = field.FindDrop(actor.targetId)) return Approach(actor, drop->position);
  Actor* target = field.Find(actor.targetId);
  // Asked again each tick, since the target may have died, left or changed zone.
  if (!target || CheckAttack(actor, *target) != ErrorCode::SUCCESS) return Halt(actor);
  if (!IsWithin(actor, target->position, actor.stats.Range())) return Approach(actor, target->position);
  if (field.world.Now() >= actor.nextSwingAt) Swing(actor, *target);
}

// Weapon and added damage count in full for each kind.
int32_t PowerOf(const Actor& actor, TBL::AbilityType kind) {
  return actor.stats[TBL::AbilityType_WeaponDmg] + actor.stats[TBL::AbilityType_AddDmg] + actor.stats[kind];
}

Blow RollBlow(const Actor& attacker, const Actor& target, int32_t power) {
  World& world = attacker.field->world;
  // A power of 100 against a defence of 40 rolls 75 to 100 and takes off 10, giving 65 to 90.
  // However strong the defence, 1 remains.
  const int32_t damage = std::max(1, Roll(world, power * 3 / 4, power) - target.stats[TBL::AbilityType_Defence] / 4);
  if (Roll(world, 1, 100) > attacker.stats[TBL::AbilityType_Critical]) return {damage, DamageType::Normal};
  // The factor is a percentage: 150 turns 80 into 120.
  return {damage * world.Vars().CriticalDmg_DefenceVariable / 100, DamageType::Critical};
}

void Hurt(Actor& target, int32_t damage, const Actor& attacker) {
  target.Hp() -= damage;
  // Fell sets the health to 0, so no caller sees it negative.
  if (!target.IsAlive()) return Fell(target, attacker.id);
  // A monster that already has a target keeps it. Damage can come from the holder itself, when the
  // giver of a periodic buff is gone.
  if (!target.character && target.targetId == 0 && &attacker != &target) OrderTarget(target, attacker.id);
}

// Does not call Fell, so damage belongs in Hurt.
void SetVitals(Actor& actor, int32_t hp, int32_t mp) {
  hp = std::max(0, std::min(hp, actor.stats.MaxHp()));
  mp = std::max(0, std::min(mp, actor.stats.MaxMp()));
  // The changes are what remains after clamping: 30 healed at 90 of 100 is reported as 10. The
  // exchange stores the new value and yields the old.
  const STC_CHANGE_HP_MP_NTFT notice{.EntityID = actor.id,
                                     .ChangeHP = hp - std::exchange(actor.Hp(), hp),
                                     .ChangeMP = mp - std::exchange(actor.mp, mp),
                                     .HP = hp,
                                     .MP = mp};
  if (actor.field && (notice.ChangeHP != 0 || notice.ChangeMP != 0)) actor.field->Broadcast(notice);
}

void Recover(Actor& player) {
  const World& world = player.field->world;
  // Whole milliseconds, because the remainder of an inexact double would miss the moment. All
  // players recover on the same ticks, and TicTime must not be 0.
  const int64_t milliseconds = std::llround(world.Now() * 1000);
  if (!player.IsAlive() || milliseconds % world.Vars().TicTime != 0) return;
  SetVitals(player, player.Hp() + player.stats[TBL::AbilityType_HpRecovery],
            player.mp + player.stats[TBL::AbilityType_MpRecovery]);
}

}  // namespace farland::sandbox
