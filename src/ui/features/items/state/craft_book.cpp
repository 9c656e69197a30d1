/*
 * Turns the production table into recipe lists and works out what a chosen recipe takes from the
 * bag. Recipes builds a list, ForClass narrows it, MarkCraftable sets the flag and InListingOrder
 * sorts by that flag, so marking has to come before sorting. Entries point straight at table rows
 * and must not outlive the loaded tables. Needs changes nothing in the bag: it notes the stacks in
 * its lines, and Met judges a line by what was noted.
 */
#include "ui/features/items/state/craft_book.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/row_item_entries.h"
#include "data/tables/table_manager.h"
#include "rules/item_classes.h"

namespace farland::CraftBook {
namespace {

using Recipe = TBL::FLM_Production::NormalProduction;

const auto& AllRecipes() { return TBL::FLM_Production::RootObject::root().NormalProduction; }

// Index 0 means the recipe has no main product. That and an index without an item row both give
// null, and Recipes leaves such a recipe out.
Checked<const TBL::FLM_Item::Item> MainProduct(const Recipe& recipe) {
  const uint32_t index = TableManager::GetNormalRandomProductionTopIndex(recipe.ReseultBonusIndex);
  return index ? TableManager::GetItem(index) : nullptr;
}

std::string ListingKey(const CraftRecipe& entry) {
  // A craftable recipe of order 7 and index 1204 gives "1_007_1204", ahead of any key that starts
  // with 2. The padding keeps 7 before 12 in a text comparison, for orders up to 999.
  return fmt::format("{}_{:03}_{}", entry.IsCanCraft ? 1 : 2, entry.NormalProductionTable->Order,
                     entry.NormalProductionTable->Index);
}

}  // namespace

// Hidden recipes count here and in SubTabs but not in Recipes, so a tab that exists may still list
// nothing.
bool HasTab(TBL::TabType tab) {
  return std::ranges::any_of(AllRecipes(), [tab](const Recipe& recipe) { return recipe.TabType == tab; });
}

std::vector<TBL::TabType> SubTabs(TBL::TabType tab) {
  std::vector<TBL::TabType> kinds;
  for (const auto& recipe : AllRecipes()) {
    if (recipe.TabType == tab && std::ranges::find(kinds, recipe.SubTabType) == kinds.end())
      kinds.push_back(recipe.SubTabType);
  }
  return kinds;
}

std::vector<CraftRecipe> Recipes(TBL::TabType tab, TBL::TabType subTab) {
  std::vector<const Recipe*> rows;
  for (const auto& recipe : AllRecipes()) rows.push_back(&recipe);
  // The stable sort below keeps equal orders as it finds them, so reversing puts the later row
  // first. Rows A, B, C with orders 5, 3, 5 come out as B, C, A.
  std::ranges::reverse(rows);
  std::vector<CraftRecipe> listed;
  for (const Recipe* recipe : rows) {
    if (recipe->IsHide || recipe->TabType != tab || recipe->SubTabType != subTab) continue;
    if (const auto product = MainProduct(*recipe))
      listed.push_back({.NormalProductionTable = recipe, .Product = &*product});
  }
  std::ranges::stable_sort(listed, {}, [](const CraftRecipe& entry) { return entry.NormalProductionTable->Order; });
  return listed;
}

std::vector<CraftRecipe> ForClass(const std::vector<CraftRecipe>& recipes, std::optional<TBL::ClassType> type) {
  std::vector<CraftRecipe> kept;
  for (const CraftRecipe& entry : recipes) {
    const TBL::FLM_Item::Item& product = *entry.Product;
    // No class given does not mean no filter: it keeps only products open to every class. Where
    // ClassMayEquip has no answer, the recipe is dropped.
    if (type ? ClassMayEquip(product, *type).value_or(false) : EveryClassMayEquip(product)) kept.push_back(entry);
  }
  return kept;
}

void MarkCraftable(std::vector<CraftRecipe>& recipes) {
  const ItemManager& items = *ItemManager::Instance();
  for (CraftRecipe& entry : recipes) entry.IsCanCraft = items.CanCraft(*entry.NormalProductionTable);
}

std::vector<CraftRecipe> InListingOrder(std::vector<CraftRecipe> recipes) {
  std::ranges::sort(recipes, {}, ListingKey);
  return recipes;
}

std::vector<CraftNeed> Needs(const Recipe& recipe, int32_t amount) {
  const ItemManager& items = *ItemManager::Instance();
  std::vector<Shared<ItemInfo>> reserved;
  std::vector<CraftNeed> needs;
  for (const ItemEntry& material : RecipeMaterials(recipe)) {
    CraftNeed& need = needs.emplace_back(CraftNeed{.ItemIndex = static_cast<int32_t>(material.Index),
                                                   .ItemLevel = material.Level,
                                                   .ItemNeedCount = material.Count,
                                                   .Amount = amount});
    // The line stays in the result without a stack, so Met refuses it and the recipe cannot pass
    // by leaving out an unknown material.
    if (!TableManager::GetItem(need.ItemIndex)) continue;
    // Asks for the whole need at once: 3 for each of 5 made means one stack of 15. Passing
    // `reserved` keeps stacks taken by earlier lines from being offered again.
    need.Stack = items.GetItemUseable(need.ItemIndex, need.ItemLevel, need.ItemNeedCount * need.Amount, reserved);
    if (need.Stack &&
        std::ranges::none_of(reserved, [&](const auto& each) { return each->ItemSeq == need.Stack->ItemSeq; }))
      reserved.push_back(need.Stack);
  }
  const auto feeItem = static_cast<int32_t>(recipe.TaxItemIndex);
  needs.push_back({.IsNeedItem = false,
                   .ItemIndex = feeItem,
                   .ItemNeedCount = recipe.Price,
                   .ItemHaveCount = std::max<int64_t>(0, FeeStack(feeItem)),
                   .Amount = amount});
  return needs;
}

bool Met(const CraftNeed& need) {
  const int64_t total = need.ItemNeedCount * need.Amount;
  // A price of 200 for 3 made needs 600. The count was stored by Needs, so fee items gained since
  // then do not show until the lines are built again.
  if (!need.IsNeedItem) return need.ItemHaveCount >= total;
  if (!TableManager::GetItem(need.ItemIndex)) return false;
  // The level has to match exactly; a higher one does not serve. A missing stack fails even when
  // the count needed is zero.
  return need.Stack && need.Stack->ItemLevel == need.ItemLevel && need.Stack->ItemAmount >= total;
}

int64_t FeeStack(int32_t feeItem) {
  const auto stack = ItemManager::Instance()->GetItemByIndex(feeItem);
  return stack ? stack->ItemAmount : -1;
}

}  // namespace farland::CraftBook
