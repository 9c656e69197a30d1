/*
 * Runs one buff on an entity from a pooled record. Capture fills the record, UpdateBuff counts it
 * down, and RemoveBuff ends the buff and returns the record. In between it adds to the owner's
 * abilities, and the ProcessBuffAction methods fire its linked abilities through Trigger and
 * ProcessInvoke. A firing can end the very buff that is running, so these methods note _life first
 * and ask IsSameLife before they touch the record again.
 */
#include "solo/tiny_buff.h"

#include <algorithm>

#include "data/state/character_factors.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "foundation/debug.h"
#include "protocol/messages/stat_records.h"
#include "protocol/messages/unit_state.h"
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "solo/deliver.h"
#include "solo/sync.h"
#include "solo/tiny_net_entity.h"
#include "support/numeric.h"

namespace farland::solo {

using namespace TBL;

void tiny_buff::Capture(int32_t buffIndex, int32_t buffTime, tiny_net_entity* kGiver, tiny_net_entity* kOwner,
                        AbilityRow abilityData) {
  // Each use of the record gets a new number, by which code that noted the old one can tell that
  // its buff is gone.
  ++_life;
  ApplyAbilityIndex = buffIndex;
  // Kept so that OnBuffDeactivated can restore it; a MaintainTick changed during this use then
  // does not reach the next one.
  m_OriginMaintainTick = MaintainTick;
  _giver = kGiver;
  // The id is stored apart from the reference, so it can still be passed on after the giver has
  // left. Without a giver the owner counts as one.
  GiverEntityID = kGiver ? kGiver->EntityId : kOwner ? kOwner->EntityId : 0;
  _owner = kOwner;
  RemainTick = buffTime;
  buffData = abilityData;
  childBuffList.clear();
  RemainCount = 0;
  OverlapCount = 0;
}

tiny_net_entity* tiny_buff::Giver() const { return _giver ? _giver.Get() : nullptr; }
tiny_net_entity* tiny_buff::Owner() const { return _owner ? _owner.Get() : nullptr; }

TBL::BuffGroup tiny_buff::Group() const { return buffData->BuffGroup; }

// Renews time and charges but leaves stacks, child buffs and the tick countdown alone. Without an
// owner or a row the charges stay as they were.
void tiny_buff::Reset(int32_t remainTick) {
  RemainTick = remainTick;
  if (const AbilityRow row = TableManager::GetApplyAbility(ApplyAbilityIndex); row && Owner()) {
    RemainCount = Owner()->CalculateAbilityLifeCount(row);
  }
}

void tiny_buff::UpdateBuff() {
  const uint32_t life = _life;
  // Counts down to a firing and then reloads from the row: with a TickTime of 3 the third update
  // fires. At 0 the buff does not tick.
  if (TickTime >= 1 && --TickTime == 0) {
    tiny_net_entity* owner = Owner();
    // Once the giver has gone, the owner stands in as controller.
    ProcessBuffAction_Tick(Giver() ? Giver() : owner, owner);
    // A firing that ended the buff leaves nothing more to count.
    if (!IsSameLife(life)) return;
    TickTime = buffData->TickTime;
  }
  // A passive without time left stays, since the countdown below would remove it. One that starts
  // with 5 does run out, on the fifth update.
  if (RemainTick <= 0 && FLM_Extentions::IsPassive(buffData->BuffType)) return;
  if (--RemainTick <= 0) RemoveBuff(EBuffRemoveType::Immediately);
}

int32_t tiny_buff::GetAbility(TBL::AbilityType abilityType) const {
  if (!isBuffActivated) return 0;
  // Limits the stacks to the row's maximum: with a MaxOverLap of 3, a count of 0 becomes 1 and 5
  // becomes 3. The child buffs are valued with the same number.
  int32_t stacks = OverlapCount;
  if (stacks < 1) {
    stacks = 1;
  } else if (stacks > buffData->MaxOverLap) {
    stacks = buffData->MaxOverLap;
  }
  int32_t value = GetAbilityValue(buffData, abilityType, stacks);
  for (const ChildBuffData& child : childBuffList) value += GetAbilityValue(child.abilityData, abilityType, stacks);
  return value;
}

int32_t tiny_buff::GetAbilityValue(AbilityRow kAbility, TBL::AbilityType abilityType, int32_t overlapCount) const {
  if (!kAbility || kAbility->AbilityType != abilityType) return 0;
  int32_t value = kAbility->AbilityValue * std::max(overlapCount, 1);
  if (kAbility->CharFactorType != CharFactorType_None) {
    value += AddCharacterFactorType(abilityType, kAbility->CharFactorType, kAbility->CharFactorPer, overlapCount);
  }
  // The extra values below strengthen an existing effect; a row that comes to zero gains nothing
  // from them.
  if (value == 0) return 0;
  tiny_net_entity* owner = Owner();
  // Each listed buff that the owner has adds AddValue once, whatever the stacks: a value of 10 at
  // 3 stacks is 30, and two such buffs with an AddValue of 5 make it 40.
  for (const uint32_t index : kAbility->AddValueAbilityIndex) {
    if (index != 0 && owner && owner->IsExistBuff(index)) value += kAbility->AddValue;
  }
  return value;
}

int32_t tiny_buff::AddCharacterFactorType(TBL::AbilityType abilityType, TBL::CharFactorType factorType,
                                          int32_t factorPer, int32_t overlapCount) const {
  tiny_net_entity* owner = Owner();
  if (!owner || !FLM_Extentions::IsAssociageFactor(abilityType, factorType)) return 0;
  // A share of one of the owner's abilities: a factorPer of 500 with no added factor is 0.5, two
  // stacks make it 1, and an ability of 350 then gives 3.5, cut to 3.
  float share = static_cast<float>(factorPer + owner->GetBuffAddFactor(buffData->Index)) * 0.001f;
  share *= static_cast<float>(overlapCount);
  share *= static_cast<float>(owner->GetAbility(FLM_Extentions::ConvertAssociateAbility(factorType)));
  share *= 0.01f;
  return TruncateToInt(share);
}

// Fires the child buffs before the buff's own row. True means that the own row has just spent the
// last charge; the buff is not removed here.
bool tiny_buff::Trigger(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity, TBL::ApplyAbilityType kind) {
  if (!isBuffActivated) return false;
  const uint32_t life = _life;
  // Goes by index from the back, because a firing can shorten the list and leave an iterator
  // dangling.
  for (size_t i = childBuffList.size(); i-- > 0;) {
    // A child's firing may have ended the buff and emptied the list.
    if (!IsSameLife(life) || i >= childBuffList.size()) return false;
    ProcessInvoke(kBuffController, targetEntity, childBuffList[i].abilityData, kind);
  }
  if (!IsSameLife(life)) return false;
  return ProcessInvoke(kBuffController, targetEntity, buffData, kind);
}

bool tiny_buff::ProcessBuffAction_Tick(tiny_net_entity* c, tiny_net_entity* t) {
  // None acts as a wildcard: ProcessInvoke skips its type test for it, so a tick fires whichever
  // rows have a link.
  return Trigger(c, t, ApplyAbilityType_None);
}
// From here on the wrappers differ in the kind they pass, which must equal the ApplyAbilityType of
// a row for that row to fire.
bool tiny_buff::ProcessBuffAction_Attack(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokAttack);
}
bool tiny_buff::ProcessBuffAction_AttackTarget(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokAttack_Target);
}
bool tiny_buff::ProcessBuffAction_Damaged(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokDamaged);
}
bool tiny_buff::ProcessBuffAction_DamagedTarget(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokDamaged_Target);
}
bool tiny_buff::ProcessBuffAction_Evaded(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokEvade);
}
bool tiny_buff::ProcessBuffAction_EvadedTarget(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokEvade_Target);
}
bool tiny_buff::ProcessBuffAction_UseSkill(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokSkill);
}
bool tiny_buff::ProcessBuffAction_UseSkillTarget(tiny_net_entity* c, tiny_net_entity* t) {
  return Trigger(c, t, ApplyAbilityType_InvokSkill_Target);
}

