// Apply abilities: whom an ability reaches, whether it hits, and what each kind does.
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/debug.h"
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "solo/battle_calculator.h"
#include "solo/sector.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "support/portable_math.h"

namespace farland::solo {

using namespace TBL;

namespace {

// Returns null when no builder instance exists, so callers test the record before filling it. In
// that case the hit is applied but goes unreported.
Pooled<SkillHitData> NewHitRecord(int32_t ownerEntityId, const TBL::FLM_ApplyAbility::Ability& ability) {
  if (!BattleNodeBuilder::InstanceExists()) return nullptr;
  Pooled<SkillHitData> record = BattleNodeBuilder::GETINSTANCE()->Allocate_SkillHitData();
  record->Capture(ownerEntityId, ability.Index, 0);
  return record;
}

// A record that names the target with the hit flag and no change.
void AddShortRecord(tiny_net_entity::SkillHitList& list, int32_t ownerEntityId,
                    const TBL::FLM_ApplyAbility::Ability& ability, const tiny_net_entity& target, bool isSkillHit) {
  if (Pooled<SkillHitData> record = NewHitRecord(ownerEntityId, ability)) {
    record->AddHitUserInfo(target, isSkillHit);
    list.push_back(std::move(record));
  }
}

// Unlike the short form, this record carries a damage type and the HP and MP changes. Losses are
// positive and gains negative, so a heal of 50 HP goes in as changeHP -50.
void AddFullRecord(tiny_net_entity::SkillHitList& list, int32_t ownerEntityId,
                   const TBL::FLM_ApplyAbility::Ability& ability, const tiny_net_entity& target, DamageType dmgType,
                   int32_t changeHP, int32_t changeMP) {
  if (Pooled<SkillHitData> record = NewHitRecord(ownerEntityId, ability)) {
    record->AddHitUserInfo(target, static_cast<int32_t>(dmgType), changeHP, changeMP);
    list.push_back(std::move(record));
  }
}

// A skill's hit goes to the damage queue; what a buff or a link fired does not.
void QueueSkillDamage(tiny_net_processor* dungeon, ExecuteType eType, int32_t ownerEntityId,
                      const tiny_net_entity& target, const TBL::FLM_ApplyAbility::Ability& ability, DamageType dmgType,
                      const TakenDamage& taken) {
  // The amounts queued are those in taken, which is what the target reported after its own
  // defences, not what the blow asked for.
  if (eType != ExecuteType::Skill || !dungeon) return;
  dungeon->RegisterDamageAction(ownerEntityId, target.EntityId, static_cast<int32_t>(dmgType), taken.damageHP,
                                taken.damageMP, static_cast<int32_t>(ability.ApplyAbilityType), true);
}

DamageType HitType(bool isSkillHit) { return isSkillHit ? DamageType::Normal : DamageType::Missed; }

EAttackType AttackTypeOf(tiny_net_entity::AbilityRow ability) {
  return FLM_Extentions::GetApplyAbilityAttackType(ability);
}

// A living monster without a target turns on whoever used the ability, hit or miss.
void Provoke(tiny_net_entity& target, tiny_net_entity* owner) {
  // A monster that already has a target keeps it, so repeated hits from others do not pull it away
  // here. Players are left alone because Npc is required.
  if (owner && target.Npc && !target.IsDeath() && !target.Target()) target.SetTargetEntity(owner, true);
}

// What a blow deals before the target's own defences.
struct Blow {
  int32_t damage = 0;
  DamageType dmgType = DamageType::Normal;
};

// A blow of an ability on a target it provokes: on a hit `deal` says what it deals; a target that takes no damage shows
// a plain hit; the hit list and the damage queue get what was taken.
template <typename Deal>
void Strike(tiny_net_processor* dungeon, int32_t ownerEntityId, tiny_net_entity* owner, tiny_net_entity& target,
            tiny_net_entity::AbilityRow ability, bool isSkillHit, tiny_net_entity::SkillHitList& list,
            ExecuteType eType, const Deal& deal) {
  // Provoking comes before the damage, while the target still counts as alive. Done after a
  // killing blow, the IsDeath test would refuse it.
  Provoke(target, owner);
  DamageType dmgType = HitType(isSkillHit);
  TakenDamage taken;
  // On a miss deal is not called, so no damage is calculated. The record and the queue then get a
  // default TakenDamage with the type Missed.
  if (isSkillHit) {
    const Blow blow = deal();
    dmgType = blow.dmgType;
    taken = target.TakeSkillDamage(blow.damage, 0, ownerEntityId, ability->Index, dmgType, AttackTypeOf(ability));
    // The type is replaced only after TakeSkillDamage has received the original one, so the change
    // affects what is recorded and queued, not how the damage was taken.
    if (target.IsIgnoreDamage() || target.IsDamageToZero()) dmgType = DamageType::Normal;
  }
  AddFullRecord(list, ownerEntityId, *ability, target, dmgType, taken.damageHP, taken.damageMP);
  QueueSkillDamage(dungeon, eType, ownerEntityId, target, *ability, dmgType, taken);
}

// The pitch of glm::eulerAngles, in degrees, through an arctangent that every processor rounds alike.
float PitchDegrees(Quat q) {
  // These are the sine and cosine terms of the pitch. For 30 degrees about X, w is about 0.966 and
  // x about 0.259, so y is 0.5, x is 0.866 and the arctangent gives 30.
  const float y = 2 * (q.y * q.z + q.w * q.x), x = q.w * q.w - q.x * q.x - q.y * q.y + q.z * q.z;
  constexpr float kTiny = std::numeric_limits<float>::epsilon();
  // When both terms vanish the arctangent has no defined angle, so the pitch comes from q.x and
  // q.w instead. A quarter turn about Y (y and w about 0.707, x and z 0) lands here and gives 0.
  return glm::degrees(std::abs(x) <= kTiny && std::abs(y) <= kTiny ? 2 * Atan2(q.x, q.w) : Atan2(y, x));
}

}  // namespace

// Collects the entities an ability reaches. The usual path probes a grid of points around the
// target, or around this entity when there is none, and keeps what IsValidApplyAbilityTarget
// accepts. A null ability or a missing parent gives an empty list.
std::vector<tiny_net_entity*> tiny_net_entity::FindApplyAbilityUserList(tiny_net_entity* target, AbilityRow kAbility) {
  std::vector<tiny_net_entity*> list;
  if (!kAbility || !parent) return list;
  // This kind walks every entity of the parent instead of the grid. Target, area, range, walls and
  // TargetLimit play no part in it.
  if (kAbility->ApplyAbilityType == ApplyAbilityType_EndGameAllKill) {
    for (const auto& entity : parent->Entities()) {
      if (entity->Npc && entity->Entitykind != farland::EEntityKind::Item &&
          entity->UnitType != UnitType_MonsterHunter && !entity->IsDieReservedOrDeath() &&
          FLM_Extentions::IsTargetNPC(entity->UnitType)) {
        list.push_back(entity.get());
      }
    }
    return list;
  }
  // The centre is also passed on as the point from which walls and range are measured, so an area
  // blow on a distant target is judged from that target and not from the caster.
  tiny_net_entity* centre = target ? target : this;
  const Vec3 middle = centre->netPosition();
  const int width = kAbility->ExplodeWidth;
  const int length = kAbility->ExplodeLength;
  // The loops cover both edges in steps of one unit. With width 1 and length 2, dx runs 0 to 2 and
  // dz 0 to 4, giving 15 points with offsets -1 to 1 and -2 to 2. With both at 0 only the centre
  // is probed.
  for (int dx = 0; dx <= 2 * width; ++dx) {
    for (int dz = 0; dz <= 2 * length; ++dz) {
      const Vec3 point(middle.x - static_cast<float>(width) + static_cast<float>(dx), middle.y,
                       middle.z - static_cast<float>(length) + static_cast<float>(dz));
      tiny_net_entity* found = parent->FindEntityOnPosition(this, point);
      // Validity is tested before the limit, so rejected entities do not use up places in the
      // list.
      if (!found || !IsValidApplyAbilityTarget(centre, found, kAbility)) continue;
      // A full list ends the column; the next one is still scanned.
      if (kAbility->TargetLimit > 0 && static_cast<int32_t>(list.size()) >= kAbility->TargetLimit) break;
      list.push_back(found);
    }
  }
  return list;
}

// Decides whether this entity's ability may affect target, with abilityTarget as the centre of the
// effect. Only target may be null; abilityTarget and ability are dereferenced without a test.
bool tiny_net_entity::IsValidApplyAbilityTarget(tiny_net_entity* abilityTarget, tiny_net_entity* target,
                                                AbilityRow ability) {
  if (!target || target->IsDieReservedOrDeath()) return false;
  // The caster is settled by IsSelf alone, before the wall, range, zone and species tests, so
  // those cannot exclude it from its own ability.
  if (target == this) return ability->IsSelf;
  if (!ability->IsIgnoreWall && abilityTarget->IsExistUnwalkableNodeToTarget(target->netPosition(), false)) {
    return false;
  }
  const int32_t distance = abilityTarget->GetNodeDistance(target, true);
  // A positive Range is an inclusive limit: with Range 3, a distance of 3 passes and 4 fails. Zero
  // falls back to the caster's own attack range in the next test, and a negative value matches
  // neither test, which leaves the distance unlimited.
  if (ability->Range > 0 && distance > ability->Range) return false;
  if (ability->Range == 0 && distance > GetFindAttackRange(false)) return false;
  // The three zone rules each return true for targets they do not concern, so they can be chained
  // for players, town folk and guards alike.
  if (!IsEnableToPvP(target) || !IsEnableToTownNpcAtk(target) || !IsGuardAtk(target)) return false;
  if (target->IsPlayer()) {
    const tiny_net_entity* judge = ability->CheckTargetFromGiver ? this : target;
    // For a team ability on a player this result is final, and the species and kind tests below
    // are not reached. If the judge is not a player, the check falls through to them.
    if (judge->IsPlayer() && ability->IsTeam) return FLM_Extentions::IsSameTeam(judge->TeamType, target->TeamType);
  }
  // SpeciesType_None accepts all species; any other value must match the target's exactly.
  if (ability->SpeciesType != SpeciesType_None && ability->SpeciesType != target->UnitSpeciesType) return false;
  // Loot is none of the kinds a blow may hit, so an area blow passes over it.
  return (ability->IsBossUnit && FLM_Extentions::IsBossUnit(target->UnitType)) ||
         (ability->IsPlayer && target->IsPlayer()) ||
         (ability->IsUnit && target->Npc && FLM_Extentions::IsUnit(target->UnitType)) ||
         (ability->IsNpc && FLM_Extentions::IsGuard(target->UnitType));
}

// Restricts only one player-side entity acting on another. Npcs on either side, items and the
// entity itself pass at once.
bool tiny_net_entity::IsEnableToPvP(const tiny_net_entity* targetEntity) const {
  if (!targetEntity || targetEntity == this || Npc || targetEntity->Npc ||
      targetEntity->Entitykind == farland::EEntityKind::Item) {
    return true;
  }
  const auto mine = TableManager::GetZone(nowZoneType());
  const auto theirs = TableManager::GetZone(targetEntity->nowZoneType());
  // A zone without a table row imposes no ban. When both rows exist both must allow the attack, so
  // a player standing in a permitting zone still cannot hit one in a forbidding zone.
  if (!mine || !theirs) return true;
  return mine->IsPlayerAtk && theirs->IsPlayerAtk;
}

bool tiny_net_entity::IsEnableToTownNpcAtk(const tiny_net_entity* targetEntity) const {
  // Being an Npc is not enough: the species must also be a town one, otherwise the zone flags are
  // not consulted.
  if (!targetEntity || !targetEntity->Npc || !FLM_Extentions::IsTownNPC(targetEntity->UnitSpeciesType)) return true;
  const auto mine = TableManager::GetZone(nowZoneType());
  const auto theirs = TableManager::GetZone(targetEntity->nowZoneType());
  if (!mine || !theirs) return true;
  return mine->IsTownNpcAtk && theirs->IsTownNpcAtk;
}

// Unlike the player and town rules, only the attacker's zone counts here. A guard's own zone is
// not looked up.
bool tiny_net_entity::IsGuardAtk(const tiny_net_entity* targetEntity) const {
  if (!targetEntity || !FLM_Extentions::IsGuard(targetEntity->UnitType)) return true;
  const auto mine = TableManager::GetZone(nowZoneType());
  return mine ? mine->IsGuardAtk : true;
}

// Runs one ability from this entity on one target and then, if it hit and the link's chance
// succeeds, the ability it links to. A miss or a counter ends the chain, and so does an
// InvokeAbilityIndex without a table row.
void tiny_net_entity::ApplyAbility(int32_t ownerEntityId, tiny_net_entity* giver, AbilityRow kAbility,
                                   tiny_net_entity* applyTarget, ExecuteType eType) {
  if (!ProcessAbility(ownerEntityId, giver, applyTarget, kAbility, eType)) return;
  // The link's chance is always judged as a skill's, whatever ran this one.
  if (!IsEnableToInvokeAbility(kAbility, applyTarget, ExecuteType::Skill)) return;
  if (const AbilityRow linked = TableManager::GetApplyAbility(kAbility->InvokeAbilityIndex)) {
    // The link keeps the original eType even though its chance was judged as a skill's. What a
    // buff started therefore stays out of the damage queue all along the chain.
    ExecuteAbility(ownerEntityId, giver, linked, kAbility->IsInvokTarget ? applyTarget : this, eType);
  }
}

// Settles hit or miss once, hands that result to the handler for the ability's kind, then gives
// the buff and delivers the hit records. The handlers dereference applyTarget, so it must not be
// null by the time the switch is reached.
bool tiny_net_entity::ProcessAbility(int32_t ownerEntityId, tiny_net_entity* kGiver, tiny_net_entity* applyTarget,
                                     AbilityRow kAbility, ExecuteType eType) {
  bool countered = false;
  // Only abilities with no buff or with a debuff can be countered, so helpful buffs never ask the
  // target for a counter.
  if ((kAbility->BuffType == BuffType_None || kAbility->BuffType == BuffType_DeBuff) && applyTarget) {
    countered = applyTarget->ProcessMagicCounter();
  }
  // A counter short-circuits the hit roll, so BattleCalculator is not asked at all in that case.
  bool hit = !countered && BattleCalculator::IsHitSucceed(this, applyTarget, kAbility);
  // This override ignores the counter, while the one below respects it. A countered end-of-game
  // kill still hits; a countered skill that the parent would guarantee still misses.
  if (kAbility->ApplyAbilityType == ApplyAbilityType_EndGameAllKill) hit = true;
  if (!countered && parent && parent->IsSkillSucceed(kGiver)) hit = true;

  // Handlers only append to this local list, so nothing reaches the sector until the whole
  // ability, including its buff, has been processed.
  SkillHitList records;
  switch (kAbility->ApplyAbilityType) {
    case ApplyAbilityType_RandomTeleport:
      DoApplyAbility_RandomTeleport(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_TargetTeleport:
      DoApplyAbility_TargetTeleport(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_TargetChangeTeleport:
      DoApplyAbility_TargetChangeTeleport(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_NearAttack:
    case ApplyAbilityType_RangeAttack:
    case ApplyAbilityType_MagicAttack:
      DoApplyAbility_Attack(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_StealHP:
    case ApplyAbilityType_StealMP:
      DoApplyAbility_Steal(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_HealHP:
    case ApplyAbilityType_HealMP: DoApplyAbility_Heal(ownerEntityId, applyTarget, kAbility, hit, records, eType); break;
    case ApplyAbilityType_AllCancel:
      DoApplyAbility_AllCancel(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_UndeadKill:
      DoApplyAbility_UndeadKill(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_Dmg: DoApplyAbility_Damage(ownerEntityId, applyTarget, kAbility, hit, records, eType); break;
    case ApplyAbilityType_EndGameAllKill:
      DoApplyAbility_EndGame(ownerEntityId, applyTarget, kAbility, hit, records, eType);
      break;
    case ApplyAbilityType_Rush: DoApplyAbility_Rush(ownerEntityId, applyTarget, kAbility, hit, records, eType); break;
    default: DoApplyAbility_Default(ownerEntityId, applyTarget, kAbility, hit, records, eType); break;
  }
  // The buff step runs on a miss as well and receives the hit flag to judge by. It comes after the
  // handler, so damage is dealt before the buff is given.
  ProcessGiveSkillBuff(hit, kGiver, applyTarget, kAbility);
  // Ownership of each record moves to the sector. Without a sector the records are dropped when
  // the list goes out of scope.
  if (Sector* sector = GetSector()) {
    for (Pooled<SkillHitData>& record : records) sector->AddSkillHitInfo(std::move(record));
  }
  return hit;
}

void tiny_net_entity::DoApplyAbility_RandomTeleport(int32_t ownerEntityId, tiny_net_entity* applyTarget,
                                                    AbilityRow kAbility, bool isSkillHit, SkillHitList& kSkillHitList,
                                                    ExecuteType /*eType*/) {
  // The one moved is the ability's owner; applyTarget is only named in the record.
  if (isSkillHit && parent) parent->MoveField(FindOwner(ownerEntityId)->EntityId, true);
  AddShortRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, isSkillHit);
}

void tiny_net_entity::DoApplyAbility_TargetTeleport(int32_t ownerEntityId, tiny_net_entity* applyTarget,
                                                    AbilityRow kAbility, bool isSkillHit, SkillHitList& kSkillHitList,
                                                    ExecuteType /*eType*/) {
  // The owner is moved to where the target stands, and the target stays put.
  if (isSkillHit && parent) parent->MoveField(FindOwner(ownerEntityId), applyTarget->position(), false);
  AddShortRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, isSkillHit);
}

void tiny_net_entity::DoApplyAbility_TargetChangeTeleport(int32_t ownerEntityId, tiny_net_entity* applyTarget,
                                                          AbilityRow kAbility, bool isSkillHit,
                                                          SkillHitList& kSkillHitList, ExecuteType /*eType*/) {
  if (isSkillHit && parent) {
    tiny_net_entity* owner = FindOwner(ownerEntityId);
    // Both positions are copied before either move. Read in between, the owner's destination could
    // already be the target's new place, and the two would not swap.
    const Vec3 ownerPos = owner->position();
    const Vec3 targetPos = applyTarget->position();
    parent->MoveField(applyTarget, ownerPos, false);
    parent->MoveField(owner, targetPos, false);
  }
  AddShortRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, isSkillHit);
}

void tiny_net_entity::DoApplyAbility_Attack(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                            bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType) {
  tiny_net_entity* owner = FindOwner(ownerEntityId);
  Strike(parent, ownerEntityId, owner, *applyTarget, kAbility, isSkillHit, kSkillHitList, eType, [&] {
    // HasWeapon fills attackRange as well as answering, so it must run before the damage
    // calculation that uses both.
    int32_t attackRange = 0;
    const bool hasWeapon = owner->HasWeapon(attackRange);
    const DamageInfo dmgInfo =
        BattleCalculator::CalculateSkillDamage(owner, applyTarget, hasWeapon, attackRange, kAbility, eType);
    return Blow{dmgInfo.totalDamage, dmgInfo.dmgType};
  });
}

// Drains HP or MP from the target and gives the owner what was really lost. One record carries
// both changes, while the damage queue hears only of the target's loss.
void tiny_net_entity::DoApplyAbility_Steal(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                           bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType) {
  const bool stealsHP = kAbility->ApplyAbilityType == ApplyAbilityType_StealHP;
  if (!stealsHP && kAbility->ApplyAbilityType != ApplyAbilityType_StealMP) {
    DEBUG_ERROR("DoApplyAbility_Steal : ApplyAbilityType is invalid => {0},{1}", kAbility->Index,
                static_cast<int32_t>(kAbility->ApplyAbilityType));
    return;
  }
  tiny_net_entity* owner = FindOwner(ownerEntityId);
  Provoke(*applyTarget, owner);
  const EAttackType attackType = AttackTypeOf(kAbility);
  // On a miss the amount stays 0, yet both TakeSkillDamage calls still run with zeros.
  int32_t amount = 0;
  if (isSkillHit) {
    // Only the HP form adds the fixed value.
    amount =
        BattleCalculator::CalculateCharacterFactor(this, applyTarget, kAbility) + (stealsHP ? kAbility->FixValue : 0);
  }
  const TakenDamage lost = applyTarget->TakeSkillDamage(stealsHP ? amount : 0, stealsHP ? 0 : amount, ownerEntityId,
                                                        kAbility->Index, DamageType::Normal, attackType);
  const int32_t lostAmount = stealsHP ? lost.damageHP : lost.damageMP;
  // Negative damage is a gain. If 50 HP are asked for but the target loses only 30, lostAmount is
  // 30 and the owner receives -30, so no more is gained than was taken.
  const TakenDamage gained = owner->TakeSkillDamage(stealsHP ? -lostAmount : 0, stealsHP ? 0 : -lostAmount,
                                                    ownerEntityId, 0, DamageType::Normal, attackType);
  // A hit that drained nothing, for instance from a target with no MP left to lose, is shown as a
  // miss.
  const DamageType dmgType = isSkillHit && lostAmount > 0 ? DamageType::Normal : DamageType::Missed;
  if (Pooled<SkillHitData> record = NewHitRecord(ownerEntityId, *kAbility)) {
    record->AddHitUserInfo(*applyTarget, static_cast<int32_t>(dmgType), lost.damageHP, lost.damageMP);
    record->AddHitUserInfo(*this, static_cast<int32_t>(dmgType), gained.damageHP, gained.damageMP);
    kSkillHitList.push_back(std::move(record));
  }
  QueueSkillDamage(parent, eType, ownerEntityId, *applyTarget, *kAbility, dmgType, lost);
}

// Heals through TakeSkillDamage with a negative amount: a factor of 40 and a FixValue of 10 give a
// change of -50 in HP or MP. Both forms add the fixed value, unlike stealing. Nothing goes to the
// damage queue.
void tiny_net_entity::DoApplyAbility_Heal(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                          bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType /*eType*/) {
  Provoke(*applyTarget, FindOwner(ownerEntityId));
  const bool healsHP = kAbility->ApplyAbilityType == ApplyAbilityType_HealHP;
  const int32_t amount = BattleCalculator::CalculateCharacterFactor(this, applyTarget, kAbility) + kAbility->FixValue;
  int32_t changeHP = 0, changeMP = 0;
  if (isSkillHit) {
    (healsHP ? changeHP : changeMP) = -amount;
    applyTarget->TakeSkillDamage(changeHP, changeMP, ownerEntityId, kAbility->Index, DamageType::Normal,
                                 AttackTypeOf(kAbility));
  }
  // The record reports the heal that was asked for, not what fitted.
  AddFullRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, HitType(isSkillHit), changeHP, changeMP);
}

void tiny_net_entity::DoApplyAbility_AllCancel(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                               bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType /*eType*/) {
  // The removal works on the target directly, so the record has only hit or miss to tell and its
  // changes are 0.
  if (isSkillHit) applyTarget->RemoveAllBuffConditional();
  AddFullRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, HitType(isSkillHit), 0, 0);
}

void tiny_net_entity::DoApplyAbility_UndeadKill(int32_t ownerEntityId, tiny_net_entity* applyTarget,
                                                AbilityRow kAbility, bool isSkillHit, SkillHitList& kSkillHitList,
                                                ExecuteType eType) {
  int32_t damage = 0;
  // A hit on any other species deals nothing and queues nothing, but is still recorded as a normal
  // hit with 0 damage.
  if (isSkillHit && applyTarget->UnitSpeciesType == SpeciesType_Undead) {
    // The current HP is read before the blow, because it is both the damage dealt and the figure
    // shown in the record. The queue gets the amount actually taken instead.
    damage = applyTarget->CurHP;
    const TakenDamage taken =
        applyTarget->TakeSkillDamage(damage, 0, ownerEntityId, 0, DamageType::Normal, AttackTypeOf(kAbility));
    QueueSkillDamage(parent, eType, ownerEntityId, *applyTarget, *kAbility, HitType(isSkillHit), taken);
  }
  AddFullRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, HitType(isSkillHit), damage, 0);
}

// Deals a flat kind of damage through Strike, with the type always Normal on a hit. The calculator
// supplies the character factor and the elemental part, and attackRange is filled by HasWeapon but
// not used further.
void tiny_net_entity::DoApplyAbility_Damage(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                            bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType) {
  tiny_net_entity* owner = FindOwner(ownerEntityId);
  Strike(parent, ownerEntityId, owner, *applyTarget, kAbility, isSkillHit, kSkillHitList, eType, [&] {
    int32_t attackRange = 0;
    // FixValue is added with or without a weapon. A factor of 30, an elemental part of 5 and a
    // FixValue of 20 give 55; without a weapon the base is 1 and the same ability gives 21.
    const int32_t base = owner->HasWeapon(attackRange)
                             ? BattleCalculator::CalculateCharacterFactor(owner, applyTarget, kAbility) +
                                   BattleCalculator::CalculateSkillElementalDamage(owner, applyTarget, 0, kAbility)
                             : 1;
    return Blow{base + kAbility->FixValue, DamageType::Normal};
  });
}

// Takes all the HP the target has left. The result goes only to the damage queue, and no hit
// record is added to the list.
void tiny_net_entity::DoApplyAbility_EndGame(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                             bool isSkillHit, SkillHitList& /*kSkillHitList*/, ExecuteType eType) {
  Provoke(*applyTarget, FindOwner(ownerEntityId));
  DamageType dmgType = HitType(isSkillHit);
  TakenDamage taken;
  if (isSkillHit) {
    taken = applyTarget->TakeSkillDamage(applyTarget->CurHP, 0, ownerEntityId, kAbility->Index, DamageType::Normal,
                                         AttackTypeOf(kAbility));
    dmgType = DamageType::Normal;
  }
  QueueSkillDamage(parent, eType, ownerEntityId, *applyTarget, *kAbility, dmgType, taken);
}

// Strikes with the owner's ordinary attack instead of the ability's values: CalculateDamage and
// TakeDamage replace their skill counterparts. The hit flag is not consulted, and neither a record
// nor a queue entry is made.
void tiny_net_entity::DoApplyAbility_Rush(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow /*kAbility*/,
                                          bool /*isSkillHit*/, SkillHitList& /*kSkillHitList*/, ExecuteType /*eType*/) {
  tiny_net_entity* owner = FindOwner(ownerEntityId);
  Provoke(*applyTarget, owner);
  const DamageInfo dmgInfo = BattleCalculator::CalculateDamage(owner, applyTarget);
  applyTarget->TakeDamage(dmgInfo.totalDamage, ownerEntityId, dmgInfo.dmgType, EAttackType::Near);
}

// Kinds without a handler of their own change no HP or MP here and only report hit or miss. A buff
// they carry is left to ProcessGiveSkillBuff, which ProcessAbility calls next.
void tiny_net_entity::DoApplyAbility_Default(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                             bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType /*eType*/) {
  AddFullRecord(kSkillHitList, ownerEntityId, *kAbility, *applyTarget, HitType(isSkillHit), 0, 0);
}

// The entity must first carry a buff of the checked group; an empty group means the ability cannot
// be upgraded. A UpgradeUseBuffIndex of 0 asks for nothing more.
bool tiny_net_entity::IsEnableToUpgradeAbility(AbilityRow kAbility) const {
  if (kAbility->UpgradeCheckBuffGroup == BuffGroup{} || !HasBuffByKind(kAbility->UpgradeCheckBuffGroup)) return false;
  if (kAbility->UpgradeUseBuffIndex == 0) return true;
  const tiny_buff* buff = GetBuffByIndex(kAbility->UpgradeUseBuffIndex);
  // The named buff must have stacked far enough: with UpgradeUseOverLap 3, a count of 2 fails and
  // 3 passes. A required count of 0 is refused, not treated as met.
  return buff && kAbility->UpgradeUseOverLap != 0 && buff->OverlapCount >= kAbility->UpgradeUseOverLap;
}

// Never returns null: without a parent, or when the id is not found there, this entity stands in
// for the owner. The ability handlers rely on that and use the result untested.
tiny_net_entity* tiny_net_entity::FindOwner(int32_t ownerEntityID) {
  if (ownerEntityID == EntityId) return this;
  tiny_net_entity* owner = parent ? parent->GetEntity(ownerEntityID) : nullptr;
  return owner ? owner : this;
}

// Npcs count as armed and use their own attack range. For others a WeaponIndex of 0 or more means
// armed, and attackRange is set even when the answer is false, to 0 if there is no unit.
bool tiny_net_entity::HasWeapon(int& attackRange) {
  if (Npc) {
    attackRange = GetFindAttackRange(false);
    return true;
  }
  const Unit2D* unit = MyUnit();
  attackRange = unit ? unit->GetAttackRange() : 0;
  return unit && unit->WeaponIndex >= 0;
}

// Only an Npc keeps a target it already has; for any other entity the new target replaces the old
// one.
void tiny_net_entity::SetTargetEntityIfNone(tiny_net_entity* kTarget) {
  if (!Target() || !Npc) SetTargetEntity(kTarget, true);
}

int tiny_net_entity::GetDirection() const {
  float heading = 0;
  if (Pathfinder) {
    const Vec3 forward = Pathfinder->rotation() * Vec3(0, 0, 1);
    // The angle is measured from +Z towards +X, so facing +X gives 90. Facing -X gives -90, which
    // the next step turns into 270 to fit the sectors below.
    heading = glm::degrees(Atan2(forward.x, forward.z));
    if (heading < 0) heading += 360;
  }
  if (const Ref<Camera> camera = Camera::Main()) {
    // The camera's pitch shifts the heading before the sector is chosen. A heading of 90 with a
    // pitch of 30 becomes 120 and returns 5 instead of 6.
    heading += PitchDegrees(camera->Object().LocalRotation());
  }
  // Each sector is 45 degrees wide, centred on a multiple of 45, and includes its upper edge: 67.5
  // returns 7 and anything just above it returns 6.
  if (heading > 22.5f && heading <= 67.5f) return 7;
  if (heading > 67.5f && heading <= 112.5f) return 6;
  if (heading > 112.5f && heading <= 157.5f) return 5;
  if (heading > 157.5f && heading <= 202.5f) return 0;
  if (heading > 202.5f && heading <= 247.5f) return 1;
  if (heading > 247.5f && heading <= 292.5f) return 2;
  if (heading > 292.5f && heading <= 337.5f) return 3;
  // The remaining sector straddles 0, from above 337.5 round to 22.5, so it is the fallback
  // instead of a range test. An entity without a Pathfinder starts from heading 0 and lands here
  // unless the camera shifts it.
  return 4;
}

}  // namespace farland::solo
