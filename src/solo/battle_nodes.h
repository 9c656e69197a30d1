#pragma once

#include <cstdint>
#include <vector>

#include "foundation/mem_pool.h"
#include "foundation/single.h"

namespace farland::solo {

class tiny_net_entity;

// The combat events that wait in a sector for the next tick. All come from the pools of BattleNodeBuilder.

// A normal attack.
class AttackData final : public MemPoolNode {
 public:
  void Capture(int32_t userSeq, int32_t targetSeq, int32_t pos, uint16_t atkSpeed, int32_t dmgType, int32_t hp,
               uint16_t mp, uint16_t damageHP);
  void Release();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "NewAttack"; }

  int32_t EntityID = 0;
  int32_t TargetID = 0;
  int32_t Pos = 0;
  uint16_t AtkSpeed = 0;
  int32_t DmgType = kNone;
  int32_t RemainHP = 0;
  uint16_t RemainMP = 0;
  uint16_t DamageHP = 0;

  static constexpr int32_t kNone = 9;  // DamageType::None
};

// A skill being cast.
class SkillData final : public MemPoolNode {
 public:
  void Capture(int32_t entityID, int32_t targetID, uint32_t skillIndex, float posx, float posz, int32_t castSpeed);
  void Release();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "SkillData"; }

  int32_t EntityID = 0;
  int32_t TargetID = 0;
  uint32_t SkillIndex = 0;
  int32_t Pos = 0;
  int32_t CastSpeed = 0;
};

// One target of a skill hit.
class SkillHitUserData final : public MemPoolNode {
 public:
  // `dmgType` is kept without its harm-delay variant.
  void Capture(int32_t entityID, int32_t dmgType, float bulletTime, int32_t changeHP, int32_t changeMP, int32_t hp,
               int32_t mp);
  void Release();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "SkillHitUserData"; }

  int32_t EntityID = 0;
  int32_t DmgType = 0;
  float BulletTime = 0;
  int32_t ChangeHP = 0;
  int32_t ChangeMP = 0;
  int32_t HP = 0;
  int32_t MP = 0;
};

// One application of a skill's ability, with the entities it reached. Freeing it frees its targets.
class SkillHitData final : public MemPoolNode {
 public:
  void Capture(int32_t entityID, uint32_t abilityIndex, float damageHitTime);
  // A target that the ability moved rather than hurt: Normal when `isSkillHit`, else Missed.
  void AddHitUserInfo(const tiny_net_entity& target, bool isSkillHit);
  void AddHitUserInfo(const tiny_net_entity& target, int32_t dmgType, int32_t dmgHP, int32_t dmgMP);
  void Release();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "SkillHitData"; }

  int32_t EntityID = 0;
  uint32_t AbilityIndex = 0;
  float DamageHitTime = 0;
  std::vector<Pooled<SkillHitUserData>> SkillHitUserDataList;
};

// A death.
class DeathData final : public MemPoolNode {
 public:
  void Capture(int32_t entityID, int32_t attackerID, int32_t tend, int32_t graveStoneEmoticonIndex);
  void Release();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "DeathInfo"; }

  int32_t EntityID = 0;
  int32_t AttackerID = 0;
  int16_t Tend = 0;
  int32_t GraveStoneEmoticonIndex = 0;
};

// The pools of the event records. Each dungeon makes a fresh one, which becomes the registered instance; it must
// outlive every node it handed out.
class BattleNodeBuilder : public Single<BattleNodeBuilder> {
 public:
  static constexpr int32_t s_maxAttackCount = 1000;
  static constexpr int32_t s_maxSkillCount = 1000;
  static constexpr int32_t s_maxSkillHitCount = 1000;
  static constexpr int32_t s_maxSkillHitUserCount = 1000;
  static constexpr int32_t s_maxDeathInfoCount = 1000;

  BattleNodeBuilder() = default;

  Pooled<AttackData> Allocate_AttackData() { return Pooled<AttackData>(_AttackFactory.Allocate()); }
  Pooled<SkillData> Allocate_SkillData() { return Pooled<SkillData>(_SkillFactory.Allocate()); }
  Pooled<SkillHitData> Allocate_SkillHitData() { return Pooled<SkillHitData>(_SkillHitFactory.Allocate()); }
  Pooled<SkillHitUserData> Allocate_SkillHitUserData() {
    return Pooled<SkillHitUserData>(_SkillHitUserFactory.Allocate());
  }
  Pooled<DeathData> Allocate_DeathData() { return Pooled<DeathData>(_DeathFactory.Allocate()); }

 private:
  MemPool<AttackData> _AttackFactory{s_maxAttackCount};
  MemPool<SkillData> _SkillFactory{s_maxSkillCount};
  MemPool<SkillHitData> _SkillHitFactory{s_maxSkillHitCount};
  MemPool<SkillHitUserData> _SkillHitUserFactory{s_maxSkillHitUserCount};
  MemPool<DeathData> _DeathFactory{s_maxDeathInfoCount};
};

}  // namespace farland::solo
