/*
 * Turns touches in the bag and the equipment panel into selecting, using, moving and wearing
 * items. Two references carry the state, the selected bag slot and the selected equipment slot,
 * and their setters pass each change on to the equipment panel, the detail button and the compact
 * cards. ConnectItemWindows runs on CharacterArriving and subscribes the click handlers to both
 * windows. Uses go through Battle, and OwnItemEquipped later clears both selections.
 */
#include "ui/features/items/view/item_touches.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/character_arrival.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/equipment_panel.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// A null slot is passed on as well, since that is how the card gets hidden.
void ShowCard(bool left, Ref<BaseItemSlot> slot) {
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->ShowSimpleCard(left, std::move(slot));
}

// Gives false without a battle, so a caller can treat that like a use that did not happen.
bool UseItem(int64_t itemSeq) {
  const auto battle = Battle::Instance();
  return battle && battle->DoUseItem(itemSeq, false);
}

}  // namespace

Ref<ItemSlot> ItemTouches::SelectedBagItem() {
  const auto touches = Instance();
  const auto slot = touches ? touches->SelecInventorySlot() : nullptr;
  // A selected place may be empty: a sequence of 0 or less is no item and gives null.
  return slot && slot->ItemSeq > 0 ? slot : nullptr;
}

void ItemTouches::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<CharacterArriving>(this, [this] { ConnectItemWindows(); });
  AnswerShowing(this, Showing::ChosenBagItem, [this](int32_t itemIndex) {
    const Ref<ItemSlot> chosen = _selectInventorySlot;
    // Answers only if the chosen slot holds the item asked for; otherwise null, so that no other
    // item is pointed out in its place.
    return chosen && chosen->ItemIndex == itemIndex ? Ref<SceneObject>(chosen->Object()) : nullptr;
  });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::ItemLongTouch) IsLongTouchLock = held.on;
  });
  // Finds the item by its index and uses it directly, without the selecting tap and without
  // changing the selection.
  Hear<TutorialAsked>(this, [](const TutorialAsked& asked) {
    if (asked.ask != TutorialAsk::UseBagItem) return;
    const auto bag = Inventory::Instance();
    const auto slot = bag ? bag->Grid().GetItemSlotByIndex(asked.index) : nullptr;
    if (slot && Battle::Instance()) Battle::Instance()->DoUseItem(slot->ItemSeq, false);
  });
  // Either selection may point at the item just put on, so both are dropped.
  Hear<OwnItemEquipped>(this, [this] {
    ClearInventorySelect();
    ClearEquipmentSelect();
  });
}

void ItemTouches::ConnectItemWindows() {
  // The popup side gets a function, not a copy, so each call reads the selection of that moment;
  // nullopt means that nothing is selected.
  PopupController::OfferBagSelection(this, [this]() -> std::optional<PopupController::BagSelection> {
    if (!_selectInventorySlot) return std::nullopt;
    const ItemSlot& slot = *_selectInventorySlot;
    return PopupController::BagSelection{.Seq = slot.ItemSeq, .Index = slot.ItemIndex, .Worn = slot.IsWorn()};
  });
  Hear<BagItemDeleted>(this, [this] { ClearInventorySelect(); });
  if (const auto bag = Inventory::Instance()) {
    bag->InitSubscribe();
    bag->Grid().OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { InventoryClick(slot); });
  }
  if (const auto panel = EquipmentPanel::Instance()) {
    panel->Init();
    panel->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { EquipmentPanelClick(slot); });
  }
}

void ItemTouches::InventoryClick(Ref<BaseItemSlot> itemSlot) {
  const Ref<ItemSlot> slot = itemSlot.As<ItemSlot>();
  if (!slot) return;
  Publish(TutorialEvent{TutorialType::CLICKITEM});
  // Tested before the pending move, so a second tap on the selected slot uses its item even when
  // that slot is ready to move. The effect plays only if the use went through, but the selection
  // ends either way.
  if (slot->IsSelected()) {
    if (UseItem(slot->ItemSeq)) slot->PlayTouchEffect();
    return ClearInventorySelect();
  }
  // A pending move takes this touch as its destination, so the slot is not selected as well.
  if (FinishItemMove(*slot)) return;
  SelectInBag(*slot);
  const auto quickSlots = QuickSlotController::Instance();
  // While the quick slots are being set, the slot is selected but its card is not shown.
  if (!quickSlots || !quickSlots->IsOpenQuickSetting()) ShowCard(false, slot);
}

