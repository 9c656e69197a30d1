#pragma once

#include <cstdint>

namespace farland::solo {

// One entry of the processor's damage-action queue: a blow whose buff reactions are played out at the next tick.
struct DamageActionInfo {
  int32_t dmgType = 0;  // a DamageType; 0 is Missed
  int32_t damageHP = 0;
  int32_t damageMP = 0;
  int32_t attackerId = 0;
  int32_t targetId = 0;
  int32_t abilityType = 0;  // NearAttack, RangeAttack or MagicAttack
  bool isSkillAttack = false;
};

}  // namespace farland::solo
