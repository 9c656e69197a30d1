// The buffs that a solo entity holds: adding, stacking, removal, the once-a-second pass, the reactions to combat
// events and the execution of the abilities that buffs and skills invoke.
#include <algorithm>

#include "data/state/item_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/debug.h"
#include "net/client/request.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/stat_records.h"
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "solo/battle_calculator.h"
#include "solo/sync.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

using namespace TBL;

namespace {

bool Contains(const std::vector<uint32_t>& indexes, uint32_t index) {
  return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// Marks an ability as part of a running chain for as long as it lives, together with whatever the chain adds after it.
class ChainLink {
 public:
  // _Depth is taken before the push, so the destructor drops this entry and everything pushed
  // after it: with two indexes in the chain, _Depth is 2, the push makes three, and resize goes
  // back to two on every way out of the scope.
  ChainLink(std::vector<uint32_t>& chain, uint32_t index) : _Chain(chain), _Depth(chain.size()) {
    _Chain.push_back(index);
  }
  ~ChainLink() { _Chain.resize(_Depth); }
  // A copy would cut the chain a second time when it is destroyed, so copying is ruled out.
  ChainLink(const ChainLink&) = delete;
  ChainLink& operator=(const ChainLink&) = delete;

 private:
  // Held by reference: the vector has to outlive the link.
  std::vector<uint32_t>& _Chain;
  size_t _Depth;
};

}  // namespace

// Walks from the last buff to the first, so a step that removes the visited buff shifts only those
// already seen, and one appended behind it is not visited in that pass.
template <class Step>
void tiny_net_entity::ForEachBuffBackwards(Step step) {
  for (size_t i = buffList.size(); i-- > 0;) {
    // A step may have taken more than one buff out of the list.
    if (i >= buffList.size()) continue;
    step(buffList[i]);
  }
}

// Adds or renews the buff of a root ability, or attaches a child row to the root already held. A
// null kGiver makes this entity the giver for the time and count sums, while the new buff is still
// handed the null. The result is the held buff for a root ability; a child row gives nullptr even
// when it was attached.
tiny_buff* tiny_net_entity::AddBuff(int32_t buffIndex, tiny_net_entity* kGiver, int32_t remainTick,
                                    bool processInvoke) {
  tiny_net_entity* giver = kGiver ? kGiver : this;
  const AbilityRow row = TableManager::GetApplyAbility(buffIndex);
  if (!row) return nullptr;
  const bool isRoot = FLM_Extentions::IsRootAbility(row);
  // With processInvoke set, only root abilities get in. InvokeChildBuffs attaches the child rows
  // that belong to its own root directly.
  if (processInvoke && !isRoot) return nullptr;

  const auto heldOwnType = [&](auto isKind) {
    return std::any_of(buffList.begin(), buffList.end(),
                       [&](const tiny_buff* held) { return isKind(held->buffData->ApplyAbilityType); });
  };
  // Immunity is tested before the group check, so a refused ability does not push out a buff that
  // is already held.
  if (FLM_Extentions::IsDebuff(row->BuffType) && heldOwnType(FLM_Extentions::IsDebuffInvincible)) return nullptr;
  if (FLM_Extentions::IsBuff(row->BuffType) && heldOwnType(FLM_Extentions::IsBuffInvincible)) return nullptr;

  // A time of -1 passes through untouched. Adding the giver's extensions to it would turn it into
  // an ordinary, finite time.
  const int32_t time = remainTick == -1 ? -1 : giver->CalculateAbilityLifeTime(row, remainTick);
  tiny_buff* buff = nullptr;
  bool changed = false;
  if (isRoot) {
    // The newest buff of a group wins, whatever the strength of the others.
    if (row->BuffGroup != BuffGroup{}) DoCheckBuffGroup(buffIndex, row->BuffGroup);
    // Looked up only after the group check, which may have taken buffs out of the list.
    buff = GetBuffByIndex(static_cast<uint32_t>(buffIndex));
    if (!buff) {
      if (!tiny_buff_builder::InstanceExists()) return nullptr;
      buff = tiny_buff_builder::GETINSTANCE()->Allocate(buffIndex, time, kGiver, this);
      if (!buff) return nullptr;
      buff->RemainCount = giver->CalculateAbilityLifeCount(row);
      buff->TickTime = row->TickTime;
      // A new buff starts with one stack, or with none when MaxOverLap is 0.
      buff->OverlapCount = std::clamp(1, 0, static_cast<int32_t>(row->MaxOverLap));
      buff->isBuffActivated = true;
      buffList.push_back(buff);
      changed = true;
    } else if (row->MaxOverLap != 0) {
      // Adding it again renews time and count and gains a stack up to the limit: with MaxOverLap 3
      // the stacks go 1, 2, 3, 3. The old values are kept to see whether anything differs; at full
      // stacks with the same time and count, nothing is announced.
      const int32_t oldTime = buff->RemainTick, oldStacks = buff->OverlapCount, oldCount = buff->RemainCount;
      buff->RemainTick = time;
      buff->OverlapCount = std::clamp(oldStacks + 1, 0, static_cast<int32_t>(row->MaxOverLap));
      buff->RemainCount = giver->CalculateAbilityLifeCount(row);
      changed = buff->RemainTick != oldTime || buff->OverlapCount != oldStacks || buff->RemainCount != oldCount;
    } else {
      buff->Reset(time);
      changed = true;
    }
    if (row->PolyIndex != 0) {
      PolyIndex = static_cast<int32_t>(row->PolyIndex);
      OnChangedPolyIndex(PolyIndex);
    } else if (row->PetIndex != 0) {
      // The pet is looked at only when the row names no poly.
      PetIndex = static_cast<int32_t>(row->PetIndex);
    }
    if (row->ApplyAbilityType == ApplyAbilityType_GuardCognition) IsRecognizeGuard = true;
    if (processInvoke) {
      // Taken before the chain runs, so that IsSameLife can tell afterwards whether the pointer
      // still stands for the same buff.
      const uint32_t life = buff->Life();
      InvokeChildBuffs(buff, row);
      // The chain may have replaced this very buff by another of its group.
      if (!buff->IsSameLife(life)) buff = nullptr;
    }
  } else if (tiny_buff* root = GetBuffByIndex(row->RootAbilityIndex)) {
    // A child row needs its root to be held already; without it nothing is attached.
    root->AttachChildBuff(row);
  }

  // Done after the chain, so the totals are summed from the buff as the chain left it.
  RefreshBuff();
  RefreshPathfinderData(false);
  CheckMovable();

  // Child rows, replaced buffs and renewals without a difference end here and send nothing.
  if (!isRoot || !buff || !changed) return isRoot ? buff : nullptr;
  Sync::BattleBuffBroadcast(*this, static_cast<int32_t>(row->Index), buff->RemainTick, buff->ConvertToChildBuffInfo(),
                            buff->OverlapCount, buff->RemainCount, row->IsClientNTF);
  // For a player, a buff of this group is also reported through Send, on top of the broadcast
  // above.
  if (!Npc && row->BuffGroup == BuffGroup_A_Weight_1) {
    FarlandProtocol::BattleBuffInfoT info = buff->MakeBattleBuffInfo();
    info.BuffIndex = buffIndex;
    Send(FarlandProtocol::CTS_SINGLE_BUFF_NTFT{.BuffData = info});
  }
  return buff;
}

// Applies what a skill leaves on its target: first the buff, then the anger of an idle monster,
// then the cleaning of listed buffs. The first and the last need a hit; the second does not.
void tiny_net_entity::ProcessGiveSkillBuff(bool isSkillHit, tiny_net_entity* kGiver, tiny_net_entity* applyTarget,
                                           AbilityRow kAbility) {
  if (!applyTarget) return;
  // A root ability with no life time leaves no buff behind. A child row passes this test, but
  // AddBuff turns it away because processInvoke is set.
  if (isSkillHit && kAbility->BuffType != BuffType_None &&
      !(FLM_Extentions::IsRootAbility(kAbility) && kAbility->LifeTime == 0)) {
    applyTarget->AddBuff(static_cast<int32_t>(kAbility->Index), kGiver, kAbility->LifeTime, true);
  }
  // Asked even when the skill missed: a living NPC without a target turns on this entity as soon
  // as a debuff is aimed at it.
  if (applyTarget->Npc && FLM_Extentions::IsDebuff(kAbility->BuffType) && !applyTarget->IsDeath() &&
      !applyTarget->Target()) {
    applyTarget->SetTargetEntity(this, true);
  }
  if (!isSkillHit) return;
  // Runs after the new buff is in, without force, so buffs that are not removable stay. An index
  // of 0 does nothing.
  for (const uint32_t index : kAbility->CleanAbilityIndexes) {
    applyTarget->RemoveBuffConditional(static_cast<int32_t>(index), false);
  }
}

void tiny_net_entity::DoCheckBuffGroup(int32_t buffIndex, TBL::BuffGroup group) {
  // A copy, since each match leaves the list.
  buffListForCheck = buffList;
  for (tiny_buff* buff : buffListForCheck) {
    // An earlier removal may have taken further buffs with it, so each one is asked only while it
    // is still in the list.
    if (std::find(buffList.begin(), buffList.end(), buff) != buffList.end()) buff->DoCheckBuffGroup(buffIndex, group);
  }
  buffListForCheck.clear();
}

// Follows the links of an ability that fire without a roll. A row whose root is the parent buff is
// attached to it; another row goes through AddBuff, which starts its own chain. Since
// _invokingBuffs is shared by these nested calls, a loop over several buffs is caught: if A
// invokes B and B invokes A, the inner call finds A in the chain and stops.
void tiny_net_entity::InvokeChildBuffs(tiny_buff* parentBuff, AbilityRow ability) {
  const uint32_t life = parentBuff->Life();
  // Read up front, because the parent may be gone by the time a later link is compared with it.
  const uint32_t rootIndex = parentBuff->buffData->Index;
  const ChainLink start(_invokingBuffs, ability->Index);  // Also forgets the links that follow it here.
  AbilityRow row = ability;
  // Only the exact value -1 goes on; a link with a chance ends the walk here.
  while (row->InvokSuccessPer == -1) {
    const AbilityRow next = TableManager::GetApplyAbility(row->InvokeAbilityIndex);
    if (row->InvokeAbilityIndex == 0 || !next || FLM_Extentions::IsConditionalInvoke(next->ApplyAbilityType)) return;
    // Links that always fire and lead back to a row of the chain would never end.
    if (Contains(_invokingBuffs, next->Index)) {
      DEBUG_ERROR("A chain of abilities leads back to {0} after {1}", next->Index, row->Index);
      return;
    }
    if (next->RootAbilityIndex == rootIndex) {
      // An earlier link may have replaced the parent. There is nothing left to attach to, so the
      // chain ends.
      if (!parentBuff->IsSameLife(life)) return;
      parentBuff->AttachChildBuff(next);
    } else {
      // When the parent is gone its giver can't be asked, and with nullptr AddBuff counts this
      // entity as the giver.
      AddBuff(static_cast<int32_t>(next->Index), parentBuff->IsSameLife(life) ? parentBuff->Giver() : nullptr,
              next->LifeTime, true);
    }
    _invokingBuffs.push_back(next->Index);
    row = next;
  }
}

// Called on the giver, so it is the giver's activated buffs that lengthen the time, each by
// AddLifeTime: a time of 10 with AddLifeTime 5 and two listed buffs held becomes 20.
int32_t tiny_net_entity::CalculateAbilityLifeTime(AbilityRow kAbilityData, int32_t lifeTime) const {
  if (kAbilityData->AddLifeTime == 0) return lifeTime;
  const auto held = std::count_if(buffList.begin(), buffList.end(), [&](const tiny_buff* buff) {
    return buff->isBuffActivated && Contains(kAbilityData->AddLifeTimeAbilityIndex, buff->buffData->Index);
  });
  return lifeTime + kAbilityData->AddLifeTime * static_cast<int32_t>(held);
}

// The same sum for the life count, starting from the row's LifeCnt: 3 with AddLifeCnt 1 and two
// listed buffs gives 5.
int32_t tiny_net_entity::CalculateAbilityLifeCount(AbilityRow kAbilityData) const {
  int32_t count = kAbilityData->LifeCnt;
  if (kAbilityData->AddLifeCnt == 0) return count;
  const auto held = std::count_if(buffList.begin(), buffList.end(), [&](const tiny_buff* buff) {
    return buff->isBuffActivated && Contains(kAbilityData->AddLifeCntAbilityIndex, buff->buffData->Index);
  });
  return count + kAbilityData->AddLifeCnt * static_cast<int32_t>(held);
}

void tiny_net_entity::UpdateBuff(float /*elapsedTime*/) {
  // The time of the last pass is set to the present and not moved on by one, so a long gap is not
  // made up for: after a pass at 10.0, a call at 10.9 is skipped, one at 12.5 makes a single pass,
  // and the next is due at 13.5.
  if (Now() < m_lastBuffUpdate + 1) return;
  m_lastBuffUpdate = Now();
  ForEachBuffBackwards([](tiny_buff* buff) {
    // Buffs whose RemainTick is 0 or -1 are not ticked.
    if (buff->RemainTick >= 1) buff->UpdateBuff();
  });
}

// Compares the buff's own row only and also finds a buff that is not activated. IsExistBuff asks
// HasAbilityIndex instead and counts activated buffs only.
tiny_buff* tiny_net_entity::GetBuffByIndex(uint32_t index) const {
  const auto found = std::find_if(buffList.begin(), buffList.end(), [&](const tiny_buff* buff) {
    return buff->buffData && buff->buffData->Index == index;
  });
  return found == buffList.end() ? nullptr : *found;
}

bool tiny_net_entity::HasBuffByKind(TBL::BuffGroup eKind) const {
  return std::any_of(buffList.begin(), buffList.end(), [&](const tiny_buff* buff) { return buff->Group() == eKind; });
}

bool tiny_net_entity::IsExistBuff(uint32_t abilityIndex) const {
  if (abilityIndex == 0) return false;
  return std::any_of(buffList.begin(), buffList.end(), [&](const tiny_buff* buff) {
    return buff->isBuffActivated && buff->HasAbilityIndex(abilityIndex);
  });
}

bool tiny_net_entity::IsExistDebuff_Weight_Lv2() const {
  if (Npc || !ItemManager::InstanceExists()) return false;
  // The ratio is a fraction and the limit a percentage: 0.9 becomes 90 and meets a limit of 90. An
  // NPC is not slowed by weight at all.
  return ItemManager::Instance()->WeightRatio().Get() * 100 >=
         static_cast<float>(TableManager::Vars()->DeBuff_Weight_Lv2_Per);
}

// Goes by the kind of the held buffs and does not ask whether they are activated; the same holds
// for IsDamageToZero.
bool tiny_net_entity::IsIgnoreDamage() const {
  return std::any_of(buffList.begin(), buffList.end(), [](const tiny_buff* buff) {
    return FLM_Extentions::IsIgnoreDamage(buff->buffData->ApplyAbilityType);
  });
}

bool tiny_net_entity::IsDamageToZero() const {
  return std::any_of(buffList.begin(), buffList.end(), [](const tiny_buff* buff) {
    return FLM_Extentions::IsIgnoreHarmDelay(buff->buffData->ApplyAbilityType);
  });
}

// The result says whether the buff was found, not whether it went: one that is not removable stays
// without force, and the answer is still true.
bool tiny_net_entity::RemoveBuffConditional(int32_t buffIndex, bool force) {
  if (buffIndex == 0) return false;
  const auto found = std::find_if(buffList.begin(), buffList.end(),
                                  [&](const tiny_buff* buff) { return buff->ApplyAbilityIndex == buffIndex; });
  if (found == buffList.end()) return false;
  if ((*found)->IsRemovable() || force) (*found)->RemoveBuff(EBuffRemoveType::Immediately);
  return true;
}

void tiny_net_entity::RemoveAllBuffConditional() {
  ForEachBuffBackwards([](tiny_buff* buff) {
    if (buff->IsRemovable()) buff->RemoveBuff(EBuffRemoveType::Immediately);
  });
}

void tiny_net_entity::RemoveBuffByIndex(int32_t index, EBuffRemoveType eRemoveType, bool forceRemove) {
  // Must come before the cast below, which would turn -1 into 4294967295.
  if (index < 0) return;
  ForEachBuffBackwards([&](tiny_buff* buff) {
    if (buff->buffData && buff->buffData->Index == static_cast<uint32_t>(index) &&
        (forceRemove || buff->IsRemovable())) {
      buff->RemoveBuff(eRemoveType);
    }
  });
}

// Takes stacks off and tells the client what is left: 3 less 2 leaves 1, which is broadcast, while
// 3 less 3 removes the buff. A passive buff stays in the list with 0 stacks, and a count below
// zero is raised to 0.
void tiny_net_entity::DecreaseBuffOverlapCount(uint32_t buffIndex, int32_t overlapCount) {
  tiny_buff* buff = GetBuffByIndex(buffIndex);
  if (!buff) return;
  buff->OverlapCount -= overlapCount;
  if (buff->OverlapCount < 1) {
    buff->OverlapCount = 0;
    if (!FLM_Extentions::IsPassive(buff->buffData->BuffType)) {
      // The removal announces the end itself.
      buff->RemoveBuff(EBuffRemoveType::Immediately);
      return;
    }
  }
  // With its time, since a time of 0 would end on the client a buff that keeps its stacks here.
  Sync::BattleBuffBroadcast(*this, buff->ApplyAbilityIndex, buff->RemainTick, buff->ConvertToChildBuffInfo(),
                            buff->OverlapCount, buff->RemainCount, buff->buffData->IsClientNTF);
}

void tiny_net_entity::OnBuffRemoved(tiny_buff* kBuff) {
  // Taken out first, so that CheckMovable runs on a list without this buff.
  std::erase(buffList, kBuff);
  CheckMovable();
}

// Frees every buff directly, without asking IsRemovable and without RemoveBuff. The loop runs over
// the live list, so nothing in it may change buffList; the list is emptied afterwards.
void tiny_net_entity::ClearBuffs() {
  for (tiny_buff* buff : buffList) {
    buff->childBuffList.clear();
    buff->Free();
  }
  buffList.clear();
  // A revived monster starts from its own abilities and may move again.
  RefreshBuff();
  CheckMovable();
}

// Starts from empty totals and sums all buffs again, so it can be called any number of times
// without adding a buff twice.
void tiny_net_entity::RefreshBuff() {
  _abilityForBuff.Init();
  for (const tiny_buff* buff : buffList) {
    for (int32_t type = 0; type < AblilityData::kTypeCount; ++type) {
      _abilityForBuff.AddValueAblilityTy(AbilityType{type}, buff->GetAbility(AbilityType{type}));
    }
  }
}

// Each listed ability that is active adds the factor once, however many stacks it has: a factor of
// 50 with two of three listed abilities present gives 100.
int32_t tiny_net_entity::GetAddFactor(AbilityRow kAbility) const {
  int32_t factor = 0;
  for (const uint32_t index : kAbility->AddCharFactorPerAbilityIndex) {
    if (index != 0 && IsExistBuff(index)) factor += kAbility->AddCharFactorPer;
  }
  return factor;
}

// The other direction: here the held buffs name the ability they strengthen, and stacks do count.
// A factor of 20 with 3 stacks adds 60; a buff with 0 stacks still counts once.
int32_t tiny_net_entity::GetBuffAddFactor(uint32_t abilityIndex) const {
  int32_t factor = 0;
  for (const tiny_buff* buff : buffList) {
    if (buff->isBuffActivated && Contains(buff->buffData->AddCharFactorPerAbilityIndex, abilityIndex)) {
      factor += buff->buffData->AddCharFactorPer * std::max(1, buff->OverlapCount);
    }
  }
  return factor;
}

int32_t tiny_net_entity::AddValueBuffAbilityIndex(uint32_t abilityIndex) const {
  int32_t value = 0;
  for (const tiny_buff* buff : buffList) value += buff->AddValueAbilityIndex(abilityIndex);
  return value;
}

namespace {

// The plain trigger, then the one aimed at the other party; a buff that either spends is removed.
template <class Plain, class Aimed>
void React(tiny_buff* buff, tiny_net_entity* self, tiny_net_entity* other, Plain plain, Aimed aimed) {
  // Either trigger may end the buff by itself, so its life is compared before it is used again.
  // When the plain trigger spends the buff, the aimed one is not tried.
  const uint32_t life = buff->Life();
  if ((buff->*plain)(self, self)) {
    if (buff->IsSameLife(life)) buff->RemoveBuff(EBuffRemoveType::Immediately);
    return;
  }
  if (!buff->IsSameLife(life)) return;
  if ((buff->*aimed)(self, other) && buff->IsSameLife(life)) buff->RemoveBuff(EBuffRemoveType::Immediately);
}

}  // namespace

void tiny_net_entity::ProcessBuffAction_Attack(tiny_net_entity* targetEntity, bool isSkillAttack) {
  // Skill attacks do not set off the triggers for ordinary attacks.
  if (isSkillAttack) return;
  ForEachBuffBackwards([&](tiny_buff* buff) {
    React(buff, this, targetEntity, &tiny_buff::ProcessBuffAction_Attack, &tiny_buff::ProcessBuffAction_AttackTarget);
  });
}

void tiny_net_entity::ProcessBuffAction_Damaged(tiny_net_entity* targetEntity, TBL::ApplyAbilityType /*abilityType*/) {
  ForEachBuffBackwards([&](tiny_buff* buff) {
    React(buff, this, targetEntity, &tiny_buff::ProcessBuffAction_Damaged, &tiny_buff::ProcessBuffAction_DamagedTarget);
  });
}

void tiny_net_entity::ProcessBuffAction_Evaded(tiny_net_entity* targetEntity) {
  ForEachBuffBackwards([&](tiny_buff* buff) {
    React(buff, this, targetEntity, &tiny_buff::ProcessBuffAction_Evaded, &tiny_buff::ProcessBuffAction_EvadedTarget);
  });
}

void tiny_net_entity::ProcessBuffAction_UseSkill(tiny_net_entity* targetEntity) {
  // Without a target, the aimed trigger falls on this entity itself.
  tiny_net_entity* other = targetEntity ? targetEntity : this;
  ForEachBuffBackwards([&](tiny_buff* buff) {
    React(buff, this, other, &tiny_buff::ProcessBuffAction_UseSkill, &tiny_buff::ProcessBuffAction_UseSkillTarget);
  });
}

void tiny_net_entity::ProcessReduceBuffLifeCountBuff(TBL::LifeCntType type) {
  ForEachBuffBackwards([&](tiny_buff* buff) {
    if (buff->ProcessReduceBuffLifeCountBuff(type)) buff->RemoveBuff(EBuffRemoveType::Immediately);
  });
}

// Decides whether the next link of an ability fires. A negative InvokSuccessPer needs no roll;
// otherwise the chance is gathered and rolled on the Divide1000 scale. For example 200, plus 50
// for each step of a worn item at level 3 (50 * 4), plus 100 for one active listed buff, gives
// 500.
bool tiny_net_entity::IsEnableToInvokeAbility(AbilityRow kAbility, tiny_net_entity* /*applyTarget*/,
                                              ExecuteType eType) {
  if (kAbility->InvokeAbilityIndex == 0) return false;
  // Links that wait for an event or a period fire only through buffs.
  if (eType == ExecuteType::Skill &&
      (FLM_Extentions::IsConditionalInvoke(kAbility->ApplyAbilityType) || kAbility->TickTime > 0)) {
    return false;
  }
  if (kAbility->InvokSuccessPer < 0) return true;
  int32_t chance = kAbility->InvokSuccessPer;
  if (kAbility->InvokSuccessPerItemIndex != 0) {
    if (const auto worn = FindItembyIndex(kAbility->InvokSuccessPerItemIndex)) {
      // The level is raised by one so that an item of level 0 adds the value once.
      chance += kAbility->InvokSuccessPerValue * (worn->ItemLevel + 1);
    }
  }
  for (const uint32_t index : kAbility->AddInvokSuccessPerAbilityIndex) {
    const tiny_buff* buff = index != 0 ? GetBuffByIndex(index) : nullptr;
    if (buff && buff->isBuffActivated) chance += kAbility->AddInvokSuccessPerValue;
  }
  return BattleCalculator::CheckRandom(CheckRandomType::Divide1000, chance, -1);
}

// Runs an ability on everyone that FindApplyAbilityUserList yields for the target, using the
// upgraded row if the giver can pay for the upgrade in stacks. Without a giver there is no
// upgrade.
void tiny_net_entity::ExecuteAbility(int32_t ownerEntityId, tiny_net_entity* giver, AbilityRow kAbility,
                                     tiny_net_entity* target, ExecuteType eType) {
  if (!kAbility) return;
  // An ability that its own links lead back to would run for ever.
  if (Contains(_executingAbilities, kAbility->Index)) {
    DEBUG_ERROR("The ability {0} invokes itself again; the chain ends there", kAbility->Index);
    return;
  }
  AbilityRow row = kAbility;
  if (giver && giver->IsEnableToUpgradeAbility(kAbility)) {
    // The upgrade is looked up before its stacks are spent, so that a missing row costs nothing.
    row = TableManager::GetApplyAbility(kAbility->UpgradeAbilityIndex);
    if (!row) {
      DEBUG_ERROR("The upgrade {0} of ability {1} is missing", kAbility->UpgradeAbilityIndex, kAbility->Index);
      return;
    }
    giver->DecreaseBuffOverlapCount(kAbility->UpgradeUseBuffIndex, kAbility->UpgradeUseOverLap);
  }
  // Registers the index of the ability asked for, not of its upgrade, because the check at the top
  // compares that one. It is released when this call returns.
  const ChainLink link(_executingAbilities, kAbility->Index);
  for (tiny_net_entity* entity : FindApplyAbilityUserList(target, row)) {
    ApplyAbility(ownerEntityId, giver, row, entity, eType);
  }
}

// Picks the animation times for the present shape: the unit of the poly, or the entity's own type
// when the index is 0 or the poly has no row.
void tiny_net_entity::OnChangedPolyIndex(int32_t polyIndex) {
  int64_t unitIndex = EntityType;
  if (polyIndex > 0) {
    if (const auto poly = TableManager::GetPoly(polyIndex)) unitIndex = poly->PolyUnitIndex;
  }
  const auto unit = TableManager::GetUnit(unitIndex);
  // Without a unit row, the unit index itself serves as the resource index.
  const int64_t resource = unit ? static_cast<int64_t>(unit->ResourceIndex) : unitIndex;
  ItemType weapon = ItemType_None;
  // An NPC keeps ItemType_None; only a player's times depend on the equipped weapon.
  if (const auto items = Npc ? nullptr : ItemManager::Instance()) {
    const auto worn = items->GetEquippedItem(EquipType_Slots_Weapon);
    if (const auto item = worn && worn->ItemIndex >= 1 ? TableManager::GetItem(worn->ItemIndex) : nullptr) {
      weapon = item->ItemType;
    }
  }
  aniEventTimes = TableManager::GetUnitAniTimes(TableManager::GetResourceAni(resource, weapon));
}

void tiny_net_entity::SetPolyIndex(int32_t poly) {
  PolyIndex = poly;
  OnChangedPolyIndex(poly);
}

// A player's value is read from the Unit2D and not from PolyIndex; with no unit it is 0.
int32_t tiny_net_entity::GetPolyIndex() const {
  if (Npc) return PolyIndex;
  const Unit2D* unit = MyUnit();
  return unit ? static_cast<int32_t>(unit->PolyTableIndex) : 0;
}

std::vector<FarlandProtocol::BattleBuffInfoT> tiny_net_entity::MakeBattleBuffList() {
  _sendBuffList.clear();
  for (tiny_buff* buff : buffList) {
    // Buffs with a time of -1 are left out, as are those the client is not meant to hear of.
    if (buff->RemainTick >= 0 && buff->buffData->IsClientNTF) _sendBuffList.push_back(buff);
  }
  std::vector<FarlandProtocol::BattleBuffInfoT> list;
  list.reserve(_sendBuffList.size());
  for (const tiny_buff* buff : _sendBuffList) list.push_back(buff->MakeBattleBuffInfo());
  return list;
}

}  // namespace farland::solo
