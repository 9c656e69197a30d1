/*
 * Lays out the FLM_ItemAddOption tables as plain rows under one root. A slot row holds the
 * enchant, cost and option numbers for three slots, and the option rows hold the value ranges that
 * slots roll.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_ItemAddOption {

// The three additional-option slots of a piece of equipment.
struct ItemAddOptionSlot {
  uint32_t Index = 0;
  // The number in a name picks the slot, so slot 2 pairs `Slot_2_Enchant` with `SlotOpenCost_2`; a
  // fourth slot would need a new member in each set.
  uint32_t Slot_1_Enchant = 0;
  uint32_t Slot_2_Enchant = 0;
  uint32_t Slot_3_Enchant = 0;
  std::vector<std::string> SlotOpenCost_1;
  std::vector<std::string> SlotOpenCost_2;
  std::vector<std::string> SlotOpenCost_3;
  uint32_t OpenOptionIndex_1 = 0;
  uint32_t OpenOptionIndex_2 = 0;
  uint32_t OpenOptionIndex_3 = 0;
  std::vector<std::string> SlotChangeCost_1;
  std::vector<std::string> SlotChangeCost_2;
  std::vector<std::string> SlotChangeCost_3;
  uint32_t ChangeOptionIndex_1 = 0;
  uint32_t ChangeOptionIndex_2 = 0;
  uint32_t ChangeOptionIndex_3 = 0;
  bool IsUseLockUI = false;
  uint32_t LockedItem = 0;
  uint32_t LockCost = 0;
};

// One option that a slot can roll.
struct ItemAddOptionGroup {
  uint32_t Index = 0;
  uint32_t GroupIndex = 0;
  uint32_t order = 0;
  uint32_t rate = 0;
  TBL::AbilityType AbilityType{};
  // Unsigned, so `ValueMax - ValueMin` wraps if the bounds are reversed: 5 - 8 gives 4294967293.
  uint32_t ValueMin = 0;
  uint32_t ValueMax = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_ItemAddOption";

  KeyedList<&FLM_ItemAddOption::ItemAddOptionSlot::Index> ItemAddOptionSlot;
  KeyedList<&FLM_ItemAddOption::ItemAddOptionGroup::Index> ItemAddOptionGroup;
};

}  // namespace farland::TBL::FLM_ItemAddOption
