#pragma once

#include <string>
#include <vector>

#include "data/tables/groups/collection_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_text.h"

namespace farland {

// The materials of a recipe, in column order. Only the first entry of each column counts, and one whose index is 0 or
// less names none.
std::vector<ItemEntry> RecipeMaterials(const TBL::FLM_Production::NormalProduction& recipe);

// A collection's slot 0-3: its wanted item first, then the alternatives.
const std::vector<std::string>& CollectionSlotEntries(const TBL::FLM_Collection::CollectionItem& row, int slot);
// A slot without entries, or whose first is "0:0:0", is not used.
bool IsCollectionSlotUsed(const TBL::FLM_Collection::CollectionItem& row, int slot);

// What a line on a chat channel costs: the first entry of its row's UseCost. Index 0 when it is free or malformed.
ItemEntry ChattingCost(const TBL::FLM_System::Chatting& row);

}  // namespace farland
