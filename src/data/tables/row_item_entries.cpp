/*
 * Reads item entries out of the text columns of recipe, collection and chat rows, treating empty
 * or unparsable text as no entry.
 */
#include "data/tables/row_item_entries.h"

namespace farland {

std::vector<ItemEntry> RecipeMaterials(const TBL::FLM_Production::NormalProduction& recipe) {
  std::vector<ItemEntry> materials;
  for (const auto* column :
       {&recipe.NeedItemInfo1, &recipe.NeedItemInfo2, &recipe.NeedItemInfo3, &recipe.NeedItemInfo4,
        &recipe.NeedItemInfo5, &recipe.NeedItemInfo6, &recipe.NeedItemInfo7, &recipe.NeedItemInfo8}) {
    if (column->empty()) continue;
    const auto entry = ParseItemEntry(column->front());
    // The index is compared as a signed 32-bit number, so the bits 0xFFFFFFFF count as -1 and are
    // dropped. Skipped columns leave no gap, so a position in the result does not tell the column.
    if (entry && static_cast<int32_t>(entry->Index) > 0) materials.push_back(*entry);
  }
  return materials;
}

const std::vector<std::string>& CollectionSlotEntries(const TBL::FLM_Collection::CollectionItem& row, int slot) {
  switch (slot) {
    case 0: return row.ItemIndex1;
    case 1: return row.ItemIndex2;
    case 2: return row.ItemIndex3;
    // Any slot other than 0 to 2 lands here, even one out of range. The reference points into the
    // row and lives no longer than it.
    default: return row.ItemIndex4;
  }
}

bool IsCollectionSlotUsed(const TBL::FLM_Collection::CollectionItem& row, int slot) {
  const auto& entries = CollectionSlotEntries(row, slot);
  return !entries.empty() && entries.front() != "0:0:0";
}

ItemEntry ChattingCost(const TBL::FLM_System::Chatting& row) {
  if (row.UseCost.empty()) return {};
  return ParseItemEntry(row.UseCost.front()).value_or(ItemEntry{});
}

}  // namespace farland
