/*
 * Settles what a blow, a skill or a heal does to an entity's life and mana, and carries the entity
 * from fatal damage to death and revival. Amounts are signed: positive takes away, negative gives
 * back. The damage methods change CurHP, let TakeMana change CurMP and then report both. Unless
 * the entity is held at 1 life, fatal damage reserves a death for a given time; IsDeath turns true
 * once that time has passed, SetDeath carries the death out and SetRevive takes the flags back.
 * Stiffness after a blow runs on a timer of its own.
 */
#include <algorithm>
#include "solo/directing_pauses.h"

#include "data/state/character_info.h"
#include "data/tables/table_manager.h"
#include "engine/scene/random.h"
#include "foundation/facts.h"
#include "foundation/vector_xz.h"
#include "net/client/request.h"
#include "protocol/messages/battle_play.h"
#include "rules/classifications.h"
#include "solo/battle_calculator.h"
#include "solo/sector.h"
#include "solo/snake_tower_facts.h"
#include "solo/sync.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {
namespace {

// Towers are built to take more from every blow.
constexpr int32_t kTowerExtraDamage = 1000;
// A stiffness without a damaged animation lasts this long.
constexpr float kDefaultStiffness = 0.2f;

}  // namespace

// True for a player's entity in the tutorial. The damage methods then hold CurHP at 1 or more and
// skip OnFatalDamage, so no death is reserved there.
bool tiny_net_entity::KeepsLastHP() const {
  return !Npc && parent && static_cast<int32_t>(parent->MapMode) == static_cast<int32_t>(TBL::ModeType_Tutorial);
}

void tiny_net_entity::OnFatalDamage(int32_t attacker, bool setAttackerIfSelf, bool undyingKeepsOne, float reserveTime) {
  // SetDeath later passes LastTargetId to its death broadcast. Without setAttackerIfSelf, damage
  // from the entity itself leaves the earlier attacker in place.
  if (setAttackerIfSelf || attacker != EntityId) LastTargetId = attacker;
  if (undyingKeepsOne && parent && parent->IsUndead(this)) {
    CurHP = 1;
    return;
  }
  SetDieReserved(reserveTime);
}

void tiny_net_entity::TakeMana(int32_t& damageMP) {
  if (damageMP >= 1) {
    // The parameter is cut as well as CurMP, so the caller returns what was really taken: a drain
    // of 50 from 30 mana leaves 0 and comes back as 30. A restoring amount is capped in CurMP but
    // comes back uncut.
    damageMP = std::min(CurMP, damageMP);
    CurMP = std::max(0, CurMP - damageMP);
  } else {
    CurMP = std::min(GetAbility(TBL::AbilityType_Mp), CurMP - damageMP);
  }
}

TakenDamage tiny_net_entity::ShieldBlow(int32_t damage, int32_t attacker, EAttackType atkType) {
  if (FLM_Extentions::IsTower(UnitType)) damage += kTowerExtraDamage;
  // Aggro counts the blow with the tower extra and before any shield, so a blow that ends up
  // costing nothing still adds to a monster's aggro list.
  CheckAggro(attacker, atkType, damage);

  // IsDamageToZero wipes heals too, while IsIgnoreDamage lets a negative amount through.
  int32_t damageHP = IsDamageToZero() || (IsIgnoreDamage() && damage >= 0) ? 0 : damage;
  int32_t damageMP = 0;
  if (damageHP > 0 && HasApplyAbilityType(TBL::ApplyAbilityType_Invincible)) damageHP = 0;
  // Mana pays for life here, but CurMP is not touched yet; the caller does that through TakeMana.
  // For a blow of 80, having 100 mana gives 0 life and 80 mana lost, and having 30 mana gives 50
  // life and 30 mana lost.
  if (damageHP >= 1 && HasApplyAbilityType(TBL::ApplyAbilityType_MpShield)) {
    if (CurMP >= damageHP) {
      damageMP = std::exchange(damageHP, 0);
    } else {
      damageMP = CurMP;
      damageHP -= CurMP;
    }
  }
  return {damageHP, damageMP};
}

TakenDamage tiny_net_entity::TakeAttackDamage(int32_t damage, int32_t attacker, DamageType /*dmgType*/,
                                              EAttackType atkType, float dieReserveTime) {
  auto [damageHP, damageMP] = ShieldBlow(damage, attacker, atkType);

  if (damageHP >= 1) {
    CurHP -= damageHP;
    if (KeepsLastHP()) {
      CurHP = std::max(CurHP, 1);
    } else if (CurHP <= 0) {
      OnFatalDamage(attacker, false, false, dieReserveTime);
    }
  } else {
    CurHP = std::min(GetAbility(TBL::AbilityType_Hp), CurHP - damageHP);
  }
  TakeMana(damageMP);
  NotifyHPMP();
  return {damageHP, damageMP};
}

