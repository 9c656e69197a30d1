#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/state/item_info.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "support/shared_record.h"

namespace farland {

// A recipe of the list: the recipe, its main product and whether the bag holds what it takes now.
struct CraftRecipe {
  const TBL::FLM_Production::NormalProduction* NormalProductionTable = nullptr;
  const TBL::FLM_Item::Item* Product = nullptr;
  bool IsCanCraft = false;
};

// A line of the chosen recipe's needs: a material with the stack set aside for it, or the fee; for that many made.
struct CraftNeed {
  // A material, or the fee.
  bool IsNeedItem = true;
  int32_t ItemIndex = -1;
  int32_t ItemLevel = 0;
  int64_t ItemNeedCount = 0;
  // A material's stack, or for the fee what the bag held of it when the recipe was chosen.
  Shared<ItemInfo> Stack;
  int64_t ItemHaveCount = 0;
  int64_t Amount = 1;
};

// The recipes of the production table as the crafting window lists them, and what a recipe takes from the bag.
namespace CraftBook {

// Some recipe stands under that main tab.
bool HasTab(TBL::TabType tab);
// The sub-categories of a main tab, each where the table first names it.
std::vector<TBL::TabType> SubTabs(TBL::TabType tab);
// The recipes of a sub-category that may be listed: not hidden, with a main product that has an item row. By their
// Order; of equal orders the later row comes first.
std::vector<CraftRecipe> Recipes(TBL::TabType tab, TBL::TabType subTab);
// Those whose product every class may equip (no class given), or that class may equip.
std::vector<CraftRecipe> ForClass(const std::vector<CraftRecipe>& recipes, std::optional<TBL::ClassType> type);
// Marks each craftable or not as the bag stands now.
void MarkCraftable(std::vector<CraftRecipe>& recipes);
// In the list's order: the craftable ones first, each part by the recipe's order and then its index, as text.
std::vector<CraftRecipe> InListingOrder(std::vector<CraftRecipe> recipes);
// A line for each material, in the recipe's order, then the fee. Each material takes a stack of its own that holds
// the need for `amount`; two lines never share one.
std::vector<CraftNeed> Needs(const TBL::FLM_Production::NormalProduction& recipe, int32_t amount);
// Met only when the one stack set aside for a material holds the whole need, or the fee held covers it.
bool Met(const CraftNeed& need);
// What the bag's first stack of the fee item holds, or -1 without one.
int64_t FeeStack(int32_t feeItem);

}  // namespace CraftBook

}  // namespace farland
