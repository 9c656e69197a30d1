/*
 * Keeps the slots of worn equipment in step with the item store. Init subscribes to the store's
 * events, and the handlers find a slot in one of two ways: by body place for a piece being put on,
 * by sequence number for one already shown. The weapon's slot also feeds WeaponIndex, which
 * Configure offers to WornItems along with a count of worn pieces. The remaining methods answer
 * what is worn or switch marks across the slots.
 */
#include "ui/features/items/view/equipment_panel.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "field/worn_items.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"

namespace farland {

void EquipmentSlot::Configure(LayoutReader& reader) {
  // SlotAt finds a slot by this value alone, so each slot of the panel needs a place of its own.
  EquipmentType = reader.Require<TBL::EquipType>("place");
  Object().SetName(std::string(EnumName(EquipmentType)) + " Slot");
  // A layout that gives a silhouette must also have a child "Empty" with an Image on it.
  if (const auto picture = reader.Get("silhouette")) Object().Find("Empty")->Get<Image>()->LoadSprite(*picture);
}

void EquipmentSlot::AddItemInfo(const ItemInfo& itemInfo) {
  ItemSlot::AddItemInfo(itemInfo);
  OnEmptyImg(false);
}

void EquipmentSlot::UpdateItemInfo(const ItemInfo& itemInfo) {
  ItemSlot::UpdateItemInfo(itemInfo);
  // An item taken off stays in the store, so the news comes as an update and not as a removal; the
  // slot has to empty itself here.
  if (!itemInfo.IsEquipped()) RemoveItemInfo();
}

void EquipmentSlot::ClearSlot() {
  ItemSlot::ClearSlot();
  OnEmptyImg(true);
}

void EquipmentSlot::LongPointerDown() {
  // A slot without a stored item skips the touch handling but still asks for the tooltip.
  if (HoldsStoredItem()) {
    ItemTouches::Instance()->SetSelectEquipmentSlot(nullptr);
    ItemTouches::Instance()->EquipmentLongTouch(this);
  }
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->OpenItemTooltipLeft(*this);
}

void EquipmentSlot::ChangeSelect() {
  ShowMark(_ItemSelected, IsSelected());
  SetSlotDisc(IsSelected() ? ToLocales("Common_57") : "");
}

void EquipmentPanel::Configure(LayoutReader&) {
  SetInstance(this);
  // WornItems gets a pointer to WeaponIndex and a lambda that uses this panel, so both hold only
  // while the panel lives.
  WornItems::Offer(
      this, {.Weapon = &WeaponIndex, .Count = [this](int32_t itemIndex) { return GetEquipmentCount(itemIndex); }});
  for (const auto& slot : EquipmentSlots) {
    slot->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& clicked) { OnClickEvent.Emit(clicked); });
  }
}

void EquipmentPanel::Init() {
  const ItemManager& items = *ItemManager::Instance();
  using Record = Shared<ItemInfo>;
  items.ItemInfoDictionary().Removed.Subscribe(this, [this](int64_t, const Record& item) { RemoveItem(*item); });
  items.ItemInfoDictionary().Added.Subscribe(this, [this](int64_t, const Record& item) { AddItem(*item); });
  items.ItemSubject().Subscribe(this, [this](const Record& item) { UpdateItem(*item); });
  // After the panel's own, so that the abilities are summed once the slots show the change.
  CharacterInfo::Instance()->FollowWornItems();
}

void EquipmentPanel::AddItem(const ItemInfo& itemInfo) {
  const auto slot = SlotAt(itemInfo.ItemEquipType);
  // An item whose place has no slot is passed over, which is why Init can send each added item
  // through here.
  if (!slot) return;
  slot->AddItemInfo(itemInfo);
  // Set after the slot is filled, so that an observer of the index who asks the panel finds the
  // new weapon in it.
  if (slot->EquipmentType == TBL::EquipType_Slots_Weapon) WeaponIndex.Set(itemInfo.ItemIndex);
}

