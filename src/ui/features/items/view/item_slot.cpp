/*
 * Implements the item slots, from the selectable base to the bag slot that flashes and can be
 * dragged. State goes through setters that store a value and then call a Change hook, where
 * subclasses update their marks. A stored item enters through AddItemInfo, is refreshed by
 * UpdateItemInfo and leaves through RemoveItemInfo. Slots filled by OnlyItemSetting or
 * NeedItemSetting show an item without being given a sequence. Taps and drags require a stored
 * item, while a long press also works from the index alone.
 */
#include "ui/features/items/view/item_slot.h"

#include <cmath>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/framework/tooltip_manager.h"

namespace farland {
namespace {

// What a second tap would do.
std::string UseCaption(TBL::ItemUseType useType, bool worn) {
  switch (useType) {
    case TBL::ItemUseType_Equip: return ToLocales(worn ? "Common_57" : "Common_56");
    case TBL::ItemUseType_Use:
    case TBL::ItemUseType_PetImmediately:
    case TBL::ItemUseType_PolyImmediately: return ToLocales("Common_58");
    // Empty for items that cannot be used, which makes SetSlotDisc hide the caption.
    default: return {};
  }
}

}  // namespace

void BaseItemSlot::SetEqiupType(TBL::EquipType type) {
  // Stored before the hook runs, because the hooks read the new state back through the getters.
  // The setters below keep the same order.
  _EqiupType = type;
  ChangeEquip();
}

void BaseItemSlot::SetLock(bool locked) {
  _Lock = locked;
  ChangeLock();
}

void BaseItemSlot::SetSelected(bool selected) {
  _IsSelected = selected;
  ChangeSelect();
}

void BaseItemSlot::SetUsable(bool usable) {
  _IsUsable = usable;
  ChangeUsable();
}

void BaseItemSlot::OnPointerDown(const PointerEvent&) {
  // Tests the index, not the sequence, so that items shown without a stored record still give
  // long-press feedback.
  if (ItemIndex > 0) TooltipManager::ShowLongTouchProgressObject(image->Object());
}

void BaseItemSlot::OnPointerUp(const PointerEvent&) { TooltipManager::HideLongTouchProgress(); }

void BaseItemSlot::PointerClick() {
  if (ItemSeq > 0) OnClickEvent.Emit(this);
}

void BaseItemSlot::LongPointerDown() {
  if (const auto tooltips = ItemTooltipUIController::Instance())
    tooltips->OpenItemTooltipRight(ItemIndex, LV(), ItemSeq);
}

bool BaseItemSlot::HoldsStoredItem() const {
  const auto items = ItemManager::Instance();
  // A positive sequence is not enough: the item may have left the bag while the slot still carries
  // its number.
  return ItemSeq > 0 && items && items->GetItem(ItemSeq);
}

void ItemSlot::AddItemInfo(const ItemInfo& itemInfo) {
  // Set before TakeRecord, since ChangeAmount shows a number only when ItemSeq is above 0.
  ItemSeq = itemInfo.ItemSeq;
  ItemIndex = itemInfo.ItemIndex;
  TakeRecord(itemInfo);
  const auto row = TableManager::GetItem(ItemIndex);
  if (!row) return;

  ItemWeight = static_cast<int32_t>(row->Weight);
  ItemRange = row->AtkRange;
  ItemName = ToLocales(row->NameLocale);
  ItemUseType = row->ItemUseType;
  ItemType = row->ItemType;
  IconCount = row->SpecialImgCnt;
  iconName = row->IconImgName;
  ShowIcon(kItemAtlas, iconName);
  // ClearSlot leaves the image fully transparent, so a reused slot needs its colour back.
  image->SetColor(normalColor);
  ablilityData.Init();
  // Uses the level that TakeRecord has just set, so it cannot move above that call.
  if (ItemUseType == TBL::ItemUseType_Equip) ablilityData.SetDataFromItemTable(ItemIndex, LV());
  // std::cmp_not_equal compares by value even if the two grades differ in signedness.
  if (std::cmp_not_equal(row->Grade, Grade())) SetGrade(static_cast<int32_t>(row->Grade));
}

void ItemSlot::UpdateItemInfo(const ItemInfo& itemInfo) {
  TakeRecord(itemInfo);
  // The level may have changed, and the abilities of equipment depend on it.
  if (ItemUseType == TBL::ItemUseType_Equip) ablilityData.SetDataFromItemTable(ItemIndex, LV());
}

void ItemSlot::TakeRecord(const ItemInfo& itemInfo) {
  SetLV(itemInfo.ItemLevel);
  SetAmount(itemInfo.ItemAmount);
  SetEqiupType(itemInfo.ItemEquipType);
  SetLock(itemInfo.ItemLock > 0);
}

void ItemSlot::RemoveItemInfo() {
  InitItemSlot();
  ClearSlot();
  ShowSlot(false);
}

void ItemSlot::InitItemSlot() {
  OnEmptyImg(false);
  ShowMark(_ItemEquip, false);
  ShowLevel(false);
  SetSlotDisc({});
}

void ItemSlot::ClearSlot() {
  ItemType = {};
  ItemSeq = 0;
  ItemIndex = ItemWeight = IconCount = 0;
  // An empty record goes through the setters, so the worn and locked marks are refreshed along
  // with the values.
  TakeRecord({});
  SetGrade(0);
  SetSelected(false);
  SetNew(false);
  ItemName.clear();
  image->SetSprite(nullptr);
  image->SetColor(disabledColor);
  ablilityData.Init();
}

void ItemSlot::OnlyItemSetting(const std::string& spriteName, int32_t itemLv, int64_t amount, int32_t itemIndex,
                               const std::string& atlasName) {
  const auto row = TableManager::GetItem(itemIndex);
  if (row) {
    iconName = row->IconImgName;
    IconCount = row->SpecialImgCnt;
    SetGrade(static_cast<int32_t>(row->Grade));
  }
  // An index of -1 has no row but still draws the sprite. Any other index without a row keeps the
  // sprite that was there.
  if (row || itemIndex == -1) ShowIcon(atlasName, spriteName);
  image->SetColor(normalColor);
  ItemIndex = itemIndex;
  SetLV(itemLv);
  ShowLevel(itemLv >= 1);
  SetAmount(amount);
  // Needed after SetAmount, because ChangeAmount hides the number in a slot with no stored item.
  // An amount of 1 shows none.
  ShowAmount(amount > 1);
}

void ItemSlot::NeedItemSetting(const std::string& atlasName, const std::string& spriteName, int32_t itemGrade,
                               int32_t itemLv, const std::string& amount, int32_t itemIndex, bool have) {
  ShowIcon(atlasName, spriteName);
  ItemIndex = itemIndex;
  SetLV(itemLv);
  ShowLevel(itemLv >= 1);
  SetGrade(itemGrade);
  ShowNeed(amount, have);
}

void ItemSlot::ShowSlot(bool active) {
  // A slot without a Content object cannot be hidden, and its ClickEnable stays as it is.
  if (!_HideRoot) return;
  _HideRoot->SetActive(active);
  ClickEnable = active;
}

void ItemSlot::SetSlotDisc(std::string text) {
  if (!_ItemDisc) return;
  // Has to precede the next line, which moves the text away.
  _ItemDisc->SetActive(!text.empty());
  _ItemDisc->SetText(std::move(text));
}

void ItemSlot::PlayTouchEffect() { _effectInst.Show("effect_icontouch", image->Object()); }

void ItemSlot::SetNew(bool isNew) {
  _IsNew = isNew;
  ChangeNew();
}

void ItemSlot::SetMoveReady(bool ready) {
  _IsMoveReady = ready;
  ChangeMove(ready);
}

void ItemSlot::ChangeMove(bool value) { SetSlotDisc(value ? ToLocales("Common_32") : ""); }

void ItemSlot::OnDestroy() {
  _effectInst.Clear();
  BaseItemSlot::OnDestroy();
}

void ItemSlot::LongPointerDown() {
  // Without a stored item, the base opens the panel from index, level and sequence; otherwise the
  // slot itself is handed over.
  if (!HoldsStoredItem()) return BaseItemSlot::LongPointerDown();
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->OpenItemTooltipRight(*this);
}

void ItemSlot::ChangeEquip() {
  ShowMark(_ItemEquip, IsWorn());
  // Being worn overrides the new mark, though _IsNew itself is kept.
  if (IsWorn()) ShowMark(_ItemNew, false);
}

void ItemSlot::ChangeSelect() {
  ShowMark(_ItemSelected, IsSelected());
  if (!IsSelected()) return SetSlotDisc({});
  if (!_ItemDisc) return;
  // Selecting an empty slot offers no action, so its marks and caption are reset instead.
  if (ItemSeq <= 0) return InitItemSlot();
  SetSlotDisc(UseCaption(ItemUseType, IsWorn()));
}

void InventorySlot::AddItemInfo(const ItemInfo& itemInfo) {
  ItemSlot::AddItemInfo(itemInfo);
  PlayGainEffect();
}

void InventorySlot::UpdateItemInfo(const ItemInfo& itemInfo) {
  // Compared before the base call overwrites the amount: going from 5 to 8 flashes, from 8 to 5
  // does not.
  const bool grew = itemInfo.ItemAmount > Amount();
  ItemSlot::UpdateItemInfo(itemInfo);
  if (grew && ItemUseType != TBL::ItemUseType_Goods) PlayGainEffect();
}

void InventorySlot::LongPointerDown() {
  const auto character = ItemTouches::Instance();
  // The lock stops everything, including the tooltip that the base would open.
  if (character && character->IsLongTouchLock) return;
  if (character && HoldsStoredItem()) character->InventoryLongTouch(this);
  ItemSlot::LongPointerDown();
}

bool InventorySlot::TakesDrag(const PointerEvent& event) const {
  const Vec2 moved = event.Position - event.PressPosition;
  // Only a mostly sideways move is taken: (30, 10) starts a drag, while (10, 30) and an exact
  // diagonal are left to the scroll.
  return ClickEnable && HoldsStoredItem() && std::abs(moved.x) > std::abs(moved.y);
}

void InventorySlot::OnEndDrag(const PointerEvent& event) {
  const auto touches = ItemTouches::Instance();
  // A release over nothing has no Hit, and the item simply stays where it is.
  if (touches && event.Hit && HoldsStoredItem()) touches->InventoryDrop(this, *event.Hit);
}

void InventorySlot::PlayGainEffect() {
  const auto bag = Inventory::Instance();
  // Filling a bag that is closed, not yet set up or on another tab also passes through here and
  // must not flash.
  if (!bag || !bag->IsInit() || !bag->IsOpenInventory() || !bag->IsValidSelectedTab(*this)) return;

  if (_CreateEffect) {
    // Ends a flash still running, which would otherwise fight over the alpha when items arrive in
    // quick succession.
    KillTweens(*_CreateEffect);
    _CreateEffect->SetActive(true);
    _CreateEffect->SetAlpha(0);
    _CreateEffect->FadeTo(1, 0.1f).SetDelay(0.1f);
    // Starts as the fade-in ends: in from 0.1 to 0.2 seconds, out from 0.2 to 0.5.
    _CreateEffect->FadeTo(0, 0.3f).SetDelay(0.2f);
  }
  // The scale tween runs on the object and the fades on the image, so both targets have to be
  // stopped.
  KillTweens(image->Object());
  KillTweens(*image);
  image->Object().SetLocalScale(Vec3(1.5f));
  ScaleTo(image->Object(), Vec3(1), 0.3f).SetDelay(0.1f);
  // Blinks the icon out by 0.02 seconds; the next fade restores it between 0.1 and 0.2, while the
  // scale shrinks from 1.5 to 1 by 0.4.
  image->FadeTo(0, 0.01f).SetDelay(0.01f);
  image->FadeTo(1, 0.1f).SetDelay(0.1f);
}

FARLAND_COMPONENT(ItemSlot);
FARLAND_COMPONENT(InventorySlot);

}  // namespace farland