TakenDamage tiny_net_entity::TakeDamage(int32_t damage, int32_t attacker, DamageType dmgType, EAttackType atkType) {
  auto [damageHP, damageMP] = ShieldBlow(damage, attacker, atkType);

  // A heal through this road is not capped at the maximum.
  CurHP -= damageHP;
  if (damageHP >= 1) {
    if (KeepsLastHP()) {
      CurHP = std::max(CurHP, 1);
    } else if (CurHP <= 0) {
      OnFatalDamage(attacker, false, true, 0);
    }
  }
  TakeMana(damageMP);
  // Runs after TakeMana, so the record carries life and mana as they stand after the blow.
  if (Sector* sector = GetSector()) {
    sector->AddAttackData(attacker, EntityId, 0, 0, 0, static_cast<int32_t>(dmgType), CurHP,
                          static_cast<uint16_t>(CurMP), damageHP);
  }
  NotifyHPMP();
  return {damageHP, damageMP};
}

TakenDamage tiny_net_entity::TakeSkillDamage(int32_t damageHP, int32_t damageMP, int32_t attacker,
                                             uint32_t /*abilityIndex*/, DamageType /*dmgType*/, EAttackType atkType) {
  CheckAggro(attacker, atkType, damageHP);
  CheckAggro(attacker, atkType, damageMP);

  // Stays false for heals, for zero and for blows fully taken by a shield, which all go through
  // the capped branch below.
  bool damaged = false;
  if (IsDamageToZero()) {
    damageHP = damageMP = 0;
  } else if (IsIgnoreDamage()) {
    damageHP = std::min(damageHP, 0);
    damageMP = std::min(damageMP, 0);
  } else if (damageHP <= 0) {
  } else if (HasApplyAbilityType(TBL::ApplyAbilityType_Invincible)) {
    damageHP = 0;
  } else if (HasApplyAbilityType(TBL::ApplyAbilityType_MpShield) && CurMP >= damageHP) {
    // The blow is added to the skill's own drain and TakeMana cuts the sum: 40 life and 80 mana
    // against 100 mana become a drain of 120, of which 100 is taken.
    damageMP += std::exchange(damageHP, 0);
  } else if (HasApplyAbilityType(TBL::ApplyAbilityType_MpShield)) {
    // The skill's own drain is dropped, and the mana step reports 0 since nothing is left.
    damageHP -= CurMP;
    damageMP = CurMP;
    CurMP = 0;
    damaged = true;
  } else {
    damaged = true;
  }

  if (damaged) {
    CurHP -= damageHP;
    if (KeepsLastHP()) {
      CurHP = std::max(CurHP, 1);
    } else if (CurHP <= 0) {
      OnFatalDamage(attacker, true, true, 0);
    }
  } else {
    CurHP = std::min(GetAbility(TBL::AbilityType_Hp), CurHP - damageHP);
  }
  TakeMana(damageMP);
  NotifyHPMP();
  return {damageHP, damageMP};
}

bool tiny_net_entity::CheckEnableDamageStiffness(tiny_net_entity* /*attacker*/, bool /*isCritical*/,
                                                 EAttackType attackType) {
  // A reserved death rules out stiffness even before IsDeath turns true. A running harm delay does
  // so too, which keeps further blows from prolonging it.
  if (m_isHarmDelay || m_isSkillPlaying || m_isDieReserved || IsDeath() || m_isAlreadyDeath || IsIgnoreHarmDelay()) {
    return false;
  }
  const auto percent = [](int32_t rate) { return BattleCalculator::CheckRandom(CheckRandomType::Percent, rate, 100); };
  if (!Npc && m_IsAttacking && percent(50)) return false;
  switch (attackType) {
    case EAttackType::Magic: return percent(_aniRate.magicAniRate);
    case EAttackType::Range: return percent(_aniRate.rangeAniRate);
    case EAttackType::Near: return percent(_aniRate.nearAniRate);
  }
  return true;
}

void tiny_net_entity::ProcessDamageStiffness() {
  m_isHarmDelay = true;
  const float length = aniEventTimes.damaged.clipLength;
  m_stunTime = Now() + (length > 0 ? length : kDefaultStiffness);
}

