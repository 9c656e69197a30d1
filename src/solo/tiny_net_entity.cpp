/*
 * Sets up one solo-dungeon actor from the data tables, steps it each frame and works out the state
 * it is in. Initialize loads the rows and the starting HP and MP, and starts the spawn timer;
 * EntityUpdate then runs buffs and skills before movement. Most getters split on Npc: monsters
 * answer from values kept here, while the player's come from its world unit or CharacterInfo, with
 * 0 as the usual fallback.
 */
#include "solo/tiny_net_entity.h"

#include "data/state/character_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/bullet_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "rules/classifications.h"
#include "solo/tiny_net_processor.h"
#include "world/entities/entity_manager.h"

namespace farland::solo {
namespace {

// Without the Vars table the factor is 1, so an agent can still be built.
float WalkCellFactor() {
  const auto vars = TableManager::Vars();
  return vars ? static_cast<float>(vars->Define_CharacterWalkCell) : 1.0f;
}

}  // namespace

float tiny_net_entity::Now() { return static_cast<float>(Clock::Now()); }

// Both arguments are ignored: Npc stays false until it is set from outside, which must happen
// before Initialize.
tiny_net_entity::tiny_net_entity(int32_t /*modeType*/, bool /*isNPC*/)
    : Pathfinder(std::make_unique<AIOccupied>(WalkCellFactor())) {}

tiny_net_entity::~tiny_net_entity() {
  // The agent's node is free the moment the entity is gone, not when a query next meets the stale entry.
  if (Pathfinder) Pathfinder->Dispose();
}

void tiny_net_entity::Initialize(int32_t entityType, int32_t level, int32_t size, bool npc) {
  EntityType = entityType;
  EntityLevel = level;
  EntitySize = static_cast<uint8_t>(size);
  // An item has no unit data, states, skills or abilities.
  if (Entitykind == farland::EEntityKind::Item) return;

  // A missing unit row is tolerated: these fields keep their earlier values.
  if (const auto unit = TableManager::GetUnit(EntityType)) {
    IsFirstAttack = unit->IsFirstAtk;
    IsWanderUnit = !unit->IsMoveStop;
    UnitSpeciesType = unit->SpeciesType;
    UnitType = unit->UnitType;
    RespawnTime = static_cast<int32_t>(unit->Spawn);
    TeamType = FLM_Extentions::ToTeamType(UnitType);
    // Cleared first, so a unit without an animation resource has no spawn delay.
    SpawnPrefabTime = 0;
    if (const auto resource = TableManager::GetResourceAni(unit->ResourceIndex, TBL::ItemType_None)) {
      SpawnPrefabTime = static_cast<float>(resource->SpawnPrefabTime);
    }
  }
  if (const auto data = TableManager::GetUnitData(EntityType)) {
    ReturnRange = data->ReturnRange;
    RecognitionRange = data->RecognitionRange;
    IdleMoveSpeed = data->MoveSpeed;
    if (data->Remote != 0) {
      const auto bullet = TableManager::GetBullet(data->Remote);
      RemoteSpeed = bullet ? static_cast<int32_t>(bullet->Speed) : 0;
    }
    _aniRate.Initialize(data->NearDamagedAniRate, data->RangeDamagedAniRate, data->MagicDamagedAniRate);
  }
  // Must come before SetDataFromUnitTable, which reads the player's HP and MP through MyUnit().
  if (!npc) MyUnit2D = EntityManager::MyUnit();
  SetDataFromUnitTable();
  InitializeStates();
  InitSkill();
  RefreshBuff();
  RefreshPathfinderData(true);
  OnChangedPolyIndex(0);
  // SpawnPrefabTime is in milliseconds and Now() in seconds: 1500 ends the spawn 1.5 seconds from
  // now.
  _spawnEndTime = Now() + SpawnPrefabTime * 0.001f;
}

// Branches on the Npc field, not on Initialize's argument. An NPC starts with its full table HP
// and MP; the player carries over the unit's current ones, and with no unit CurHP and CurMP stay
// untouched.
void tiny_net_entity::SetDataFromUnitTable() {
  _ability = AblilityData();
  _ability.SetDataFromUnitTable(EntityType, EntityLevel, Npc);
  if (Npc) {
    CurHP = _ability.Get(TBL::AbilityType_Hp);
    CurMP = _ability.Get(TBL::AbilityType_Mp);
  } else if (const Unit2D* unit = MyUnit()) {
    CurHP = unit->Stat.CurHP;
    CurMP = unit->Stat.CurMP;
  }
}

void tiny_net_entity::StartSpawn() { _spawnEndTime = Now() + SpawnPrefabTime * 0.001f; }

bool tiny_net_entity::IsSpawning() const { return Now() < _spawnEndTime; }

void tiny_net_entity::EntityUpdate(float elapsedTime) {
  tiny_state_entity::EntityUpdate(elapsedTime);
  UpdateBuff(elapsedTime);
  UpdateSkill(elapsedTime);
  // A harm delay holds the agent still for this step, though buffs and skills above have already
  // run.
  if (m_isHarmDelay) {
    CheckHarmDelay();
    return;
  }
  if (IsMovableState && IsBuffMovable) {
    Pathfinder->UpdateLogic(elapsedTime);
    // Checked again because the delay may have begun during the agent's update.
    if (m_isHarmDelay) CheckHarmDelay();
  }
}

void tiny_net_entity::Exit() {
  BroadcastEntityDeath();
  // A search still queued would answer an entity that is gone.
  if (parent && m_isFindingEnemy) parent->UnregisterFindEnemy(this);
  m_isFindingEnemy = false;
}

// Compares pointers, so an id since given to another entity also counts as removed. Without a
// parent the answer is false.
bool tiny_net_entity::IsRemoved() const { return parent && parent->GetEntity(EntityId) != this; }

// The first match wins, so the order is the priority: an attacker who is stunned reports Stun.
// Each call also overwrites m_ePrevState.
NetServerState tiny_net_entity::GetCurrentState() {
  NetServerState state = NetServerState::Idle;
  // A reserved death counts only once its time has passed.
  if (IsDeath() || (m_isDieReserved && m_fDieReservedTime < Now())) {
    state = NetServerState::Death;
  } else if (m_stunTime > Now()) {
    state = NetServerState::Stun;
  } else if (!IsExistDebuff_Weight_Lv2() && m_IsAttacking && IsEnableToAction(nullptr)) {
    state = NetServerState::Attack;
  } else if (m_isSkillPlaying && IsSkillUsable()) {
    state = NetServerState::Skill;
  } else if (Pathfinder && Pathfinder->GetState() == AIOccupied::State::Moving && Pathfinder->speed() > 0) {
    state = NetServerState::Move;
  } else if (Pathfinder && Pathfinder->GetState() == AIOccupied::State::Waiting) {
    state = NetServerState::Waiting;
  }
  m_ePrevState = state;
  return state;
}

// A null target, or an NPC asking, skips the three target checks; death and attack-banning effects
// still refuse.
bool tiny_net_entity::IsEnableToAction(tiny_net_entity* atkTarget) {
  const bool targetAllowed =
      !atkTarget || Npc || (IsEnableToPvP(atkTarget) && IsEnableToTownNpcAtk(atkTarget) && IsGuardAtk(atkTarget));
  return targetAllowed && !IsDeath() && !HasApplyAbility(FLM_Extentions::banAttackableAbilities);
}

void tiny_net_entity::ProcessReadyToChangeState() {
  if (const auto state = CurrentState()) state->SetNext();
}

int32_t tiny_net_entity::GetWeaponIndex() const {
  const Unit2D* unit = Npc ? nullptr : MyUnit();
  return unit ? unit->WeaponIndex : 0;
}

int32_t tiny_net_entity::GetWeaponRange() const {
  const Unit2D* unit = Npc ? nullptr : MyUnit();
  return unit ? unit->WeaponRange : 0;
}

int32_t tiny_net_entity::GetPetIndex() const {
  if (Npc) return PetIndex;
  const Unit2D* unit = MyUnit();
  return unit ? unit->PetIndex : 0;
}

// Without the Vars table every unit counts as a near attacker.
bool tiny_net_entity::IsRangeAttackUnit() {
  const auto vars = TableManager::Vars();
  return vars && GetFindAttackRange(false) >= vars->AtkRang_DefenceVariable;
}

EAttackType tiny_net_entity::GetNormalAttackType() {
  return IsRangeAttackUnit() ? EAttackType::Range : EAttackType::Near;
}

// Index 0 means a normal attack, where a polymorphed player uses the buff's bullet speed. Any
// other index takes the speed from its ability row, or 0 if there is no such row.
int32_t tiny_net_entity::GetBulletSpeed(uint32_t abilityIndex) const {
  if (abilityIndex != 0) {
    const auto ability = TableManager::GetApplyAbility(abilityIndex);
    return ability ? TableManager::GetRemoteSpeed(ability->Remote) : 0;
  }
  const Unit2D* unit = Npc ? nullptr : MyUnit();
  const bool polymorphed = unit && unit->PolyUnitIndex >= 1;
  return polymorphed ? _BuffBulletSpeed : RemoteSpeed;
}

void tiny_net_entity::DidLevelUp() {
  if (const Unit2D* unit = MyUnit()) {
    CurHP = unit->Stat.CurHP;
    CurMP = unit->Stat.CurMP;
  }
}

// The player's _ability is filled too, but is not read here.
int32_t tiny_net_entity::GetAbility(TBL::AbilityType abilityType) const {
  if (Npc) return _ability.Get(abilityType) + _abilityForBuff.Get(abilityType);
  return CharacterInfo::InstanceExists() ? CharacterInfo::Instance()->GetAbility(abilityType) : 0;
}

}  // namespace farland::solo
