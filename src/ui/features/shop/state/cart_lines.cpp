/*
 * Keeps the cart of the shop and the warehouse as plain lines inside ShopManager, with one
 * selected place. The add methods check what may enter, then append a line or raise one already
 * there, and stepping and filling change the selected line. Changes to lines pass through
 * ChangeCartLines, or ClearCart when all go, so CurrentSlotCount follows the lines. _CartMode and
 * _current_storageType decide whether a line means a stack or a product, and with it the weight's
 * sign and the total.
 */
#include <algorithm>
#include <utility>

#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

// An item missing from the table weighs 0. Callers must test for that before dividing carrying
// room by the weight.
int32_t WeightOf(const CartLine& line) {
  const auto row = TableManager::GetItem(line.ItemIndex);
  return row ? static_cast<int32_t>(row->Weight) : 0;
}

bool IsEquipment(int32_t itemIndex) {
  const auto row = TableManager::GetItem(itemIndex);
  return row && row->ItemUseType == TBL::ItemUseType_Equip;
}

// A product has no stack yet, so the bought item's index fills the sequence as well. Two products
// of the same item then share a sequence, which is why lines of products are matched by ShopIndex.
CartLine ProductLine(const TBL::FLM_Shop::Shop& product, int64_t amount) {
  const auto index = static_cast<int32_t>(product.BuyItemId);
  return {{.ItemSeq = index, .ItemIndex = index, .ItemCount = amount},
          static_cast<int32_t>(product.Index),
          static_cast<int32_t>(product.Cost),
          static_cast<int32_t>(product.CostItemId)};
}

}  // namespace

bool ShopManager::CartSells() const { return FLM_Extentions::IsSellShop(_CartMode); }

bool ShopManager::CartHoldsStacks() const { return CartSells() || _CartMode == TBL::ShopType_Storage; }

// Everything but Storing counts as taking out while the cart is in warehouse mode, and this choice
// decides where StackOf looks for the stack.
bool ShopManager::CartTakesFromWarehouse() const {
  return _CartMode == TBL::ShopType_Storage && _current_storageType != CartDirection::Storing;
}

// Lines of one direction have no meaning in the other, so a change empties the cart. Setting the
// same direction again keeps the lines, which lets the window call this on each tap.
void ShopManager::CheckCartStorageType(CartDirection storageType) {
  if (storageType == _current_storageType) return;
  ClearCart();
  _current_storageType = storageType;
}

// Gives null for any place outside the lines, including the -1 that stands for no selection. The
// pointer leads into the current vector and must not be used after ChangeCartLines has replaced
// it.
const CartLine* ShopManager::CartLineAt(int place) const {
  const auto& lines = _CartLines.Get();
  return place >= 0 && place < std::ssize(lines) ? &lines[place] : nullptr;
}

