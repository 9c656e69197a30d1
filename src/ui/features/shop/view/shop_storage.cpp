/*
 * Shows the account's warehouse as a pane of slots bound to StorageManager's item dictionary, and
 * sends listing, sorting and expansion requests through ShopManager. Setup makes the subscriptions
 * and must run first, since ReqStorageList sends nothing until then. Stacks reach the pane through
 * the store: a change there alters the bound rows, which are handed to the pane and arranged again
 * under the current tab. The request callbacks only bring the tab, the counter, the sort button
 * and the expand control up to date.
 */
#include "ui/features/shop/view/shop_storage.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/resource_inputer.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

// By type, a stack of no type last, where the empty slots stand; then the higher equip type first, index and
// sequence.
auto OrderKey(const ItemInfo& item) {
  // Tuples compare from left to right and false sorts before true, so typed stacks come first
  // whatever number ItemType_None has. Negating the equip type turns the ascending sort round: 3
  // and 1 become -3 and -1, so 3 leads. A stack without a table row counts as having no type.
  const auto row = TableManager::GetItem(item.ItemIndex);
  const TBL::ItemType type = row ? row->ItemType : TBL::ItemType_None;
  return std::tuple(type == TBL::ItemType_None, static_cast<int32_t>(type), -static_cast<int32_t>(item.ItemEquipType),
                    item.ItemIndex, item.ItemSeq);
}

}  // namespace

FARLAND_COMPONENT(StorageItemSlot);
FARLAND_COMPONENT(ShopStorage);

void StorageItemSlot::LongPointerDown() {
  const auto tooltips = ItemTooltipUIController::Instance();
  if (!tooltips) return;
  const auto stored = StorageManager::Instance();
  // The slot itself is passed on only while the store still holds its stack. An empty slot, or one
  // whose stack has gone, is described from its index, level and sequence instead.
  if (stored && ItemSeq > 0 && stored->GetItem(ItemSeq)) {
    tooltips->OpenItemTooltipLeft(*this);
  } else {
    tooltips->OpenItemTooltipLeft(ItemIndex, LV(), ItemSeq);
  }
}

void ShopStorage::Setup() {
  const StorageManager& store = *StorageManager::Instance();
  // The list follows the store: a list answer empties it and fills it afresh, in the warehouse's order.
  _Slots.Show(store.ItemInfoDictionary(), [](const ItemInfo& item) {
    // A stack whose item has no table row, or whose row is not meant for the inventory view, is
    // filtered out.
    const auto row = TableManager::GetItem(item.ItemIndex);
    return row && row->IsViewInventory;
  });
  _Slots.Listed().Changed().Subscribe(this, [this](int) {
    TakeRows(_Slots);
    RefreshSiblingIndex();
  });
  _Slots.Tapped.Subscribe(this, [this](const Shared<ItemInfo>& item) { Tap(item); });
  // Sorting is offered again once the warehouse changes.
  for (const auto* change : {&store.ItemInfoDictionary().Added, &store.ItemInfoDictionary().Removed})
    change->Subscribe(this, [this](int64_t, const Shared<ItemInfo>&) { _OnOrder->SetActive(true); });
  store.ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) {
    if (const auto slot = FindSlot(item->ItemSeq)) slot->UpdateItemInfo(*item);
  });
  store.ItemCount().Subscribe(this, [this] { UpdateStorageCount(StorageManager::Instance()->ItemCount().Get()); });
  // The handlers hear a toggle going off as well as on. Acting only on the one going on keeps the
  // tab being left from setting its own group again.
  _Toggle_All->Changed.Subscribe(this, [this](bool on) {
    if (on) CheckInventoryGroup(TBL::ItemUseType_None);
  });
  _Toggle_Equip->Changed.Subscribe(this, [this](bool on) {
    if (on) CheckInventoryGroup(TBL::ItemUseType_Equip);
  });
  _Toggle_Use->Changed.Subscribe(this, [this](bool on) {
    if (on) CheckInventoryGroup(TBL::ItemUseType_Etc);
  });
  ShopManager::Instance()->StorageListed.Subscribe(this, [this] { ApplyList(); });
  ShopManager::Instance()->CartLines().Changed().Subscribe(
      this, [this](const auto&) { MarkCartStacks(ShopManager::Instance()->CartTakesFromWarehouse()); });
  UpdateStorageCount(0);
  // Set last, so that no list is requested before the subscriptions that handle its answer exist.
  prepared = true;
}