bool tiny_buff::ProcessInvoke(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity, AbilityRow kAbility,
                              TBL::ApplyAbilityType type) {
  if (!kAbility) return false;
  if (type != ApplyAbilityType_None && kAbility->ApplyAbilityType != type) return false;
  // A row without a link has nothing to fire; only a link to a missing row is an error.
  if (kAbility->InvokeAbilityIndex == 0) return false;
  const AbilityRow linked = TableManager::GetApplyAbility(kAbility->InvokeAbilityIndex);
  if (!linked) {
    DEBUG_ERROR("InvokeAbility 실패(어빌리티 존재하지 않음) : {0}", kAbility->InvokeAbilityIndex);
    return false;
  }
  tiny_net_entity* owner = Owner();
  // The owner has the last word before the firing, and a refusal costs no charge.
  if (!owner || !owner->IsEnableToInvokeAbility(kAbility, targetEntity, ExecuteType::Invoke)) return false;
  // Noted before ExecuteAbility, as the record may hold another buff when that returns.
  const uint32_t life = _life;
  owner->ExecuteAbility(GiverEntityID, kBuffController, linked, targetEntity, ExecuteType::Invoke);
  // The linked ability may have removed this very buff; it is gone, and must not be reported spent again.
  if (!IsSameLife(life)) return false;
  // A buff without charges fires without being used up. With 2 charges the first firing leaves 1
  // and returns false, the second leaves 0 and returns true.
  if (RemainCount < 1) return false;
  --RemainCount;
  NotifyBuffRefreshRemainCount();
  return RemainCount == 0;
}

