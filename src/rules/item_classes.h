#pragma once

#include <optional>

#include "data/tables/groups/item_table.h"

namespace farland {

// Whether the class may wear the item; nothing for a class that the item's row has no flag for.
constexpr std::optional<bool> ClassMayEquip(const TBL::FLM_Item::Item& item, TBL::ClassType type) {
  switch (type) {
    case TBL::ClassType_Fighter: return item.IsEquipFighter;
    case TBL::ClassType_Dancer: return item.IsEquipDancer;
    case TBL::ClassType_Doctor: return item.IsEquipDoctor;
    case TBL::ClassType_Gunner: return item.IsEquipGunner;
    case TBL::ClassType_Police: return item.IsEquipPolice;
    case TBL::ClassType_Engineer: return item.IsEquipEngineer;
    default: return std::nullopt;
  }
}

constexpr bool EveryClassMayEquip(const TBL::FLM_Item::Item& item) {
  return item.IsEquipFighter && item.IsEquipDancer && item.IsEquipDoctor && item.IsEquipGunner && item.IsEquipPolice &&
         item.IsEquipEngineer;
}

}  // namespace farland