void EquipmentPanel::RemoveItem(const ItemInfo& itemInfo) {
  const auto slot = SlotHolding(itemInfo.ItemSeq);
  if (!slot) return;
  // Only an update that takes the weapon off clears the index; a removal leaves it as it was.
  slot->RemoveItemInfo();
}

void EquipmentPanel::UpdateItem(const ItemInfo& itemInfo) {
  const auto row = TableManager::GetItem(itemInfo.ItemIndex);
  if (!row || row->ItemUseType != TBL::ItemUseType_Equip) return;

  // A piece already shown is refreshed in its slot, or leaves it if the record is no longer
  // equipped. One not shown yet is treated as newly put on.
  if (const auto holder = SlotHolding(itemInfo.ItemSeq)) {
    holder->UpdateItemInfo(itemInfo);
    // Asks the record and not the slot, which UpdateItemInfo may just have emptied.
    if (holder->EquipmentType == TBL::EquipType_Slots_Weapon && !itemInfo.IsEquipped()) WeaponIndex.Set(0);
    return;
  }
  AddItem(itemInfo);
}

void EquipmentPanel::CheckEquipEffect(Ref<ItemSlot> slot) {
  // Clearing comes before the checks, so a null slot or an item that can't be worn leaves all
  // places dark.
  OffSlotEquipEffect();
  const auto row = slot ? TableManager::GetItem(slot->ItemIndex) : nullptr;
  if (!row || row->ItemUseType != TBL::ItemUseType_Equip) return;
  const auto places = TableManager::GetItemEquip(row->ItemType);
  if (!places) return;
  // One item type may fit several places; each that has a slot here lights up, whether or not
  // something is worn there.
  for (const TBL::EquipType place : places->EquipType) {
    if (const auto target = SlotAt(place)) target->SetEquipEffect(true);
  }
}

void EquipmentPanel::OffSlotEquipEffect() {
  for (const auto& slot : EquipmentSlots) slot->SetEquipEffect(false);
}

void EquipmentPanel::ClearSelected() {
  for (const auto& slot : EquipmentSlots) slot->SetSelected(false);
}

Ref<EquipmentSlot> EquipmentPanel::GetEquipmentSlot(TBL::EquipType type) const {
  const auto slot = SlotAt(type);
  // Unlike SlotAt, this also gives null for a place that exists but is empty.
  return slot && slot->ItemSeq > 0 ? slot : nullptr;
}

int32_t EquipmentPanel::GetEquipmentCount(int32_t itemIndex) const {
  // Counts slots, so two pieces of the same table index worn in two places give 2.
  return static_cast<int32_t>(
      std::ranges::count_if(EquipmentSlots, [&](const auto& slot) { return slot->ItemIndex == itemIndex; }));
}

bool EquipmentPanel::HasEquipItemTypes(std::span<const TBL::ItemType> types) const {
  if (types.empty() || (types.size() == 1 && types[0] == TBL::ItemType_None)) return true;
  return std::ranges::any_of(EquipmentSlots,
                             [&](const auto& slot) { return std::ranges::find(types, slot->ItemType) != types.end(); });
}

Ref<EquipmentSlot> EquipmentPanel::SlotAt(TBL::EquipType type) const {
  const auto slot = std::ranges::find(EquipmentSlots, type, [](const auto& each) { return each->EquipmentType; });
  return slot == EquipmentSlots.end() ? nullptr : *slot;
}

Ref<EquipmentSlot> EquipmentPanel::SlotHolding(int64_t itemSeq) const {
  const auto slot = std::ranges::find(EquipmentSlots, itemSeq, [](const auto& each) { return each->ItemSeq; });
  // An empty slot has no positive sequence number, so without this check a search for 0 could
  // return one.
  return itemSeq <= 0 || slot == EquipmentSlots.end() ? nullptr : *slot;
}

FARLAND_COMPONENT(EquipmentSlot);
FARLAND_COMPONENT(EquipmentPanel);

}  // namespace farland
