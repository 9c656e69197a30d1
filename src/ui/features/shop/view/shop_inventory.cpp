/*
 * Shows the player's bag inside a shop window as a bound list of item slots that three tabs
 * filter. ShowBag fills the list in the order of the bag grid; the list's change then rebuilds
 * ItemSlots, marks running trade periods and arranges the rows for the current tab. That chain,
 * like the updates of items, counts and cart marks, hangs on the subscriptions made in Setup, so
 * Setup has to run before a list is made. Grey marks a stack that is wholly in the cart or, in
 * storage mode, one that may not be stored.
 */
#include "ui/features/shop/view/shop_inventory.h"

#include <algorithm>
#include <string>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/server_clock.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

// A limit time equal to the present moment counts as over.
bool TradePeriodRunning(const ItemInfo& item) { return item.ItemTradeLimitTime > Helpers::GetNowLocalTime(); }

}  // namespace

FARLAND_COMPONENT(ShopItemSlot);
FARLAND_COMPONENT(ShopInventory);

void ShopItemSlot::SetItemSlot(int64_t itemSeq, int32_t itemLv, int32_t itemIndex, int64_t itemAmount,
                               TBL::EquipType itemEqiupType, int32_t buyPrice, int32_t buyItemIndex) {
  // Going through AddItemInfo gives a cart slot the same colour reset and sell price lookup as a
  // slot of a pane.
  AddItemInfo(ItemInfo{.ItemSeq = itemSeq,
                       .ItemIndex = itemIndex,
                       .ItemAmount = itemAmount,
                       .ItemLevel = itemLv,
                       .ItemEquipType = itemEqiupType});
  ItemBuyPrice = buyPrice;
  ItemBuyIndex = buyItemIndex;
}

void ShopItemSlot::SettingView(const Shared<ItemInfo>& item) {
  // The exchange returns the old flag, so the block runs on the first call only. A row that is
  // reused for another stack skips it and just takes the new stack.
  if (!std::exchange(_Prepared, true)) {
    Object().SetLocalScale({1.1f, 1.1f, 1});
    InitItemSlot();
    ShowSlot(false);
  }
  AddItemInfo(*item);
}

void ShopItemSlot::AddItemInfo(const ItemInfo& itemInfo) {
  ItemSlot::AddItemInfo(itemInfo);
  // A slot takes a new stack in its own colour: emptying the cart greys empty slots too, and a sold stack's slot
  // keeps its grey.
  image->SetGrey(false);
  if (const auto row = TableManager::GetItem(itemInfo.ItemIndex))
    ItemSellPrice = static_cast<int32_t>(row->SellGoldCost);
}

ItemInfo ShopItemSlot::Stack() const {
  // Built from what the slot shows, not looked up in the bag, so fields not listed here, such as
  // the trade limit time, keep ItemInfo's defaults.
  return {.ItemSeq = ItemSeq,
          .ItemIndex = ItemIndex,
          .ItemAmount = Amount(),
          .ItemLevel = LV(),
          .ItemEquipType = EqiupType()};
}

void ShopItemSlot::InitItemSlot() {
  ItemSlot::InitItemSlot();
  OnTradeLock(false);
}

// Compares whole amounts: a slot of 20 turns grey with 20 in the cart and not with 19. The call
// clears grey as well as setting it, so CheckItemColor has to come after it.
void ShopItemSlot::SetItemColor(int64_t cartAmount) { image->SetGrey(cartAmount == Amount()); }

bool ShopItemSlot::IsStorageSave() const { return ShopManager::MayStore(ItemIndex, IsWorn()); }

void ShopItemSlot::CheckItemColor() {
  if (!IsStorageSave()) image->SetGrey(true);
}

void ShopItemSlot::CheckTradeLimit(const ItemInfo& itemInfo) {
  OnTradeLock(itemInfo.ItemSeq >= 0 && TradePeriodRunning(itemInfo));
}

bool ShopItemSlot::IsTradeOk() const {
  // Asks the bag for the current record instead of using what the slot was filled with. A slot
  // without a stack, or whose stack is gone from the bag, counts as free to trade.
  const auto item = ItemSeq < 0 ? nullptr : ItemManager::Instance()->GetItem(ItemSeq);
  return !item || !TradePeriodRunning(*item);
}

