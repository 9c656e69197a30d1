/*
 * Chooses whom an entity fights. A monster keeps weighted sums of damage by attacker in _aggroList
 * and changes target when another attacker clearly outranks the present one; without a target,
 * FindEnemy has the parent search. Targets are set and dropped through SetTargetEntity and
 * ClearTarget, which keep the look lists in step and send the player's selection out. Two lists
 * with expiry times hold entities to be left alone for a while, and deathNotifyList says who hears
 * of this entity's death.
 */
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "protocol/messages/targeting.h"
#include "solo/deliver.h"
#include "solo/state_attack.h"
#include "solo/state_idle.h"
#include "solo/state_skill_seek.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "support/numeric.h"

namespace farland::solo {
namespace {

// How long an entity that may not become the target, or that seeking gave up on, stays listed.
constexpr float kAggroExceptSeconds = 10;
constexpr float kSeekExceptSeconds = 2;
// The time between two sweeps, so an entry can stay for about 12 seconds: its own 10 and the wait
// for the next sweep.
constexpr float kAggroExceptCheckSeconds = 2;

uint32_t AggroPercent(EAttackType atkType) {
  const auto vars = TableManager::Vars();
  if (!vars) return 0;
  switch (atkType) {
    case EAttackType::Near: return vars->Aggro_NearAttackDamage;
    case EAttackType::Range: return vars->Aggro_RangeAttackDamage;
    default: return vars->Aggro_MagicAttackDamage;
  }
}

// The weighted amount, worked out in single precision as the server does.
int64_t Weighted(uint32_t percent, int64_t amount) {
  return TruncateToInt<int64_t>(static_cast<float>(percent) * 0.01f * static_cast<float>(amount));
}

}  // namespace

void tiny_net_entity::SetTargetEntity(tiny_net_entity* kTarget, bool processStateChange) {
  if (!kTarget || kTarget == this || !CheckEnableTarget(kTarget) || _aggroExceptList.contains(kTarget->EntityId)) {
    return;
  }
  if (tiny_net_entity* current = Target()) {
    if (current->EntityId == kTarget->EntityId) return;
    // The old target drops this entity from its look list before target is overwritten, or the
    // entry would stay behind.
    current->RemoveLookList(EntityId);
  }
  target = kTarget;
  if (!IsRangeAttackUnit()) kTarget->AddLookList(EntityId);
  RegisterDeathNotify(kTarget->EntityId);
  if (processStateChange) ProcessReadyToChangeState();
  if (!Npc) Deliver(STC_SELECT_TARGET_NTFT{.EntityId = kTarget->EntityId});
}

void tiny_net_entity::ClearTargetIfSame(tiny_net_entity* entity) {
  if (!entity || entity == this || entity != Target()) return;
  RemoveAggroTarget(entity->EntityId);
  if (!IsDeath()) ProcessReadyToChangeState();
}

void tiny_net_entity::ClearTargetIfRemoved(const tiny_net_entity* removed) {
  // A swing in flight may keep the removed entity in memory for a while; it is nobody's target meanwhile.
  if (removed && Target() == removed) ClearTarget(true);
}

void tiny_net_entity::ClearTarget(bool notifyClear) {
  if (tiny_net_entity* current = Target()) current->RemoveLookList(EntityId);
  target = nullptr;
  if (parent) parent->UnregisterFindEnemy(this);
  m_isFindingEnemy = false;
  // The whole ranking goes with the target, so the next blow counts as a first one again in
  // CheckAggro.
  _aggroList.clear();
  if (!Npc && notifyClear) Deliver(STC_SELECT_TARGET_NTFT{.EntityId = 0});
}

// Whoever strikes while the list is empty gets a bonus, and a rival must exceed the target's sum
// by a set rank. With a weight of 100 percent, a first bonus of 50 and a change rank of 120, a
// first blow of 200 counts as 300, and a second attacker takes over above 360.
void tiny_net_entity::CheckAggro(int32_t entity_id, EAttackType atkType, int32_t amount) {
  if (amount < 1 || !Npc) return;
  const int64_t add = Weighted(AggroPercent(atkType), amount);
  if (const auto entry = _aggroList.find(entity_id); entry != _aggroList.end()) {
    entry->second += add;
  } else if (!_aggroList.empty()) {
    _aggroList.try_emplace(entity_id, add);
  } else {
    const auto vars = TableManager::Vars();
    _aggroList.try_emplace(entity_id, add + Weighted(vars ? vars->Aggro_FirstAttackDamage : 0, add));
  }
  if (_aggroList.size() < 2) return;

  if (const tiny_net_entity* current = Target()) {
    const auto held = _aggroList.find(current->EntityId);
    // A target that has dealt no counted damage, such as one found by FindEnemy, is not in the
    // list and is kept.
    if (held == _aggroList.end()) return;
    const auto vars = TableManager::Vars();
    const int64_t bar = Weighted(vars ? vars->Aggro_ChangeRank : 0, held->second);
    if (bar >= _aggroList.at(entity_id)) return;
  }
  if (parent) SetTargetEntity(parent->GetEntity(entity_id), true);
}

void tiny_net_entity::RemoveAggroTarget(int32_t entity_id) {
  if (!Npc) return;
  if (const auto entry = _aggroList.find(entity_id); entry != _aggroList.end()) _aggroList.erase(entry);
  tiny_net_entity* best = nullptr;
  int64_t bestValue = 0;
  for (const auto& [id, value] : _aggroList) {
    // A later entry with an equal value replaces an earlier one.
    if (value < bestValue) continue;
    if (tiny_net_entity* entity = parent ? parent->GetEntity(id) : nullptr) {
      best = entity;
      bestValue = value;
    }
  }
  if (best && best->EntityId >= 1) SetTargetEntity(best, true);
}

bool tiny_net_entity::CheckNextAggroTarget() {
  if (!Npc || !parent) return false;
  tiny_net_entity* best = nullptr;
  int64_t bestValue = 0;
  for (const auto& [id, value] : _aggroList) {
    // Entities on the except list are passed over here, as SetTargetEntity would refuse them.
    if (value < bestValue || _aggroExceptList.contains(id)) continue;
    if (tiny_net_entity* entity = parent->GetEntity(id)) {
      best = entity;
      bestValue = value;
    }
  }
  if (!best || best->EntityId < 1 || best == Target()) return false;
  SetTargetEntity(best, true);
  return true;
}

void tiny_net_entity::AddToAggroExceptList(int32_t entity_id) {
  if (!Npc) return;
  // An id already listed keeps its first expiry, so repeated calls do not prolong the exclusion.
  _aggroExceptList.try_emplace(entity_id, Now() + kAggroExceptSeconds);
}

void tiny_net_entity::CheckRemoveAggroExceptList() {
  if (!Npc || Now() < _prevCheckedAggroTime) return;
  _prevCheckedAggroTime = Now() + kAggroExceptCheckSeconds;
  // Ids are gathered first and erased afterwards, since erasing inside the loop would invalidate
  // its iterator.
  _aggroRemoveList.clear();
  for (const auto& [id, expiry] : _aggroExceptList) {
    if (expiry < Now()) _aggroRemoveList.push_back(id);
  }
  for (const int32_t id : _aggroRemoveList) _aggroExceptList.erase(_aggroExceptList.find(id));
}

void tiny_net_entity::AddToSeekExceptList(tiny_net_entity* other) {
  if (!other || other == this) return;
  _seekExceptList.try_emplace(other->EntityId, Now() + kSeekExceptSeconds);
}

void tiny_net_entity::CheckSeekExceptList() {
  for (auto entry = _seekExceptList.begin(); entry != _seekExceptList.end(); ++entry) {
    if (entry->second < Now()) {
      _seekExceptList.erase(entry);
      // Leaves at once because the iterator is no longer valid; further expired entries wait for
      // later calls.
      return;
    }
  }
}

void tiny_net_entity::AddLookList(int32_t entityID) {
  if (entityID != EntityId) _lookList.try_emplace(entityID, true);
}

void tiny_net_entity::RegisterDeathNotify(int32_t key) {
  if (std::find(deathNotifyList.begin(), deathNotifyList.end(), key) == deathNotifyList.end()) {
    deathNotifyList.push_back(key);
  }
}

void tiny_net_entity::UnregisterDeathNotify(int32_t key) { std::erase(deathNotifyList, key); }

void tiny_net_entity::BroadcastEntityDeath() {
  if (!parent) return;
  // A reaction may register or drop entries, so the length is read again at each step.
  for (size_t index = 0; index < deathNotifyList.size(); ++index) {
    if (tiny_net_entity* entity = parent->GetEntity(deathNotifyList[index])) entity->OnTargetDeath(EntityId);
  }
  // Emptied so that a death after a revival does not call on the same entities again.
  deathNotifyList.clear();
}

void tiny_net_entity::OnTargetDeath(int32_t entityId) {
  tiny_net_entity* current = Target();
  if (!current || IsDeath() || current->EntityId != entityId) return;
  // An attacking entity moves on to its next state, a running skill is left to finish, and
  // anything else stops and idles.
  if (IsCurrentState<state_attack>()) {
    ProcessReadyToChangeState();
  } else if (!IsSkillState()) {
    if (Pathfinder->isActivated()) Pathfinder->Stop();
    if (IsCurrentState<state_skill_seek>()) _useSkillInfo.Clear();
    ChangeState<state_idle>();
  }
  // Comes last, because picking the next target may change the state again.
  RemoveAggroTarget(current->EntityId);
}

void tiny_net_entity::OnFoundEnemy(tiny_net_entity* kTarget) {
  // Lowered even when SetTargetEntity then refuses the find, so FindEnemy can ask again.
  m_isFindingEnemy = false;
  SetTargetEntity(kTarget, true);
}

void tiny_net_entity::FindEnemy() {
  // One search at a time: the flag stays up until OnFoundEnemy, ClearTarget, SetDeath or SetRevive
  // lowers it.
  if (m_isFindingEnemy || Target() || !parent) return;
  m_isFindingEnemy = true;
  parent->RegisterFindEnemy(this, RecognitionRange, false, [this](tiny_net_entity* found) { OnFoundEnemy(found); });
}

}  // namespace farland::solo
