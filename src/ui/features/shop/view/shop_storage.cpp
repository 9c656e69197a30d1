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

constexpr const char* kSlotLayout = "ui/shop/storage_slot";

// Empty slots last; then by type, the higher equip type first, index and sequence.
auto OrderKey(const ShopItemSlot& slot) {
  return std::tuple(slot.ItemType == TBL::ItemType_None, static_cast<int32_t>(slot.ItemType),
                    -static_cast<int32_t>(slot.EqiupType()), slot.ItemIndex, slot.ItemSeq);
}

}  // namespace

FARLAND_COMPONENT(StorageItemSlot);
FARLAND_COMPONENT(ShopStorage);

void StorageItemSlot::LongPointerDown() {
  const auto tooltips = ItemTooltipUIController::Instance();
  if (!tooltips) return;
  const auto stored = StorageManager::Instance();
  if (stored && ItemSeq > 0 && stored->GetItem(ItemSeq)) {
    tooltips->OpenItemTooltipLeft(*this);
  } else {
    tooltips->OpenItemTooltipLeft(ItemIndex, LV(), ItemSeq);
  }
}

void ShopStorage::Setup() {
  const StorageManager& store = *StorageManager::Instance();
  store.ItemInfoDictionary().Added.Subscribe(this, [this](int64_t, const Shared<ItemInfo>& item) { AddItem(*item); });
  store.ItemInfoDictionary().Removed.Subscribe(this,
                                               [this](int64_t, const Shared<ItemInfo>& item) { RemoveItem(*item); });
  store.ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) {
    if (const auto slot = FindSlot(item->ItemSeq)) slot->UpdateItemInfo(*item);
  });
  store.ItemCount().Subscribe(this, [this] { UpdateStorageCount(StorageManager::Instance()->ItemCount().Get()); });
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
  prepared = true;
}

void ShopStorage::MakeItemList(TBL::ShopType) { ReqStorageList(); }

// An empty warehouse is asked for every time, as is one whose slots have drifted from the store.
void ShopStorage::ReqStorageList() {
  itemsParent->ScrollToStart();
  if (!prepared || (StorageManager::Instance()->ItemCount().Get() >= 1 && !CheckStorageCount())) return;
  ShopManager::Instance()->ReqStorageList();
}

int32_t ShopStorage::MaxSlot() { return ShopManager::Instance()->StorageMaxSlot().Get(); }

bool ShopStorage::CheckStorageCount() const {
  const auto filled = std::ranges::count_if(ItemSlots, [](const auto& slot) { return slot->ItemSeq > 0; });
  return filled != StorageManager::Instance()->ItemCount().Get();
}

// Runs after the store was emptied and before it is filled again: the fill reaches the slots through the store.
void ShopStorage::ApplyList() {
  itemsParent->Content().DestroyChildren();
  ItemSlots.clear();
  PrepareItemSlot(MaxSlot());
  _Toggle_All->SetOn(true);
  // The count follows the store's changes; an empty warehouse changes nothing, so its room is told here.
  UpdateStorageCount(StorageManager::Instance()->ItemCount().Get());
}

void ShopStorage::PrepareItemSlot(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    auto& slot = Instantiate<StorageItemSlot>(kSlotLayout, &itemsParent->Content());
    slot.Object().SetLocalScale({1.1f, 1.1f, 1});
    slot.InitItemSlot();
    slot.ShowSlot(false);
    slot.OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& clicked) { OnClickEvent.Emit(clicked); });
    ItemSlots.emplace_back(slot);
  }
  RefreshSiblingIndex();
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
  if (MaxSlot() >= TableManager::Vars()->Storage_MaxSlotsCnt && MaxSlot() > 0) _ExpandObject->SetActive(false);
}

void ShopStorage::AddItem(const ItemInfo& itemInfo) {
  const auto row = TableManager::GetItem(itemInfo.ItemIndex);
  if (!row || !row->IsViewInventory) return;
  const auto free = std::ranges::find_if(ItemSlots, [](const auto& slot) { return slot->ItemSeq <= 0; });
  if (free != ItemSlots.end()) (*free)->AddItemInfo(itemInfo);
  RefreshSiblingIndex();
  _OnOrder->SetActive(true);
}

void ShopStorage::RemoveItem(const ItemInfo& itemInfo) {
  EmptySlotOf(itemInfo.ItemSeq);
  RefreshSiblingIndex();
  _OnOrder->SetActive(true);
}

// One step of the warehouse's own; the inventory's step would buy the wrong amount of room.
int32_t ShopStorage::ExpansionStep() const { return TableManager::Vars()->Storage_SlotsAddCnt; }

void ShopStorage::OnClick_ExpandSlot() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto cost =
      TableManager::GetSlotExpansionCost(vars.Storage_SlotsExpansionGroupIndex, MaxSlot() + ExpansionStep());
  if (!cost) return;
  std::vector<int32_t> indexes;
  std::vector<int64_t> amounts;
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
  const auto paid = ItemManager::Instance()->GetItemByIndex(choice.SelectResourceItemIndex);
  if (!paid) return;
  ShopManager::Instance()->ReqStorageExpand(paid->ItemSeq, this, [this](int32_t added) {
    PrepareItemSlot(added);
    UpdateStorageCount(StorageManager::Instance()->ItemCount().Get());
  });
}

void ShopStorage::OnClick_OnOrder() {
  ShopManager::Instance()->ReqStorageSort(this, [this] { StorageSort(); });
}

void ShopStorage::StorageSort() {
  _OnOrder->SetActive(false);
  ClearSelected();
  std::ranges::stable_sort(ItemSlots, [](const auto& x, const auto& y) { return OrderKey(*x) < OrderKey(*y); });
  for (const auto& slot : ItemSlots) {
    slot->Object().MoveToLast();
    slot->ShowSlot(true);
  }
  RefreshSiblingIndex();
}

}  // namespace farland