void ShopInventory::Setup() {
  const ItemManager& items = *ItemManager::Instance();
  _Slots.Listed().Changed().Subscribe(this, [this](int) {
    // TakeRows has to come first, because the two calls after it walk ItemSlots, which until then
    // still holds the rows of the previous list.
    TakeRows(_Slots);
    MarkRows();
    RefreshSiblingIndex();
  });
  _Slots.Tapped.Subscribe(this, [this](const Shared<ItemInfo>& item) { Tap(item); });
  items.ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) { UpdateItem(*item); });
  // The label shows the used and the maximum slots together, so a change of either number rewrites
  // it.
  items.ItemCount().Subscribe(this, [this] { UpdateInvenCount(ItemManager::Instance()->ItemCount().Get()); });
  items.MaxSlot().Subscribe(this, [this] { UpdateInvenCount(ItemManager::Instance()->ItemCount().Get()); });
  ShopManager::Instance()->CartLines().Changed().Subscribe(this, [this](const auto&) { MarkCartStacks(); });
  _Toggle_All->Changed.Subscribe(this, [this](bool on) {
    // A tab being switched off is ignored, so moving from one tab to another arranges the rows
    // once.
    if (on) SelectGroup(TBL::ItemUseType_None);
  });
  _Toggle_Equip->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectGroup(TBL::ItemUseType_Equip);
  });
  _Toggle_Use->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectGroup(TBL::ItemUseType_Etc);
  });
}

// The bag gives what is sold or stored; in the warehouse what may not be stored stays greyed.
void ShopInventory::MarkCartStacks() {
  const ShopManager& shop = *ShopManager::Instance();
  ShopSlotPane::MarkCartStacks(!shop.CartTakesFromWarehouse());
  if (shop.CartMode() != TBL::ShopType_Storage) return;
  // The pass above sets each slot's colour from the cart alone and so lifts the grey of items that
  // may not be stored; this puts it back.
  for (const auto& slot : ItemSlots) slot->CheckItemColor();
}

void ShopInventory::SelectGroup(TBL::ItemUseType group) {
  SelectTab = group;
  RefreshSiblingIndex();
}

void ShopInventory::MakeItemList(TBL::ShopType shopType) {
  _Slots.View().Get<ScrollView>()->ScrollToStart();
  ShowBag(false, false);
  if (shopType == TBL::ShopType_Storage) {
    // Done after ShowBag, because a slot that takes a stack returns to its own colour.
    for (const auto& slot : ItemSlots) slot->CheckItemColor();
  }
}

void ShopInventory::MakeSellItemList() { ShowBag(true, false); }
void ShopInventory::MakeTradeItemList() { ShowBag(true, true); }

// A gain while a sell list is shown is tested as the list's own stacks were.
void ShopInventory::ShowBag(bool viewTradeLimit, bool market) {
  // Both flags are set before Show, since the filter below and MarkRows read them from the
  // members.
  _viewTradeLimit = viewTradeLimit;
  _isTradeShop = market;
  // The toggle is set without its event, so SelectTab has to be set by hand to agree with it.
  _Toggle_All->SetOnSilently(true);
  SelectTab = TBL::ItemUseType_None;
  UpdateInvenCount(ItemManager::Instance()->ItemCount().Get());
  const ItemManager& items = *ItemManager::Instance();
  std::vector<Shared<ItemInfo>> bag;
  for (const auto& bagSlot : Inventory::Instance()->Grid().ItemSlots) {
    if (auto item = bagSlot && bagSlot->ItemSeq > 0 ? items.GetItem(bagSlot->ItemSeq) : nullptr) bag.push_back(item);
  }
  _Slots.Show(items.ItemInfoDictionary(), bag, [this](const ItemInfo& item) {
    const auto row = TableManager::GetItem(item.ItemIndex);
    // Hidden item kinds are left out of each list, while IsSellable is asked only on the sell and
    // market lists.
    return row && row->IsViewInventory && (!_viewTradeLimit || ShopManager::Instance()->IsSellable(item, _isTradeShop));
  });
}

