/*
 * Keeps the bag's grid in step with the item store and decides which slots show, and in what
 * order. InitSubscribe ties store events and interface facts to the handlers. While _Init is
 * false, as during a refill, the handlers still fill the grid, but nothing is marked new, laid out
 * or equipped automatically; InitInventory(true) then catches up on the layout. Layout goes
 * through CheckInventoryGroup, which derives the display order from the grid's list without
 * changing that list.
 */
#include "ui/features/items/view/inventory.h"

#include <algorithm>
#include <tuple>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "ui/features/items/view/equipment_panel.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// The lowest character level at which arriving gear is put on automatically; 16 itself qualifies.
constexpr int kFirstAutoEquipLevel = 16;

bool CanWear(int32_t itemIndex) {
  return Battle::IsCanEquipItemByClass(UserInfo::Instance()->SelectCharType, itemIndex);
}

// By kind with the empty slots last, then worn pieces first.
auto SortKey(const Ref<ItemSlot>& slot) {
  // False sorts before true, which puts the empty slots last. The place is negated so that higher
  // values come first, and the sequence number settles ties between equal items.
  return std::tuple(slot->ItemType == TBL::ItemType_None, slot->ItemType, -static_cast<int>(slot->EqiupType()),
                    slot->ItemIndex, slot->ItemSeq);
}

}  // namespace

void Inventory::InitSubscribe() {
  const ItemManager& items = *ItemManager::Instance();
  using Record = Shared<ItemInfo>;
  items.ItemInfoDictionary().Removed.Subscribe(this, [this](int64_t, const Record& item) { RemoveItem(*item); });
  items.ItemInfoDictionary().Added.Subscribe(this, [this](int64_t, const Record& item) { AddItem(*item); });
  items.ItemSubject().Subscribe(this, [this](const Record& item) { UpdateItem(*item); });
  items.ItemAutoEquipSubject().Subscribe(this, [this](const Record& item) { AutoEquipItem(item); });
  // The start of a refill lowers the flag; its end raises it and lays out the whole bag once.
  Hear<BagRefilling>(this, [this](const BagRefilling& refill) { InitInventory(!refill.underWay); });
  Hear<BagItemsSwapped>(this, [this](const BagItemsSwapped& swap) { InventorySwap(swap.itemSeq, swap.swapSeq); });
  AnswerShowing(this, Showing::BagItem, [this](int32_t itemIndex) {
    const auto slot = _Grid->GetItemSlotByIndex(itemIndex);
    return slot ? Ref<SceneObject>(slot->Object()) : nullptr;
  });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold != TutorialHold::BagOpen) return;
    HoldOpen(held.on);
    if (held.on) {
      // Selecting the tab scrolls back only if the tab changes, so the scroll is reset separately
      // before it is locked below.
      SelectAllToggle();
      InitInventoryScroll();
    }
    OnInventoryScroll(!held.on);
  });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    // OpenInventory is a toggle: without the check, this request would close a bag that is already
    // open.
    if (asked.ask == TutorialAsk::OpenBag && !IsOpenInventory()) OpenInventory();
  });
}

void Inventory::InitInventory(bool init) {
  _Init = init;
  if (!init) return;
  // A changed bag no longer counts as sorted, even if the new item happens to fit the order.
  Sorted.Set(false);
  CheckInventoryGroup(SelectTab);
  CheckNewItem();
}

void Inventory::AddItem(const ItemInfo& itemInfo) {
  _Grid->AddItem(itemInfo);
  if (const auto slot = _Grid->GetItemSlot(itemInfo.ItemSeq)) {
    slot->SetUsable(CanWear(itemInfo.ItemIndex));
    if (_Init && slot->ItemType != TBL::ItemType_Zen) {
      slot->SetNew(true);
      NewItemIndex.Emit(itemInfo.ItemIndex);
    }
  }
  // Handing the flag back to itself lays the bag out again in normal use and does nothing during a
  // refill. It follows SetNew, because it also recomputes NewItem.
  InitInventory(_Init);
  ChangeWeightNotice();
}

void Inventory::RemoveItem(const ItemInfo& itemInfo) {
  _Grid->RemoveItem(itemInfo);
  InitInventory(_Init);
}

void Inventory::UpdateItem(const ItemInfo& itemInfo) {
  const auto slot = _Grid->GetItemSlot(itemInfo.ItemSeq);
  // Compared before the grid is updated, as the slot then still has the old amount: 3 growing to 5
  // is reported, 5 falling to 3 is not.
  if (_Init && slot && slot->ItemType != TBL::ItemType_Zen && slot->Amount() < itemInfo.ItemAmount) {
    NewItemIndex.Emit(itemInfo.ItemIndex);
  }
  _Grid->UpdateItem(itemInfo);
  CheckNewItem();
}

void Inventory::ExpansionSlot() {
  _Grid->CreateSlots(static_cast<int>(TableManager::Vars()->Inventory_SlotsAddCnt));
  // Moves the expansion button behind the slots just created.
  RefreshExpansion();
}

void Inventory::CheckNewItem() {
  NewItem.Set(std::ranges::any_of(_Grid->ItemSlots, [](const auto& slot) { return slot->IsNew(); }));
}

