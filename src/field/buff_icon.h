#pragma once

#include <cstdint>
#include <string>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"

namespace farland {

// Whether the head-up display lists it among the debuffs. Unlike the combat rules, it counts the penalties.
constexpr bool IsDeBuffType(TBL::BuffType buffType) {
  return buffType == TBL::BuffType_DeBuff || buffType == TBL::BuffType_DeBuff_Passive ||
         buffType == TBL::BuffType_DeBuff_Penalty;
}

// What a buff's slot and its line in the list share: the picture and the stack count of ui/buffs/icon.
class BuffIcon : public Component {
 public:
  BuffIcon();

 protected:
  // Also names the object, so that ordering by name puts the standing bonuses first.
  void ShowRow(const TBL::FLM_ApplyAbility::Ability& row);
  void ShowStacks(uint8_t overlapCount, uint8_t lifeCount);

  Control<Image> _BuffImg, _BuffBgImg, _Frame;
  Control<Text> _overlapCount;
};

}  // namespace farland
