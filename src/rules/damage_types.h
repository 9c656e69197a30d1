#pragma once

#include <cstdint>

#include "protocol/messages/enums.h"
#include "rules/classifications.h"

// The result of a hit. "Harm delay" means that the target also flinches.
namespace farland::FLM_Extentions {

constexpr DamageType ToDamageType(bool isMissed, bool isCritical, bool harmDelay) {
  if (isMissed) return DamageType::Missed;
  if (isCritical) return harmDelay ? DamageType::CriticalWithHarmDelay : DamageType::Critical;
  return harmDelay ? DamageType::NormalWithHarmDelay : DamageType::Normal;
}

constexpr bool IsHarmDelay(DamageType dmgType) {
  return IsOneOf(dmgType, DamageType::NormalWithHarmDelay, DamageType::CriticalWithHarmDelay,
                 DamageType::GoodWithHarmDelay, DamageType::ExcellentWithHarmDelay);
}
constexpr bool IsCritical(DamageType dmgType) {
  return IsOneOf(dmgType, DamageType::Critical, DamageType::CriticalWithHarmDelay);
}
constexpr bool IsMissed(DamageType dmgType) { return dmgType == DamageType::Missed; }
constexpr bool IsGood(DamageType dmgType) { return IsOneOf(dmgType, DamageType::Good, DamageType::GoodWithHarmDelay); }
constexpr bool IsExcellent(DamageType dmgType) {
  return IsOneOf(dmgType, DamageType::Excellent, DamageType::ExcellentWithHarmDelay);
}

// Only a normal hit is upgraded, and `isGood` wins.
constexpr DamageType ConvertToGoodOrExcellent(DamageType dmgType, bool isGood, bool isExcellent) {
  if (!isGood && !isExcellent) return dmgType;
  if (dmgType == DamageType::Normal) return isGood ? DamageType::Good : DamageType::Excellent;
  if (dmgType != DamageType::NormalWithHarmDelay) return dmgType;
  return isGood ? DamageType::GoodWithHarmDelay : DamageType::ExcellentWithHarmDelay;
}

// Each result with a harm delay follows its plain form in the enumeration.
constexpr DamageType RemoveHarmDelay(DamageType dmgType) {
  return IsHarmDelay(dmgType) ? static_cast<DamageType>(static_cast<int>(dmgType) - 1) : dmgType;
}

// As attack and skill-hit records carry it.
constexpr uint8_t ToByte(DamageType dmgType) { return static_cast<uint8_t>(dmgType); }

}  // namespace farland::FLM_Extentions