void tiny_net_entity::CheckHarmDelay() {
  if (m_isHarmDelay && Now() > m_stunTime) m_isHarmDelay = false;
}

bool tiny_net_entity::IsIgnoreHarmDelay() {
  static constexpr std::array kinds{TBL::ApplyAbilityType_Frozen, TBL::ApplyAbilityType_Stone};
  return HasApplyAbility(kinds);
}

void tiny_net_entity::SetDieReserved(float reservedTime) {
  // The first reservation stands: a later fatal blow neither hastens nor delays the death.
  if (m_isDieReserved || m_eAnimationState == Unit2D::AnimationState::Die) return;
  m_isDieReserved = true;
  m_fDieReservedTime = Now() + reservedTime;
}

bool tiny_net_entity::IsDeath() const { return m_isDeath || (m_isDieReserved && m_fDieReservedTime < Now()); }

bool tiny_net_entity::IsDieReserved(bool checkTime) const {
  if (!m_isDieReserved) return false;
  return !checkTime || m_fDieReservedTime < Now();
}

void tiny_net_entity::ClearDieReserved() {
  m_isDieReserved = false;
  m_fDieReservedTime = 0;
  // Keeps the entity counted as dead by IsDieReservedOrDeath once the reservation is gone;
  // SetRevive takes the flag back.
  m_isAlreadyDeath = true;
}

bool tiny_net_entity::IsDieReservedOrDeath() const { return m_isDieReserved || IsDeath() || m_isAlreadyDeath; }

// The server takes what this reports for the player's own life, so only the player's entity reports: loot lying
// under a blow is no player, and its fall must not be taken for the player's.
void tiny_net_entity::NotifyHPMP() {
  if (!IsPlayer()) return;
  Send(CTS_SINGLE_HP_MP_NTFT{.HP = CurHP, .MP = CurMP});
}

void tiny_net_entity::SetDeath() {
  // Tests the flag and not IsDeath(), which is already true once a reservation has run out and
  // would stop the death from being carried out.
  if (m_isDeath) return;
  CurHP = 0;
  DeathCount += 1;
  BroadcastEntityDeath();
  m_isFindingEnemy = m_isSkillPlaying = m_IsAttacking = false;
  m_isDeath = true;
  ClearTarget(true);
  SetActivePathfind(false);
  if (TableManager::GetUnitData(EntityType)) {
    const int32_t tend = CharacterInfo::InstanceExists() ? CharacterInfo::Instance()->CharInfo.CharTend.Get() : 0;
    Sync::DieEntityBroadcast(*this, LastTargetId, tend, 0);
  }
  // With this block on, the broadcasts above have gone out, but neither the kill request nor the
  // snake tower events follow.
  if (DirectingPauses::Get().SinglePacketBlock) return;
  if (Npc) {
    Send(CTS_SINGLE_KILL_MONSTER_REQT{
        .EntityID = EntityId, .EntityType = EntityType, .Pos = FLM_NetworlUtilHelper::ToPosInt(netPosition())});
  }
  if (!parent || parent->MapMode != TBL::ModeType_SnakeTower) return;
  if (Npc) {
    Publish(SnakeTowerMonsterDied{});
  } else {
    Publish(SnakeTowerPlayerDied{});
  }
}

void tiny_net_entity::SetRevive() {
  m_isFindingEnemy = m_isDieReserved = m_isDeath = m_isAlreadyDeath = false;
  m_fDieReservedTime = 0;
  if ((parent && parent->IsBalanceTest) ||
      (parent && static_cast<int32_t>(parent->MapMode) == static_cast<int32_t>(TBL::ModeType_Prison))) {
    CurHP = GetAbility(TBL::AbilityType_Hp);
    Teleport(Pathfinder->position(), true);
  } else if (Npc) {
    CurHP = GetAbility(TBL::AbilityType_Hp);
    if (!RepawnPositions.empty()) {
      // The pick replaces StartPosition and relies on Range leaving out its upper bound, since the
      // size itself is no valid index.
      StartPosition = RepawnPositions[static_cast<size_t>(Random().Range(0, static_cast<int>(RepawnPositions.size())))];
    }
    Teleport(StartPosition, true);
    ClearBuffs();
  } else {
    CurHP = 1;
    SetActivePathfind(true);
  }
  RefreshPathfinderData(false);
  SetActivePathfind(true);
  Sync::RiviveEntityBroadcast(*this);
}

}  // namespace farland::solo
