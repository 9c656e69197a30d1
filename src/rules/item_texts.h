#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "rules/classifications.h"
#include "support/checked_ptr.h"

namespace farland {
namespace Helpers {

// Names in the colour of their grade: "+7 Sword(12)". Each is empty for an absent row.
std::string GetItemName(Checked<const TBL::FLM_Item::Item> item, int itemLv = 0);
std::string GetItemNameCount(Checked<const TBL::FLM_Item::Item> item, int itemLv, int64_t count);
std::string GetItemDisableName(Checked<const TBL::FLM_Item::Item> item, int itemLv = 0);
std::string GetPetName(Checked<const TBL::FLM_Pet::Pet> pet);
std::string GetPolyName(Checked<const TBL::FLM_Poly::Poly> poly);

// Who may wear the item: "All classes" for all six, else the names of the first four classes that may,
// "Fighter,Dancer"; the other two show only by their class icons.
std::string ItemClassText(const TBL::FLM_Item::Item& item);

// Why a held item may not be thrown away, as a text key: it is worn, or its row keeps it. Empty when it may.
std::string_view ItemDeletionRefusal(bool worn, Checked<const TBL::FLM_Item::Item> row);

// The ways to obtain an item: "Shop(Potions,Arms)/Crafting".
std::string MakeItemGainInfo(int itemIndex);
// The stages where a unit stands, which the ways name for a monster's drop. The map knows the stages' arrangements,
// and the wiring hands them over; until then a drop names no stage.
void OfferStagesOfUnit(std::function<std::vector<uint32_t>(uint32_t unitIndex)> stages);

// Whether the quest's target units get a mark in the world.
constexpr bool IsQuestTypeUnitEmphasis(TBL::QuestType type) { return FLM_Extentions::IsStoryLine(type); }

}  // namespace Helpers

namespace FLM_Extentions {

// "$Key" gives that key's text; anything else stands for itself.
std::string ToVariableString(std::string_view key);
// The tables write "0" where a text is absent.
constexpr bool IsValidTableString(std::string_view val) { return val != "0"; }

}  // namespace FLM_Extentions
}  // namespace farland
