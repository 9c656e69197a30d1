#pragma once

#include <cstdint>

#include "rules/damage_types.h"

namespace farland::solo {

// The result of one damage computation. The formulas fill it; the caller fills damageHP and damageMP with what the
// target really lost.
struct DamageInfo {
  DamageInfo() = default;
  DamageInfo(int32_t _attackerId, int32_t _targetId, float _attackTick, int32_t _totalDamage, int32_t _totalMP,
             int32_t _finalDamage, int32_t _criticalDamage, DamageType _dmgType)
      : attackerId(_attackerId),
        targetId(_targetId),
        attackTick(_attackTick),
        totalDamage(_totalDamage),
        totalMP(_totalMP),
        finalDamage(_finalDamage),
        criticalDamage(_criticalDamage),
        dmgType(_dmgType) {}
  explicit DamageInfo(bool isHit) : dmgType(isHit ? DamageType::Normal : DamageType::Missed) {}

  // totalMP keeps its value.
  void SetMiss() {
    dmgType = DamageType::Missed;
    totalDamage = finalDamage = criticalDamage = damageHP = damageMP = 0;
  }

  int32_t attackerId = 0;
  int32_t targetId = 0;
  float attackTick = 0;
  int32_t totalDamage = 0;  // To take from HP.
  int32_t totalMP = 0;
  int32_t finalDamage = 0;     // After reductions, before the critical step.
  int32_t criticalDamage = 0;  // After the critical step and the minimum.
  int32_t damageHP = 0;
  int32_t damageMP = 0;
  DamageType dmgType = DamageType::None;
};

// The chances, in percent, that a near, ranged or magic hit makes a unit flinch.
struct HarmDelayPercentage {
  void Initialize() { Initialize(0, 0, 0); }
  void Initialize(uint8_t near, uint8_t range, uint8_t magic) {
    nearAniRate = near;
    rangeAniRate = range;
    magicAniRate = magic;
  }

  uint8_t nearAniRate = 0;
  uint8_t rangeAniRate = 0;
  uint8_t magicAniRate = 0;
};

}  // namespace farland::solo