// Equipment is left out on purpose: pieces are not merged, so a product of equipment reports -1
// even when the cart holds it.
int ShopManager::ProductLineOf(int32_t shopIndex) const {
  const auto& lines = _CartLines.Get();
  const auto found = std::ranges::find_if(lines, [&](const CartLine& line) {
    return line.ItemSeq > 0 && line.ShopIndex == shopIndex && !IsEquipment(line.ItemIndex);
  });
  return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

int64_t ShopManager::CartAmountOfProduct(int32_t shopIndex) const {
  int64_t amount = 0;
  for (const CartLine& line : _CartLines.Get())
    if (line.ItemSeq > 0 && line.ShopIndex == shopIndex) amount += line.ItemCount;
  return amount;
}

// Null means the stack is gone, or that the warehouse state does not exist yet.
Shared<ItemInfo> ShopManager::StackOf(const CartLine& line) const {
  if (CartTakesFromWarehouse()) {
    const auto stored = StorageManager::Instance();
    return stored ? stored->GetItem(line.ItemSeq) : nullptr;
  }
  return ItemManager::Instance()->GetItem(line.ItemSeq);
}

// Works on a copy and sets it back whole, so observers see one finished change and never a
// half-edited list. The count is refreshed afterwards, from the new lines.
void ShopManager::ChangeCartLines(const std::function<void(std::vector<CartLine>&)>& change) {
  std::vector<CartLine> lines = _CartLines.Get();
  change(lines);
  _CartLines.Set(std::move(lines));
  UpdateCartItemCount();
}

void ShopManager::UpdateCartItemCount() {
  CurrentSlotCount.Set(static_cast<int32_t>(
      std::ranges::count_if(_CartLines.Get(), [](const CartLine& line) { return line.ItemCount > 0; })));
}

// Selecting comes after the append because SelectCartLine checks the place against the present
// lines and would turn a place not there yet into -1.
CartRefusal ShopManager::AppendCartLine(CartLine line) {
  if (std::ssize(_CartLines.Get()) >= _MaxSelectSlot) return CartRefusal::Full;
  ChangeCartLines([&](std::vector<CartLine>& lines) { lines.push_back(line); });
  SelectCartLine(static_cast<int>(_CartLines.Get().size()) - 1);
  return CartRefusal::None;
}

// Adds the warehouse's own rule, which also looks at whether the stack is worn, before the common
// path for stacks.
CartRefusal ShopManager::AddCartStorageItem(const ItemInfo& stack, bool all) {
  if (!MayStore(stack.ItemIndex, stack.ItemEquipType != TBL::EquipType_Slots_None)) return CartRefusal::Quiet;
  return AddCartItem(stack, all);
}

CartRefusal ShopManager::AddCartItem(const ItemInfo& stack, bool all) {
  const auto& lines = _CartLines.Get();
  const auto held = std::ranges::find(lines, stack.ItemSeq, &CartLine::ItemSeq);
  if (held == lines.end()) {
    return AppendCartLine({{.ItemSeq = stack.ItemSeq,
                            .ItemIndex = stack.ItemIndex,
                            .ItemLevel = stack.ItemLevel,
                            .ItemCount = all ? stack.ItemAmount : 1}});
  }
  // The place is worked out before the change because the iterator belongs to the old vector. A
  // stack of 3 with 2 in the cart goes to 3, and a further call selects the line without raising
  // it.
  const int place = static_cast<int>(held - lines.begin());
  if (held->ItemCount < stack.ItemAmount) ChangeCartLines([&](std::vector<CartLine>& now) { ++now[place].ItemCount; });
  SelectCartLine(place);
  return CartRefusal::None;
}

CartRefusal ShopManager::AddCartItem(const TBL::FLM_Shop::Shop& product, int64_t amount) {
  if (amount < 1 || SoldOut(product)) return CartRefusal::Quiet;
  const CartLine added = ProductLine(product, amount);
  // Whole units are counted: room for 50 and a weight of 60 gives 0 and the refusal, while a
  // weight of 25 gives 2 and passes. Weightless items skip the test, which also avoids dividing by
  // zero.
  if (const int32_t weight = WeightOf(added); weight >= 1 && CarryRoom(GetCartWeight()) / weight <= 0)
    return CartRefusal::TooHeavy;
  // The allowance is the product's own: another product of the same item has a limit of its own.
  if (Allowance(added.ShopIndex, CartAmountOfProduct(added.ShopIndex)) < 1) return CartRefusal::Quiet;
  const int held = ProductLineOf(added.ShopIndex);
  if (held < 0 || IsEquipment(added.ItemIndex)) return AppendCartLine(added);
  ChangeCartLines([&](std::vector<CartLine>& lines) { lines[held].ItemCount += amount; });
  SelectCartLine(held);
  return CartRefusal::None;
}

// Buys the shortfall against the stock setting. With a setting of 100 and 40 in the bag the need
// is 60; at weight 3 and room for 120, 40 units fit, so the need falls to 40 before the product's
// limit is applied. A need of zero or less adds nothing.
void ShopManager::AddCartAutoItem(const TBL::FLM_Shop::Shop& product, int64_t maxBuyCount) {
  const CartLine added = ProductLine(product, 0);
  int64_t need = maxBuyCount - ItemManager::Instance()->GetItemCountByIndex(added.ItemIndex);
  if (need <= 0) return;
  if (const int32_t weight = WeightOf(added); weight > 0) {
    const int64_t fit = CarryRoom(GetCartWeight()) / weight;
    if (fit < 1) return;
    need = std::min(need, fit);
  }
  const int held = ProductLineOf(added.ShopIndex);
  // Within what the product's limit leaves beside its other lines: the server refuses a purchase beyond it.
  const int64_t elsewhere = CartAmountOfProduct(added.ShopIndex) - (held < 0 ? 0 : _CartLines.Get()[held].ItemCount);
  need = std::min(need, Allowance(added.ShopIndex, elsewhere));
  if (need <= 0) return;
  if (held < 0) {
    AppendCartLine(ProductLine(product, need));
    return;
  }
  ChangeCartLines([&](std::vector<CartLine>& lines) { lines[held].ItemCount = need; });
  SelectCartLine(held);
}

CartRefusal ShopManager::StepCartLine(int64_t step) {
  const int place = _selectSlot.Get();
  const CartLine* line = CartLineAt(place);
  if (!line || line->ItemIndex < 1) return CartRefusal::None;
  if (CartHoldsStacks()) {
    // Stacks are bounded by what is held: 9 in the cart plus a step of 5 on a stack of 12 gives
    // 12. If the stack has gone, the line stays as it is.
    if (const auto stack = StackOf(*line)) SetCartLineAmount(std::min(line->ItemCount + step, stack->ItemAmount));
    return CartRefusal::None;
  }
  if (IsEquipment(line->ItemIndex)) return CartRefusal::None;
  const int32_t weight = WeightOf(*line);
  int64_t fit = weight < 1 ? step : CarryRoom(GetCartWeight()) / weight;
  if (fit < 1) return CartRefusal::TooHeavy;
  // A line whose allowance fell below its amount is brought down to it; one left with nothing leaves the cart.
  fit = std::min(fit, Allowance(line->ShopIndex, static_cast<int32_t>(line->ItemCount)));
  // With 5 on the line, a step of 1 and an allowance of -2, the smaller value wins and the amount
  // becomes 3.
  const int64_t amount = line->ItemCount + std::min(step, fit);
  if (amount < 1) {
    DeleteCartItem(place);
  } else {
    SetCartLineAmount(amount);
  }
  return CartRefusal::None;
}

// Raises the selected line by the units that UnitsUpToWeight gives for the percentage, counting
// the cart's present weight and the line's own amount. A result below 1 leaves the line alone, so
// this never lowers it.
void ShopManager::FillCartLine(int32_t percent) {
  const CartLine* line = CartLineAt(_selectSlot.Get());
  if (!line || line->ItemIndex < 1) return;
  const int64_t add = UnitsUpToWeight(percent, GetCartWeight(), line->ShopIndex, line->ItemIndex,
                                      static_cast<int32_t>(line->ItemCount));
  if (add >= 1) SetCartLineAmount(line->ItemCount + add);
}

// An empty result means there is no stack to measure against, as with a product to buy, and so
// differs from an amount of 0.
std::optional<int64_t> ShopManager::SelectedStackAmount() const {
  const CartLine* line = CartLineAt(_selectSlot.Get());
  if (!line || line->ItemIndex < 1 || !CartHoldsStacks()) return std::nullopt;
  const auto stack = StackOf(*line);
  return stack ? std::optional(stack->ItemAmount) : std::nullopt;
}

// Writes to the selected line, so callers must have the right one selected. It stores the amount
// as given, and the bounds are worked out by the callers.
void ShopManager::SetCartLineAmount(int64_t amount) {
  const int place = _selectSlot.Get();
  if (!CartLineAt(place)) return;
  ChangeCartLines([&](std::vector<CartLine>& lines) { lines[place].ItemCount = amount; });
}

void ShopManager::SelectCartLine(int place) { _selectSlot.Set(CartLineAt(place) ? place : -1); }

void ShopManager::DeleteCartItem(int place) {
  if (!CartLineAt(place)) return;
  // The selection is moved before the line is erased, so it never points past the end. With place
  // 3 selected, deleting place 1 makes it 2, which is the same line after the erase. Deleting the
  // selected line leaves none selected.
  const int selected = _selectSlot.Get();
  if (selected == place) {
    _selectSlot.Set(-1);
  } else if (selected > place) {
    _selectSlot.Set(selected - 1);
  }
  ChangeCartLines([&](std::vector<CartLine>& lines) { lines.erase(lines.begin() + place); });
}

// The selection goes first, while its line still exists, and CartCleared comes last, so its
// listeners find the cart empty and the count at zero.
void ShopManager::ClearCart() {
  _selectSlot.Set(-1);
  _CartLines.Set({});
  UpdateCartItemCount();
  CartCleared.Emit();
}

bool ShopManager::CheckExistSlot() const {
  return std::ranges::any_of(_CartLines.Get(), [](const CartLine& line) { return line.ItemIndex > 0; });
}

int64_t ShopManager::GetCartItemCount(int32_t itemIndex) const {
  const auto& lines = _CartLines.Get();
  const auto found = std::ranges::find(lines, itemIndex, &CartLine::ItemIndex);
  return found == lines.end() ? 0 : found->ItemCount;
}

int64_t ShopManager::CartAmountOfStack(int64_t itemSeq) const {
  // On a buying tab the sequence of a line is an item index and could equal the sequence of an
  // unrelated stack, so the answer there is 0.
  if (!CartHoldsStacks()) return 0;
  const auto& lines = _CartLines.Get();
  const auto found = std::ranges::find(lines, itemSeq, &CartLine::ItemSeq);
  return found == lines.end() ? 0 : found->ItemCount;
}

// The sign tells how the bag's load would change. Five units of weight 4 give 20 when bought or
// taken out, and -20 when sold or stored, which CarryRoom then receives as the cart's share.
int32_t ShopManager::GetCartWeight() const {
  int32_t weight = 0;
  for (const CartLine& line : _CartLines.Get()) weight += WeightOf(line) * static_cast<int32_t>(line.ItemCount);
  const bool leavesTheBag = CartSells() || (_CartMode == TBL::ShopType_Storage && !CartTakesFromWarehouse());
  return leavesTheBag ? -weight : weight;
}

// The fee is counted by stack, so the units on a line do not matter.
int64_t ShopManager::TakeOutFee(int64_t stacks) { return stacks * TableManager::Vars()->Storage_FindCostItemCnt; }

// Storing is free, and taking out charges for lines with at least one unit: three such lines at a
// fee of 10 give 30. Selling adds count times the item's sale price, so 5 units at 20 give 100,
// and an unknown item adds 0. Buying adds count times unit cost where the cost item is in the
// table.
int64_t ShopManager::CartTotal() const {
  const auto& lines = _CartLines.Get();
  if (_CartMode == TBL::ShopType_Storage) {
    if (!CartTakesFromWarehouse()) return 0;
    return TakeOutFee(
        std::ranges::count_if(lines, [](const CartLine& line) { return line.ItemCount >= 1 && line.ItemIndex >= 1; }));
  }
  int64_t total = 0;
  for (const CartLine& line : lines) {
    if (CartSells()) {
      const auto row = TableManager::GetItem(line.ItemIndex);
      total += line.ItemCount * (row ? static_cast<int32_t>(row->SellGoldCost) : 0);
    } else if (line.CostItem > 0 && TableManager::GetItem(line.CostItem)) {
      total += line.ItemCount * line.Cost;
    }
  }
  return total;
}

}  // namespace farland
