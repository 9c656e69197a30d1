#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable_map.h"
#include "support/numeric.h"
#include "support/shared_record.h"

namespace farland {

struct BuffInfo;

// The buffs that the player holds, by apply-ability index.
using BuffDictionary = ObservableMap<int32_t, Shared<BuffInfo>>;

// One buff that a unit holds.
struct BuffInfo {
  using Ability = TBL::FLM_ApplyAbility::Ability;

  int32_t ApplyAbilityIndex = 0;
  float _remainTick = 0;  // Seconds left; -1 for no end.
  float RemainTime = 0;   // The Clock::UnscaledNow() at which it ends.
  uint8_t OverlapCount = 0;
  uint8_t LifeCount = 0;
  TBL::ApplyAbilityType ApplyAbilityType{};
  Checked<const Ability> Data;
  std::vector<int32_t> ChildBuffList;

  int32_t RemainTick() const { return TruncateToInt(_remainTick); }
  void SetRemainTick(int32_t seconds) { _remainTick = static_cast<float>(seconds); }
  // Sets the seconds left and the end that follows from them.
  void StartCountdown(int32_t seconds);

  // What a row adds to `abilityType` while the player holds it `overlapCount` times, among the buffs `held`.
  static int32_t GetAbilityValue(const BuffDictionary& held, Checked<const Ability> ability,
                                 TBL::AbilityType abilityType, int32_t overlapCount);
  // The row's value for its own type, leaving out the factor share.
  static int32_t GetFlatAbilityValue(const BuffDictionary& held, const Ability& ability, int32_t overlapCount);
  // The factor share: the part that scales with one of the player's own values, in thousandths of a percent a stack.
  static int32_t AddCharacterFactorType(const BuffDictionary& held, const Ability& ability,
                                        TBL::AbilityType abilityType, TBL::CharFactorType factorType, int32_t factorPer,
                                        int32_t overlapCount);
  // What the other held buffs add to the row's CharFactorPer.
  static int32_t GetAddFactor(const BuffDictionary& held, const Ability& ability);
};

}  // namespace farland
