// What the bag allows of a crafting recipe.

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/row_item_entries.h"

namespace farland {

// The fee item must be held even when the price is 0, because a missing stack fails before the
// amounts are compared.
bool ItemManager::CanCraft(const TBL::FLM_Production::NormalProduction& recipe) const {
  const auto fee = GetItemByIndex(static_cast<int32_t>(recipe.TaxItemIndex));
  if (!fee || fee->ItemAmount < int64_t{recipe.Price}) return false;
  // Each material must lie in one usable stack that covers its whole count; amounts spread over
  // several stacks aren't added up here.
  return std::ranges::all_of(RecipeMaterials(recipe), [this](const ItemEntry& entry) {
    return static_cast<bool>(GetItemUseable(static_cast<int32_t>(entry.Index), entry.Level, entry.Count));
  });
}

int64_t ItemManager::LargestCraftable(const TBL::FLM_Production::NormalProduction& recipe, int32_t feeItem,
                                      int64_t feePerPiece, int64_t most) const {
  const auto stack = GetItemByIndex(feeItem);
  if (!stack) return 0;
  const int64_t fee = stack->ItemAmount;
  const auto materials = RecipeMaterials(recipe);
  int64_t largest = 0;
  // Needs grow with n, so the first failure ends the search. With a fee stack of 1000 at 300 a
  // piece and 10 of a material needed 4 at a time, n = 2 passes (600 and 8), n = 3 fails (12 of
  // 10), and the answer is 2. Unlike CanCraft, this adds up all usable stacks of a material.
  for (int64_t n = 0; n <= most; ++n) {
    const bool passes = fee >= n * feePerPiece && std::ranges::all_of(materials, [&](const ItemEntry& entry) {
                          return GetItemUseableTotal(static_cast<int32_t>(entry.Index), entry.Level) >= n * entry.Count;
                        });
    if (!passes) break;
    largest = n;
  }
  return largest;
}

}  // namespace farland
