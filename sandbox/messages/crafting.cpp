// Crafting from recipes. The sandbox always makes a recipe's main product, in the amount asked.

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/row_item_entries.h"
#include "protocol/messages/growth.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

using Recipe = TBL::FLM_Production::NormalProduction;

// A stack that is neither locked nor worn and holds the whole need.
const Item* Usable(const Inventory& bag, const ItemEntry& entry, int64_t need) {
  // The need is not gathered from several stacks: two stacks of 5 do not meet a need of 8. The
  // pointer refers into the bag, so use it before the bag changes.
  for (const Item& item : bag.items) {
    if (std::cmp_equal(item.ItemIndex, entry.Index) && item.ItemLevel == entry.Level && item.ItemLock == 0 &&
        item.EquipType == 0 && item.ItemCount >= need)
      return &item;
  }
  return nullptr;
}

}  // namespace

SANDBOX_HANDLER(CTS_ITEM_PRODUCTION_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const auto& tables = call.world.Table<TBL::FLM_Production::RootObject>();
  const auto recipe = tables.NormalProduction.Find(request.ProductionIndex());
  const int64_t count = request.ProductionCount();
  // The range also bounds the products below, and with them the number of items made.
  Require(recipe && !recipe->IsHide && count >= 1 && count <= 999, ErrorCode::State_Error);
  const TBL::FLM_Production::RandomProductionReward* product = nullptr;
  // The first row marked as main in the recipe's group decides the product; a group without one
  // fails the request.
  for (const auto& reward : tables.RandomProductionReward) {
    if (reward.GroupIndex == recipe->ReseultBonusIndex && reward.IsMainViewItem) {
      product = &reward;
      break;
    }
  }
  Require(product != nullptr, ErrorCode::State_Error);
  const auto productRow = call.world.Table<TBL::FLM_Item::RootObject>().Item.Find(product->RewardItemIndex);
  // Equipment is crafted once per request, while other products may be ordered up to 999 times.
  Require(productRow && (count == 1 || productRow->ItemUseType != TBL::ItemUseType_Equip), ErrorCode::State_Error);

  // Sequence numbers and amounts are noted first and taken later, so a lacking material or fee
  // refuses the request with the bag untouched. A material of 3 in a production of 5 needs 15.
  std::vector<std::pair<int64_t, int64_t>> spend;
  for (const ItemEntry& material : RecipeMaterials(*recipe)) {
    const Item* stack = Usable(bag, material, material.Count * count);
    Require(stack != nullptr, ErrorCode::eFailure_Item_NotEnough);
    spend.emplace_back(stack->ItemSeq, material.Count * count);
  }
  // Widened before multiplying: a price of 3,000,000 times 999 is 2,997,000,000, more than 32 bits
  // with a sign can hold.
  const int64_t fee = int64_t{recipe->Price} * count;
  Require(bag.CountOf(static_cast<int32_t>(recipe->TaxItemIndex)) >= fee, ErrorCode::eFailure_ZEN_Lack);

  STC_ITEM_PRODUCTION_ACKT answer{.ProductionIndex = request.ProductionIndex()};
  for (const auto& [seq, amount] : spend) answer.UpdateMaterialItemList.push_back(bag.Take(seq, amount));
  answer.UpdateTaxItemInfo = bag.Pay(static_cast<int32_t>(recipe->TaxItemIndex), fee);
  const int32_t index = static_cast<int32_t>(product->RewardItemIndex);
  const int64_t made = int64_t{product->RewardCnt} * count;
  if (productRow->ItemUseType == TBL::ItemUseType_Equip) {
    // Equipment is added piece by piece, so the answer names each one by its own sequence number.
    // A reward count of 2 gives two entries of 1.
    for (int64_t i = 0; i < made; ++i) {
      const ServerItemInfoT piece = bag.Add(call.world, index);
      answer.GetItem.push_back(
          UpdateItemInfoT{.ItemSeq = piece.ItemSeq, .ItemIndex = index, .ItemAddCount = 1, .ItemTotCount = 1});
    }
  } else {
    // Other products are added in one go: the answer gives the amount made as added, and the count
    // that Add returns as the total.
    const ServerItemInfoT total = bag.Add(call.world, index, made);
    answer.GetItem.push_back(UpdateItemInfoT{
        .ItemSeq = total.ItemSeq, .ItemIndex = index, .ItemAddCount = made, .ItemTotCount = total.ItemCount});
  }
  call.Reply(answer);
}

}  // namespace farland::sandbox