bool tiny_buff::ProcessReduceBuffLifeCountBuff(TBL::LifeCntType type) {
  if (!FLM_Extentions::IsNeedToReduceLifeCount(type, buffData)) return false;
  // Unlike in ProcessInvoke, having no charges counts as spent here, so one matching event is
  // enough to report the buff as finished.
  if (RemainCount < 1) return true;
  --RemainCount;
  NotifyBuffRefreshRemainCount();
  return RemainCount == 0;
}

bool tiny_buff::ProcessMagicCounter() {
  if (!HasApplyAbilityType(ApplyAbilityType_CounterMagic)) return false;
  if (RemainCount >= 1) {
    --RemainCount;
    NotifyBuffRefreshRemainCount();
  }
  // With 2 charges the first counter leaves 1 and the second ends the buff; a buff that had none
  // ends at its first counter. The answer is true in each case, since the spell was met.
  if (RemainCount == 0) RemoveBuff(EBuffRemoveType::Immediately);
  return true;
}

void tiny_buff::NotifyBuffRefreshRemainCount() {
  const tiny_net_entity* owner = Owner();
  // A count of 0 is not sent from here, as RemoveBuff announces the end of a buff itself. NPC
  // owners are left out.
  if (RemainCount < 1 || !owner || owner->Npc) return;
  FarlandProtocol::STC_BUFF_BRCT message;
  message.EntityId = owner->EntityId;
  message.BuffData = MakeBattleBuffInfo();
  Deliver(message);
}

FarlandProtocol::BattleBuffInfoT tiny_buff::MakeBattleBuffInfo() const {
  FarlandProtocol::BattleBuffInfoT info;
  info.BuffIndex = ApplyAbilityIndex;
  info.BuffTime = RemainTick;
  info.ChildBuffInfo = ConvertToChildBuffInfo();
  // An unstacked buff may hold 0 but is shown as one layer, the same as in Sync.
  info.OverlapCount = static_cast<uint8_t>(std::max(1, OverlapCount));
  info.LifeCount = static_cast<uint8_t>(RemainCount);
  return info;
}

int32_t tiny_buff::ConvertToChildBuffInfo() const { return FLM_ChildBuffConverter::ConvertToInt(childBuffList); }

void tiny_buff::AttachChildBuff(AbilityRow abilityData) {
  if (!abilityData) return;
  // A row is attached once, by its Index, so applying it again does not double its effect.
  const bool attached = std::any_of(childBuffList.begin(), childBuffList.end(), [&](const ChildBuffData& child) {
    return child.abilityData->Index == abilityData->Index;
  });
  if (!attached) childBuffList.emplace_back(*abilityData);
}

bool tiny_buff::HasApplyAbility(std::span<const TBL::ApplyAbilityType> abilities) const {
  // An empty list matches nothing and gives false.
  return std::any_of(abilities.begin(), abilities.end(),
                     [&](TBL::ApplyAbilityType type) { return HasApplyAbilityType(type); });
}

bool tiny_buff::HasApplyAbilityType(TBL::ApplyAbilityType type) const {
  if (buffData && buffData->ApplyAbilityType == type) return true;
  return std::any_of(childBuffList.begin(), childBuffList.end(),
                     [&](const ChildBuffData& child) { return child.abilityData->ApplyAbilityType == type; });
}