// Finishes a pending move or selects, but never uses: holding a finger on the selected slot does
// not spend its item. No card is shown here.
void ItemTouches::InventoryLongTouch(Ref<BaseItemSlot> itemSlot) {
  if (const Ref<ItemSlot> slot = itemSlot.As<ItemSlot>(); slot && !FinishItemMove(*slot)) SelectInBag(*slot);
}

void ItemTouches::InventoryDrop(Ref<ItemSlot> itemSlot, const SceneObject& target) {
  const auto place = target.GetInParents<EquipmentSlot>();
  if (!itemSlot || !place) return;
  const auto row = TableManager::GetItem(itemSlot->ItemIndex);
  // Only equipment has places to look up. Anything else, a potion for instance, leaves this null
  // and ends in the same message as equipment dropped on the wrong place.
  const auto places =
      row && row->ItemUseType == TBL::ItemUseType_Equip ? TableManager::GetItemEquip(row->ItemType) : nullptr;
  if (!places || std::ranges::find(places->EquipType, place->EquipmentType) == places->EquipType.end()) {
    if (const auto popups = PopupController::Instance()) {
      popups->AddMsg("SystemMsg_Equip_WrongPlace", ToLocales("SystemMsg_Equip_WrongPlace"));
    }
    return;
  }
  // Worn already: a second use would take it off.
  if (!itemSlot->IsWorn()) UseItem(itemSlot->ItemSeq);
}

// True means that the touch was spent on the move. The request goes out before the clearing, which
// drops the very slot whose sequence it needs.
bool ItemTouches::FinishItemMove(const ItemSlot& destination) {
  if (!_selectInventorySlot || !_selectInventorySlot->IsMoveReady()) return false;
  Battle::ReqInvenItemMove(_selectInventorySlot->ItemSeq, destination.ItemSeq);
  ClearInventorySelect();
  return true;
}

// Precondition: the bag exists. The old marks are cleared before the new slot is marked, so that
// only one stays marked.
void ItemTouches::SelectInBag(ItemSlot& slot) {
  Inventory& bag = *Inventory::Instance();
  bag.Grid().ClearSelected();
  SetSelecInventorySlot(slot);
  slot.SetSelected(true);
  bag.SelectInventorySlot(slot);
}

void ItemTouches::ClearInventorySelect() {
  const auto bag = Inventory::Instance();
  if (bag) bag->Grid().ClearSelected();
  // The move mark must come off while the slot is still known; after the next line nothing here
  // could reach it.
  if (_selectInventorySlot) _selectInventorySlot->SetMoveReady(false);
  SetSelecInventorySlot(nullptr);
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipRight();
  if (bag) bag->InitBtn();
}

// Changes the reference but not the mark in the grid, which SelectInBag and ClearInventorySelect
// handle. A null slot hides the right card, while a real one does not show it, since a long touch
// selects without a card.
void ItemTouches::SetSelecInventorySlot(Ref<ItemSlot> slot) {
  _selectInventorySlot = slot;
  if (const auto panel = EquipmentPanel::Instance()) panel->CheckEquipEffect(slot);
  if (!slot) ShowCard(false, nullptr);
}

void ItemTouches::EquipmentPanelClick(Ref<BaseItemSlot> itemSlot) {
  if (itemSlot->ItemSeq <= 0) return;
  // Compared by sequence, so the item counts and not the slot object. With 12 selected, a tap on
  // 15 only selects 15; the next tap on 15 uses it.
  if (!_selectEquipmentSlot || _selectEquipmentSlot->ItemSeq != itemSlot->ItemSeq) return EquipmentLongTouch(itemSlot);
  UseItem(itemSlot->ItemSeq);
  ClearEquipmentSelect();
}

void ItemTouches::EquipmentLongTouch(Ref<BaseItemSlot> itemSlot) {
  if (itemSlot->ItemSeq <= 0) return;
  if (const auto panel = EquipmentPanel::Instance()) panel->ClearSelected();
  if (!itemSlot.As<EquipmentSlot>()) return;
  itemSlot->SetSelected(true);
  SetSelectEquipmentSlot(itemSlot);
}

void ItemTouches::ClearEquipmentSelect() {
  if (const auto panel = EquipmentPanel::Instance()) panel->ClearSelected();
  SetSelectEquipmentSlot(nullptr);
}

// One path for selecting and clearing: a null slot gives the detail button false and hides the
// left card.
void ItemTouches::SetSelectEquipmentSlot(Ref<BaseItemSlot> slot) {
  _selectEquipmentSlot = slot;
  if (const auto details = EquipmentAndStatsUIController::Instance())
    details->OnEquipmentDetailBtn(static_cast<bool>(slot));
  ShowCard(true, slot);
}

FARLAND_COMPONENT(ItemTouches);

}  // namespace farland