void ShopStorage::MakeItemList(TBL::ShopType) { ReqStorageList(); }

// An empty warehouse is asked for every time, as is one whose slots have drifted from the store.
void ShopStorage::ReqStorageList() {
  _Slots.View().Get<ScrollView>()->ScrollToStart();
  // With 0 stored stacks the request always goes out; with 12 stacks and 12 slots it is skipped;
  // with 12 stacks and 11 slots it is sent. The scroll position is reset in all three cases.
  if (!prepared || (StorageManager::Instance()->ItemCount().Get() >= 1 && !CheckStorageCount())) return;
  ShopManager::Instance()->ReqStorageList();
}

int32_t ShopStorage::MaxSlot() { return ShopManager::Instance()->StorageMaxSlot().Get(); }

// True means that the slots and the store disagree, so the list needs asking for again.
bool ShopStorage::CheckStorageCount() const { return _Slots.Count() != StorageManager::Instance()->ItemCount().Get(); }

// Runs after the store was emptied and before it is filled again.
void ShopStorage::ApplyList() {
  _Toggle_All->SetOn(true);
  // The count follows the store's changes; an empty warehouse changes nothing, so its room is told here.
  UpdateStorageCount(StorageManager::Instance()->ItemCount().Get());
}

void ShopStorage::CheckInventoryGroup(TBL::ItemUseType group) {
  SelectTab = group;
  RefreshSiblingIndex();
}

void ShopStorage::UpdateStorageCount(int32_t count) {
  _SlotCount->SetText(std::to_string(count) + "/" + std::to_string(MaxSlot()));
}

void ShopStorage::RefreshSiblingIndex() {
  ArrangeSlots();
  // With a limit of 200, the control stays at 180 slots and goes at 200. A MaxSlot of 0 never
  // hides it, even if the limit were 0 too.
  if (MaxSlot() >= TableManager::Vars()->Storage_MaxSlotsCnt && MaxSlot() > 0) _ExpandObject->SetActive(false);
}

// One step of the warehouse's own; the inventory's step would buy the wrong amount of room.
int32_t ShopStorage::ExpansionStep() const { return TableManager::Vars()->Storage_SlotsAddCnt; }

void ShopStorage::OnClick_ExpandSlot() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  // The price is looked up by the size after the expansion: with 50 slots and a step of 10, the
  // entry for 60 is used. Without such an entry the picker does not open.
  const auto cost =
      TableManager::GetSlotExpansionCost(vars.Storage_SlotsExpansionGroupIndex, MaxSlot() + ExpansionStep());
  if (!cost) return;
  std::vector<int32_t> indexes;
  std::vector<int64_t> amounts;
  // The two lists run in parallel: the amount at a position belongs to the item index at the same
  // position.
  for (const ItemEntry& entry : ParseItemEntries(cost->CostList)) {
    indexes.push_back(static_cast<int32_t>(entry.Index));
    amounts.push_back(entry.Count);
  }
  if (const auto picker = ResourceInputer::Instance())
    picker->CallResourceInputer(
        this, [this](const SelectResource& choice) { ReqExpandSlot(choice); }, ToLocales("TradeShop_UI_029"),
        std::move(indexes), std::move(amounts));
}

void ShopStorage::ReqExpandSlot(const SelectResource& choice) {
  // The picker answers with an item index, but the request names a stack by its sequence, so the
  // held item is looked up first. If none is held, nothing is sent.
  const auto paid = ItemManager::Instance()->GetItemByIndex(choice.SelectResourceItemIndex);
  if (!paid) return;
  ShopManager::Instance()->ReqStorageExpand(paid->ItemSeq, this, [this](int32_t) {
    RefreshSiblingIndex();
    UpdateStorageCount(StorageManager::Instance()->ItemCount().Get());
  });
}

void ShopStorage::OnClick_OnOrder() {
  ShopManager::Instance()->ReqStorageSort(this, [this] { StorageSort(); });
}

void ShopStorage::StorageSort() {
  // The button stays hidden until the store adds or removes a stack, which is when Setup's
  // handlers show it again.
  _OnOrder->SetActive(false);
  ClearSelected();
  _Slots.Sort([](const auto& x, const auto& y) { return OrderKey(*x) < OrderKey(*y); });
  // Every slot is shown again before the sorted rows are taken over; RefreshSiblingIndex then
  // arranges them for the current tab.
  for (const auto& slot : ItemSlots) slot->ShowSlot(true);
  TakeRows(_Slots);
  RefreshSiblingIndex();
}

}  // namespace farland