void Inventory::ClearNew() {
  for (const auto& slot : _Grid->ItemSlots) slot->SetNew(false);
  NewItem.Set(false);
}

bool Inventory::IsValidSelectedTab(const ItemSlot& slot) const {
  // Empty slots match no tab. Past this, the two sides below must agree: the Equip tab takes only
  // equipment, and a tab other than None or Equip takes all the rest.
  if (slot.ItemIndex < 1) return false;
  return SelectTab == TBL::ItemUseType_None ||
         (SelectTab == TBL::ItemUseType_Equip) == (slot.ItemUseType == TBL::ItemUseType_Equip);
}

void Inventory::CheckInventoryGroup(TBL::ItemUseType tab) {
  if (!_Init) return;
  // The exchange returns the previous tab, so the view jumps back only on a real change; a new
  // layout after an added item keeps the player's scroll position.
  if (std::exchange(SelectTab, tab) != tab) InitInventoryScroll();
  ItemTouches::Instance()->ClearInventorySelect();
  RefreshSiblingIndex();
  RefreshExpansion();
}

void Inventory::SelectAllToggle() {
  _Tabs->Select(0);
  CheckInventoryGroup(TBL::ItemUseType_None);
}

void Inventory::RefreshSiblingIndex() {
  // Works on a copy, so the bag's own order survives a change of tab. With potion, sword, empty,
  // helmet in the list, the Equip tab displays sword, helmet, potion, empty, the last two hidden.
  std::vector<Ref<ItemSlot>> display = _Grid->ItemSlots;
  std::ranges::stable_partition(display, [this](const auto& slot) { return IsValidSelectedTab(*slot); });
  int position = 0;
  for (const auto& slot : display) {
    slot->ShowSlot(IsValidSelectedTab(*slot));
    // Positions before this one are already final, so moving a later slot forward doesn't disturb
    // them.
    if (&_Grid->ItemSlotParent().Child(position) != &slot->Object()) slot->Object().SetSiblingIndex(position);
    ++position;
  }
}

void Inventory::RefreshExpansion() {
  _SlotExpansionBtn->SetActive(
      std::cmp_less(ItemManager::Instance()->MaxSlot().Get(), TableManager::Vars()->Inventory_Max_Slot));
  _SlotExpansionBtn->Object().MoveToLast();
}

void Inventory::InventorySwap(int64_t itemSeq, int64_t swapSeq) {
  const ItemManager& items = *ItemManager::Instance();
  const auto slot = _Grid->GetItemSlot(itemSeq), swapSlot = _Grid->GetItemSlot(swapSeq);
  const auto item = items.GetItem(itemSeq), swapItem = items.GetItem(swapSeq);
  if (!slot || !swapSlot || !item || !swapItem) return;

  // The slots keep their places and trade contents. Both slots and both records were looked up
  // beforehand, since after the first refill the sequence numbers no longer tell the slots apart.
  const auto refill = [](ItemSlot& target, const ItemInfo& record, bool usable) {
    target.InitItemSlot();
    target.AddItemInfo(record);
    target.SetUsable(usable);
  };
  // Saved now because the first refill overwrites it.
  const bool usable = slot->IsUsable();
  refill(*slot, *swapItem, swapSlot->IsUsable());
  refill(*swapSlot, *item, usable);
  Sorted.Set(false);
}

void Inventory::InventorySort() {
  Sorted.Set(true);
  // Sorts the grid's list itself; the layout that follows carries the new order over to the
  // display.
  std::ranges::stable_sort(_Grid->ItemSlots, {}, SortKey);
  CheckInventoryGroup(SelectTab);
}

void Inventory::InventorySortOrder() {
  std::ranges::stable_sort(_Grid->ItemSlots, {}, [](const auto& slot) { return slot->Object().SiblingIndex(); });
}

void Inventory::AutoEquipItem(const Shared<ItemInfo>& itemInfo) {
  if (!_Init || CharacterInfo::Instance()->CharInfo.CharLv.Get() < kFirstAutoEquipLevel) return;
  const auto slot = _Grid->GetItemSlot(itemInfo->ItemSeq);
  // This only sends the request; the slots change when the store reports the item as equipped.
  if (slot && CanWear(itemInfo->ItemIndex) && CheckItemAutoEquip(*slot)) Battle::ReqEquipItem(*itemInfo);
}

bool Inventory::CheckItemAutoEquip(const ItemSlot& slot) const {
  if (slot.ItemUseType != TBL::ItemUseType_Equip || slot.ItemType == TBL::ItemType_Armor_Shield || slot.IsWorn()) {
    return false;
  }
  const auto panel = EquipmentPanel::Instance();
  const auto places = TableManager::GetItemEquip(slot.ItemType);
  // One free place is enough: with two places and one taken, the item still qualifies. With all
  // taken it doesn't, so a worn piece is not replaced.
  return panel && places &&
         std::ranges::any_of(places->EquipType, [&](TBL::EquipType place) { return !panel->GetEquipmentSlot(place); });
}

FARLAND_COMPONENT(Inventory);

}  // namespace farland
