#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/scene/ref.h"
#include "foundation/mem_pool.h"
#include "foundation/single.h"
#include "rules/child_buff_converter.h"
#include "support/checked_ptr.h"

namespace FarlandProtocol {
struct BattleBuffInfoT;
}  // namespace FarlandProtocol

namespace farland::solo {

class tiny_net_entity;

enum class EBuffRemoveType : int32_t { None = 0, Immediately = 1 };

// One lasting effect on a solo entity: a buff, a debuff, a passive, a form, a counter shield, a stack of a self-buff.
// It is made for one root ability, carries that row's children, counts down its seconds and its uses, and fires the
// ability that its row links to. Its holder keeps it in its buff list; removal hands it back to the pool.
class tiny_buff : public MemPoolNode {
 public:
  using AbilityRow = Checked<const TBL::FLM_ApplyAbility::Ability>;

  void Capture(int32_t buffIndex, int32_t buffTime, tiny_net_entity* kGiver, tiny_net_entity* kOwner,
               AbilityRow abilityData);
  // New time; the life count is counted again from the holder's buffs.
  void Reset(int32_t remainTick);

  // Once a second while RemainTick is 1 or more: the periodic firing, then the life time.
  void UpdateBuff();

  // What the buff adds to one ability, stacks and children included.
  int32_t GetAbility(TBL::AbilityType abilityType) const;
  int32_t GetAbilityValue(AbilityRow kAbility, TBL::AbilityType abilityType, int32_t overlapCount) const;
  int32_t AddCharacterFactorType(TBL::AbilityType abilityType, TBL::CharFactorType factorType, int32_t factorPer,
                                 int32_t overlapCount) const;

  // Each fires the links of its kind; true when the buff's own row used up its last life on this firing.
  bool ProcessBuffAction_Tick(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_Attack(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_AttackTarget(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_Damaged(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_DamagedTarget(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_Evaded(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_EvadedTarget(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_UseSkill(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  bool ProcessBuffAction_UseSkillTarget(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity);
  // Fires the ability linked from one row when the row is of `type` (or `type` is none).
  bool ProcessInvoke(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity, AbilityRow kAbility,
                     TBL::ApplyAbilityType type);
  // True when an event of this kind spent the buff.
  bool ProcessReduceBuffLifeCountBuff(TBL::LifeCntType type);
  // True when the buff counters one incoming harmful ability.
  bool ProcessMagicCounter();

  void NotifyBuffRefreshRemainCount();
  // The buff as clients see it.
  FarlandProtocol::BattleBuffInfoT MakeBattleBuffInfo() const;
  int32_t ConvertToChildBuffInfo() const;
  void AttachChildBuff(AbilityRow abilityData);

  bool HasApplyAbility(std::span<const TBL::ApplyAbilityType> abilities) const;
  bool HasApplyAbilityType(TBL::ApplyAbilityType type) const;
  bool HasAbilityIndex(uint32_t index) const;
  int32_t AddValueAbilityIndex(uint32_t abilityIndex) const;
  // Removes itself when it is of that group and not of that row.
  void DoCheckBuffGroup(int32_t ignoreIndex, TBL::BuffGroup group);
  bool IsRemovable() const;

  virtual void RemoveBuff(EBuffRemoveType eRemoveType);
  virtual void OnBuffDeactivated();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "tiny_buff"; }

  TBL::BuffGroup Group() const;
  // Counts the captures of this record. A firing may remove its own buff, and the pool may hand the record out again
  // at once: whoever holds a buff across a call that may remove it compares the life before and after.
  uint32_t Life() const { return _life; }
  bool IsSameLife(uint32_t life) const { return Active() && _life == life; }
  // None once the giver has left the dungeon.
  tiny_net_entity* Giver() const;
  tiny_net_entity* Owner() const;

  int32_t MaintainTick = -1;
  int32_t ApplyAbilityIndex = 0;
  int32_t RemainTick = 0;  // Seconds; -1 never ends.
  int32_t RemainCount = 0;
  int32_t OverlapCount = 0;
  int32_t TickTime = 0;  // Seconds to the next periodic firing.
  bool isBuffActivated = true;
  AbilityRow buffData;
  std::vector<ChildBuffData> childBuffList;
  int32_t GiverEntityID = 0;  // The owner id under which the linked ability runs.

 private:
  bool Trigger(tiny_net_entity* kBuffController, tiny_net_entity* targetEntity, TBL::ApplyAbilityType kind);

  int32_t m_OriginMaintainTick = -1;
  uint32_t _life = 0;
  Ref<tiny_net_entity> _giver;
  Ref<tiny_net_entity> _owner;
};

// The pool of buff records of one dungeon; the processor makes a new one for each.
class tiny_buff_builder : public Single<tiny_buff_builder> {
 public:
  static constexpr uint32_t s_maxBuffCount = 1000;

  // Null for an ability without a table row.
  tiny_buff* Allocate(int32_t buffIndex, int32_t buffTime, tiny_net_entity* kGiver, tiny_net_entity* kOwner);

  MemPool<tiny_buff>& GETFACTORY() { return _factory; }
  int FACTORY_COUNT() const { return _factory.Count(); }
  uint32_t FACTORY_INITSIZE() const { return _factory.InitSize(); }
  uint32_t FACTORY_EXTRASIZE() const { return _factory.ExtraSize(); }

 private:
  MemPool<tiny_buff> _factory{s_maxBuffCount, true};
};

}  // namespace farland::solo