// A sell list marks what trades only after a while.
void ShopInventory::MarkRows() {
  if (!_viewTradeLimit) return;
  const ItemManager& items = *ItemManager::Instance();
  for (const auto& slot : ItemSlots) {
    if (const auto item = items.GetItem(slot->ItemSeq)) slot->CheckTradeLimit(*item);
  }
}

void ShopInventory::ClearItemList() { _Slots.Clear(); }

void ShopInventory::UpdateItem(const ItemInfo& itemInfo) {
  if (const auto slot = FindSlot(itemInfo.ItemSeq)) slot->UpdateItemInfo(itemInfo);
}

bool ShopSlotPane::IsValidSelectedTab(const ShopItemSlot& slot) const {
  if (slot.ItemIndex < 1) return false;
  if (SelectTab == TBL::ItemUseType_None) return true;
  if (SelectTab == TBL::ItemUseType_Equip) return slot.ItemUseType == TBL::ItemUseType_Equip;
  // The third tab takes whatever is not equipment, not just items whose type is Etc.
  return slot.ItemUseType != TBL::ItemUseType_Equip;
}

void ShopSlotPane::ArrangeSlots() {
  int position = 0;
  // Two passes number the slots without gaps. If the tab takes A and C out of A, B, C, the first
  // pass gives them 0 and 1, and the second hides B and gives it 2.
  for (const bool valid : {true, false}) {
    for (const auto& slot : ItemSlots) {
      if (IsValidSelectedTab(*slot) != valid) continue;
      slot->ShowSlot(valid);
      slot->Object().SetActive(valid);
      slot->Object().SetSiblingIndex(position++);
    }
  }
}

void ShopSlotPane::MarkCartStacks(bool source) {
  const ShopManager& shop = *ShopManager::Instance();
  // When the cart does not take from this pane, amounts are compared with 0, which clears the grey
  // from slots that hold a stack.
  for (const auto& slot : ItemSlots) slot->SetItemColor(source ? shop.CartAmountOfStack(slot->ItemSeq) : 0);
}

Ref<ShopItemSlot> ShopSlotPane::FindSlot(int64_t itemSeq) const {
  // Slots hidden by the tab are searched too; the result is null when the pane has no such stack.
  const auto found = std::ranges::find(ItemSlots, itemSeq, [](const auto& slot) { return slot->ItemSeq; });
  return found == ItemSlots.end() ? nullptr : *found;
}

void ShopSlotPane::ClearSelected() {
  for (const auto& slot : ItemSlots) slot->SetSelected(false);
}

std::vector<Ref<ShopItemSlot>> ShopSlotPane::ShownSlots() const {
  std::vector<Ref<ShopItemSlot>> shown;
  for (const auto& slot : ItemSlots) {
    if (IsValidSelectedTab(*slot)) shown.push_back(slot);
  }
  return shown;
}

std::vector<Ref<ShopItemSlot>> ShopInventory::AutoItemInsert() const {
  return Picked([](const ShopManager& shop, const ItemInfo& item) { return shop.IsAutoSold(item); });
}

std::vector<Ref<ShopItemSlot>> ShopInventory::AutoSaveItemInsert() const {
  return Picked([](const ShopManager& shop, const ItemInfo& item) { return shop.IsAutoStored(item); });
}

template <class Rule>
std::vector<Ref<ShopItemSlot>> ShopInventory::Picked(Rule rule) const {
  std::vector<Ref<ShopItemSlot>> chosen;
  const ShopManager& shop = *ShopManager::Instance();
  const ItemManager& items = *ItemManager::Instance();
  // The tab is not consulted, so auto-sell and auto-save also pick stacks that the current tab
  // hides.
  for (const auto& slot : ItemSlots) {
    const auto item = slot->ItemSeq > 0 ? items.GetItem(slot->ItemSeq) : nullptr;
    if (item && rule(shop, *item)) chosen.push_back(slot);
  }
  return chosen;
}

void ShopInventory::UpdateInvenCount(int32_t count) {
  if (_SlotCount)
    _SlotCount->SetText(std::to_string(count) + "/" + std::to_string(ItemManager::Instance()->MaxSlot().Get()));
}

}  // namespace farland
