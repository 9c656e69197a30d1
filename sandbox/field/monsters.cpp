/*
 * Decides what a monster does in a tick and brings dead ones back. Think checks the leash, then
 * looks for prey, then either strolls or tries a skill; it gives orders and starts casts, and only
 * GoHome changes a position directly. The post ties this together: it is the centre of strolls and
 * leash, the place to return to, and what ReplaceDeadMonsters keeps in field.respawns until Spawn
 * needs it again.
 */
#include "sandbox/field/monsters.h"

#include <algorithm>
#include <optional>
#include <span>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/field_unit.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/skills.h"

namespace farland::sandbox {
namespace {

// The client lets a body lie 2.5 s and then burns it away for about a second; a body taken sooner vanishes halfway.
constexpr double kCorpseSeconds = 5;
constexpr double kMinRespawnSeconds = 5;
constexpr int32_t kStrollCells = 2;
constexpr int32_t kDefaultLeashCells = 15;

const TBL::FLM_Unit::RootObject& Units(const Actor& npc) { return npc.field->world.Table<TBL::FLM_Unit::RootObject>(); }
const TBL::FLM_Unit::Unit& UnitRow(const Actor& npc) { return *Units(npc).Unit.Find(npc.unitIndex); }
const TBL::FLM_Unit::UnitData& DataRow(const Actor& npc) { return *Units(npc).UnitData.Find(npc.unitIndex); }

// The hours of the day, on the world's clock, at which a time boss of this map comes back; none for other units.
std::optional<std::span<const uint32_t>> TimeBossHours(const Actor& npc) {
  if (UnitRow(npc).UnitType != TBL::UnitType_TimeBoss) return std::nullopt;
  const auto row = npc.field->world.Table<TBL::FLM_Stage::RootObject>().OpenBoss.First([&](const auto& boss) {
    return boss.StageIndex == npc.field->stage.Index && static_cast<int32_t>(boss.OpenBossId) == npc.unitIndex;
  });
  if (!row || row->BossStartSponTime.empty()) return std::nullopt;
  return std::span<const uint32_t>(row->BossStartSponTime);
}

void LookForPrey(Actor& npc) {
  if (!UnitRow(npc).IsFirstAtk) return;
  // Takes the first match in the order of the players list, which need not be the nearest player.
  for (const Actor* player : npc.field->players) {
    const bool near = IsWithin(npc, player->position, DataRow(npc).RecognitionRange);
    if (near && CheckAttack(npc, *player) == ErrorCode::SUCCESS) return OrderTarget(npc, player->id);
  }
}

void Stroll(Actor& npc) {
  World& world = npc.field->world;
  if (!npc.post.permanent || UnitRow(npc).IsMoveStop || world.Now() < npc.nextStrollAt) return;
  // The first wait only spreads the herd's steps out.
  if (std::exchange(npc.nextStrollAt, world.Now() + Roll(world, 30, 100) * 0.1) == 0) return;
  // Measured from the post, not from where the monster stands, so repeated strolls cannot add up
  // to a drift.
  const glm::vec3 offset{Roll(world, -kStrollCells, kStrollCells), 0, Roll(world, -kStrollCells, kStrollCells)};
  OrderWalk(npc, npc.post.position + offset);
}

void GoHome(Actor& npc) {
  Halt(npc);
  RemoveBuffs(npc, [](const Buff&) { return true; });
  npc.field->Broadcast(STC_NPC_RETURN_INIT_POS_NTFT{.EntityID = npc.id});
  npc.position = npc.post.position;
  SetVitals(npc, npc.stats.MaxHp(), npc.stats.MaxMp());
}

// The first that is ready and reaches its prey.
void TrySkills(Actor& npc) {
  const Actor* prey = npc.field->Find(npc.targetId);
  if (!prey) return;
  for (const int32_t skill : npc.skills) {
    // PrepareSkill would refuse this too; testing here spares an exception for a skill still
    // cooling down.
    if (npc.field->world.Now() < npc.skillReadyAt[skill]) continue;
    try {
      const SkillUse use = PrepareSkill(npc, skill, prey->id);
      // The prey's distance counts even for a skill cast on the monster itself, so that too waits
      // until prey is close. A Range of 0 is taken as 1 cell.
      if (!IsWithin(npc, prey->position, std::max(use.ability->Range, 1))) continue;
      StartCast(npc, use);
      return;
    } catch (const Refusal&) {
      continue;
    }
  }
}

}  // namespace

bool IsMonster(const Actor& npc) {
  const TBL::UnitType type = UnitRow(npc).UnitType;
  return type == TBL::UnitType_Monster || type == TBL::UnitType_Boss || type == TBL::UnitType_WorldBoss ||
         type == TBL::UnitType_TimeBoss;
}

void Think(Actor& npc) {
  if (!IsMonster(npc)) return;
  const int32_t leash = DataRow(npc).ReturnRange > 0 ? DataRow(npc).ReturnRange : kDefaultLeashCells;
  if (!IsWithin(npc, npc.post.position, leash)) return GoHome(npc);
  if (npc.targetId == 0) LookForPrey(npc);
  // Read again, because LookForPrey may just have set a target, and the monster can then cast in
  // this same tick.
  if (npc.targetId == 0) return Stroll(npc);
  TrySkills(npc);
}

void ReplaceDeadMonsters(Field& field) {
  const double now = field.world.Now();
  field.npcs.remove_if([&](const Actor& npc) {
    if (!npc.deathAnnounced || now < npc.felledAt + kCorpseSeconds) return false;
    const auto hours = TimeBossHours(npc);
    const double wait =
        hours ? SecondsToNextHour(*hours, World::UnixNow()) : std::max<double>(UnitRow(npc).Spawn, kMinRespawnSeconds);
    // The hours were counted from now, but a plain wait runs from the death: with Spawn 30 and a
    // body cleared after 5 s, the monster returns 25 s later. With Spawn 0 the wait is raised to 5
    // s, which has already passed, so the loop below refills the post in this same call.
    if (npc.post.permanent) field.respawns.emplace(hours ? now + wait : npc.felledAt + wait, npc.post);
    return true;
  });
  while (!field.respawns.empty() && field.respawns.begin()->first <= now) {
    const Actor& back = field.Spawn(field.respawns.extract(field.respawns.begin()).mapped());
    if (TimeBossHours(back)) field.Broadcast(STC_TIME_BOSS_CREATE_BRCT{.CreateBossMonsterIndex = back.unitIndex});
  }
}

int64_t SecondsToNextHour(std::span<const uint32_t> hours, int64_t unixSeconds) {
  constexpr int64_t kHour = 3600, kDay = 24 * kHour;
  // The second modulo keeps the result within 0 to 86399 for negative seconds as well, where %
  // alone gives a negative remainder.
  const int64_t intoDay = ((unixSeconds % kDay) + kDay) % kDay;
  // Also the answer for an empty list.
  int64_t wait = kDay;
  for (const uint32_t hour : hours) {
    // At 10:00 with hours 9 and 21, intoDay is 36000: 9 gives 82800 and 21 gives 39600, so the
    // wait is 39600 s. At 9:00 sharp the 9 gives 0 and counts as a full day.
    const int64_t until = (static_cast<int64_t>(hour % 24) * kHour - intoDay + kDay) % kDay;
    wait = std::min(wait, until == 0 ? kDay : until);
  }
  return wait;
}

}  // namespace farland::sandbox
