#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/table_fwd.h"
#include "foundation/mem_pool.h"
#include "foundation/single.h"
#include "support/checked_ptr.h"

namespace farland::solo {

class tiny_net_entity;

// One skill of a solo entity with its running cool-down, which ends at a moment of the game clock.
class tiny_skill : public MemPoolNode {
 public:
  void Capture(int32_t skillIndex, float skillCoolTime, tiny_net_entity* kOwner);

  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "tiny_skill"; }

  tiny_net_entity* Controller() const { return _myController; }
  tiny_net_entity* Owner() const { return _myController; }
  tiny_net_entity* OwnerUnit() const { return _myController; }
  Checked<const TBL::FLM_Skill::Skill> Data() const { return _data; }
  Checked<const TBL::FLM_ApplyAbility::Ability> Ability() const { return _ability; }
  int32_t SkillIndex() const { return _skillIndex; }
  void SetSkillIndex(int32_t value) { _skillIndex = value; }
  // Seconds until the skill is ready; 0 when it is.
  float RemainTick() const;
  void SetRemainTick(float seconds);

 private:
  int32_t _skillIndex = 0;
  tiny_net_entity* _myController = nullptr;
  Checked<const TBL::FLM_Skill::Skill> _data;
  Checked<const TBL::FLM_ApplyAbility::Ability> _ability;
  float m_time = 0;  // Game time at which the cool-down ends.
};

// The pool of skill records of one dungeon; the processor makes a new one for each.
class tiny_skill_builder : public Single<tiny_skill_builder> {
 public:
  static constexpr uint32_t s_maxSkillCount = 1000;

  // Null for a skill without a table row.
  tiny_skill* Allocate(int32_t skillIndex, float skillCoolTime, tiny_net_entity* kOwner);

  MemPool<tiny_skill>& GETFACTORY() { return _factory; }
  int FACTORY_COUNT() const { return _factory.Count(); }
  uint32_t FACTORY_INITSIZE() const { return _factory.InitSize(); }
  uint32_t FACTORY_EXTRASIZE() const { return _factory.ExtraSize(); }

 private:
  MemPool<tiny_skill> _factory{s_maxSkillCount, true};
};

}  // namespace farland::solo