bool tiny_buff::HasAbilityIndex(uint32_t index) const {
  if (!buffData) return false;
  if (buffData->Index == index) return true;
  return std::any_of(childBuffList.begin(), childBuffList.end(),
                     [&](const ChildBuffData& child) { return child.abilityData->Index == index; });
}

int32_t tiny_buff::AddValueAbilityIndex(uint32_t abilityIndex) const {
  if (!isBuffActivated || !buffData) return 0;
  // Index 0 marks an empty slot, so asking for 0 finds nothing. With an AddValue of 5, a list that
  // names the index twice lends 10.
  const auto lent = [&](const std::vector<uint32_t>& indexes) {
    return buffData->AddValue * static_cast<int32_t>(std::count_if(indexes.begin(), indexes.end(), [&](uint32_t index) {
             return index != 0 && index == abilityIndex;
           }));
  };
  int32_t value = lent(buffData->AddValueAbilityIndex);
  for (const ChildBuffData& child : childBuffList) value += lent(child.abilityData->AddValueAbilityIndex);
  return value;
}

void tiny_buff::DoCheckBuffGroup(int32_t ignoreIndex, TBL::BuffGroup group) {
  if (Group() != group) return;
  // A negative ignoreIndex spares no buff; the sign is tested first because the cast would turn it
  // into a large index.
  if (ignoreIndex >= 0 && buffData->Index == static_cast<uint32_t>(ignoreIndex)) return;
  RemoveBuff(EBuffRemoveType::Immediately);
}

bool tiny_buff::IsRemovable() const {
  // A negative LifeTime rules removal out, while 0 does not.
  return buffData->IsClean && buffData->BuffType != BuffType_DeBuff_Penalty && buffData->LifeTime >= 0;
}

void tiny_buff::RemoveBuff(EBuffRemoveType /*eRemoveType*/) {
  // Taken first, as the calls below need the owner after the record has been returned.
  tiny_net_entity* owner = Owner();
  // What the removal announces, read before the record goes back to the pool.
  const int32_t index = ApplyAbilityIndex;
  const int32_t overlapCount = OverlapCount;
  const int32_t remainCount = RemainCount;
  const bool notify = buffData && buffData->IsClientNTF;
  OnBuffDeactivated();
  if (!owner) return;
  // Follows the deactivation, so that the refresh works with what is left on the owner.
  owner->RefreshBuff();
  // A time of 0 with no child buffs tells the receiver that the buff is over.
  Sync::BattleBuffBroadcast(*owner, index, 0, FLM_ChildBuffConverter::ConvertToInt({}), overlapCount, remainCount,
                            notify);
  owner->RefreshPathfinderData(false);
}

void tiny_buff::OnBuffDeactivated() {
  if (tiny_net_entity* owner = Owner()) {
    // The owner's poly and pet marks are set by group and have to be undone with the buff that
    // carries them.
    if (Group() == BuffGroup_Poly) {
      owner->PolyIndex = 0;
      owner->OnChangedPolyIndex(0);
    } else if (Group() == BuffGroup_Pet) {
      owner->PetIndex = 0;
    }
    if (buffData->ApplyAbilityType == ApplyAbilityType_GuardCognition) owner->IsRecognizeGuard = false;
    // Called while time, giver and child buffs are still in place, which is why the resets come
    // after it.
    owner->OnBuffRemoved(this);
  }
  RemainTick = 0;
  _giver = nullptr;
  MaintainTick = m_OriginMaintainTick;
  childBuffList.clear();
  // Must stay last: once in the pool the record can be handed out again, and a later write would
  // land in another buff.
  Free();
}

void tiny_buff::Free() { ReturnToPool(); }

tiny_buff* tiny_buff_builder::Allocate(int32_t buffIndex, int32_t buffTime, tiny_net_entity* kGiver,
                                       tiny_net_entity* kOwner) {
  const tiny_buff::AbilityRow row = TableManager::GetApplyAbility(buffIndex);
  // Tested before a record is taken, so an unknown index uses none up. The caller gets null and
  // has to check for it.
  if (!row) return nullptr;
  tiny_buff* buff = _factory.Allocate();
  // A record from the pool may still hold values of its former buff, so it is filled before it is
  // given out.
  buff->Capture(buffIndex, buffTime, kGiver, kOwner, row);
  return buff;
}

}  // namespace farland::solo
