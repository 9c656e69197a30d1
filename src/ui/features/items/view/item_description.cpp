/*
 * Shows one item's sheet, with its facts, its properties and the buttons that act on it.
 * ShowTooltip opens it for a slot and ShowBaseTooltip for plain values; both go through Fill,
 * which stores the item's index for the button handlers and resets what the last item left behind.
 * After that a single _Watch keeps some buttons current, following the slot's lock or, for the
 * collection, the bag's stock. Fill and HideTooltip both cancel it, so a watch does not outlive
 * the item it was set for.
 */
#include "ui/features/items/view/item_description.h"

#include "rules/item_texts.h"

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "platform/back_button_manager.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/collection_ui.h"
#include "ui/features/items/view/craft_ui.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/features/shop/view/trade_shop_ui.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using Item = TBL::FLM_Item::Item;

bool HasEquipCount(TBL::ItemType type) {
  return type == TBL::ItemType_Accessory_MasterRing || type == TBL::ItemType_Accessory_Earring ||
         type == TBL::ItemType_Accessory_Ring || type == TBL::ItemType_Accessory_RingSpecial;
}

bool CanGrow(const Item& item, int32_t itemLv) {
  // Level and use type alone decide here; ShowSlotState adds the lock and the enchant index for an
  // item shown from a slot.
  return item.ItemUseType == TBL::ItemUseType_Equip && !TableManager::IsEnchantMax(item.Index, itemLv);
}

bool HasLevelFor(const TBL::FLM_System::BtnControl& menu) {
  const auto character = CharacterInfo::Instance();
  // Without a character the answer is no. The level itself is enough: a menu of level 30 opens at
  // 30.
  return character && character->CharInfo.CharLv.Get() >= menu.Level;
}

// Clears the screen for that menu's window, or says from which level on it opens.
bool MakeWayFor(TBL::MenuBtnType type) {
  const auto menu = TableManager::GetSystemBtnControl(type);
  if (!menu) return false;
  // Both refusals come before the screen is cleared, so the open windows stay when the menu cannot
  // be used. Callers must stop on false.
  if (!HasLevelFor(*menu)) {
    ShowMessage(menu->LocaleKeyId, int{menu->Level});
    return false;
  }
  BattleUIController::Instance()->CloseAllOpenMenu();
  return true;
}

}  // namespace

ItemDescription::ItemDescription() = default;

void ItemDescription::Configure(LayoutReader& reader) {
  ItemSheet::Configure(reader);
  reader.Read("onlyInventories", onlyInventories);
  // Code in this class sets the toggle with SetOnSilently, so that this listener answers the
  // player's taps and not a refill of the sheet.
  ToggleLock->Listen(this, [this](bool locked) { OnValueChanged_ToggleLock(locked); });
}

void ItemDescription::ShowTooltip(BaseItemSlot& itemSlot) {
  if (!Fill(itemSlot.ItemIndex, itemSlot.LV(), itemSlot.Amount(), itemSlot.ItemSeq, true)) return;
  // Null for a slot that is not an InventorySlot, which keeps Delete off and makes the lock toggle
  // send nothing.
  curretItemSlot = dynamic_cast<InventorySlot*>(&itemSlot);
  const Ref<BaseItemSlot> slot = itemSlot;
  _Watch = Watch(
      this, [slot] { return slot && slot->Lock(); },
      [this, slot](bool) {
        // A slot that is gone also reads as unlocked in the watch above, so it is tested again
        // before use.
        if (slot) ShowSlotState(*slot);
      });
}

void ItemDescription::ShowSlotState(const BaseItemSlot& slot) {
  // The row can be used unchecked because ShowTooltip sets its watch after Fill has found it, and
  // Fill cancels that watch before it changes the index.
  const Item& item = *TableManager::GetItem(selectItemIndex);
  ToggleLock->SetOnSilently(slot.Lock());
  // Deleting acts on the bag's selection, so it is offered only for that.
  BtnDelete->SetInteractable(item.IsDel && curretItemSlot && !slot.Lock() && !slot.IsWorn());
  // Being worn rules out deleting but not enchanting; a lock rules out both.
  BtnEnchant->SetInteractable(CanGrow(item, slot.LV()) && item.MainEnchantIndex != 0 && !slot.Lock());
}

void ItemDescription::ShowBaseTooltip(int32_t itemIndex, int32_t itemLv, int64_t itemAmount, int64_t itemSeq,
                                      bool isCollection, bool isAnotherItem, bool isAnotherItemHave) {
  // Fill has already put the collection's row away, so a plain item is finished here. Past this
  // line the table row is known to exist.
  if (!Fill(itemIndex, itemLv, itemAmount, itemSeq, false) || !isCollection) return;
  BtnCollectionAnother->SetInteractable(isAnotherItem);
  CollectionAnotherItemHave->SetActive(isAnotherItemHave);
  BtnCollectionTrade->SetInteractable(TableManager::GetItem(itemIndex)->IsTradeShop);
  // Registering is offered only while the bag holds a stack to register.
  _Watch = Watch(
      this,
      [itemIndex, itemLv] { return static_cast<bool>(ItemManager::Instance()->GetItemUseable(itemIndex, itemLv, 1)); },
      [this](bool held) { BtnCollectionRegist->SetInteractable(held); });
  OnCollectionBtns(true);
}

bool ItemDescription::Fill(int32_t itemIndex, int32_t itemLv, int64_t itemAmount, int64_t itemSeq, bool fromSlot) {
  // Cancelled first, or the last item's watch could still set buttons on the new item's sheet.
  _Watch.Cancel();
  selectItemIndex = itemIndex;
  selectItemSeq = itemSeq;
  for (const auto& control : onlyInventories) control->SetActive(fromSlot);
  OnCollectionBtns(false);
  const auto item = TableManager::GetItem(itemIndex);
  // False tells the callers to set no watch and no further buttons.
  if (!item) {
    ShowNoItem();
    return false;
  }
  ShowFacts(*item, itemLv, itemAmount);
  ShowProperties(*item);
  ShowActions(*item, itemLv);
  ShowComment(*item, !IsNoneText(item->Des));
  ShowTradeLimit(itemSeq, true);
  SetActive(true);
  // The back key puts the sheet away before the window under it; one entry however often it is refilled.
  BackButtonManager& back = *BackButtonManager::Instance();
  back.Remove(this);
  back.Add(this, &ItemDescription::OnClick_BtnClose);
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
  IsDetailItemOpen = true;
  return true;
}

void ItemDescription::ShowProperties(const Item& item) {
  Text_Class->SetText(Helpers::ItemClassText(item));
  ShowLine(*Text_EquipCount, HasEquipCount(item.ItemType), std::to_string(item.EquipCnt));
  const bool equipment = item.ItemUseType == TBL::ItemUseType_Equip;
  // The toggle's presence depends on the enchant index, its tick and number on the use type.
  // Equipment with SafeEnchant 6 shows "6"; anything else shows no number.
  Toggle_SafeEnchant->SetActive(item.MainEnchantIndex != 0);
  Toggle_SafeEnchant->SetOnSilently(equipment);
  Text_SafeEnchant->SetText(equipment ? std::to_string(item.SafeEnchant) : "");
  Toggle_Warehouse->SetOnSilently(item.IsStorage);
  Toggle_DeathDrop->SetOnSilently(item.IsDeathDrop);
}

void ItemDescription::ShowActions(const Item& item, int32_t itemLv) {
  const auto trade = TableManager::GetSystemBtnControl(TBL::MenuBtnType_Trade);
  // The menu's row is tested before its fields are read, and without a row Trade stays off.
  BtnTrade->SetInteractable(item.IsTradeShop && trade && HasLevelFor(*trade) && trade->IsBtnUse && trade->IsBtnHide);
  // A first setting from the table alone; for a slot, ShowSlotState then narrows Delete and
  // Enchant by lock, wear and selection.
  BtnDelete->SetInteractable(item.IsDel);
  // Either link is enough, and OnClick_BtnCollection tries PolyLink first.
  BtnCollection->SetInteractable(item.PolyLink || item.ProductionLink != 0);
  BtnEnchant->SetInteractable(CanGrow(item, itemLv));
}

// The collection's row brings its own Trade, so the sheet's is put away meanwhile.
void ItemDescription::OnCollectionBtns(bool value) {
  CollectionBtns->SetActive(value);
  BtnTrade->SetActive(!value);
}

void ItemDescription::HideTooltip() {
  // Asked before the sheet is put away, so that hiding one that is already hidden makes no sound.
  if (ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  SetActive(false);
  IsDetailItemOpen = false;
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
  _Watch.Cancel();
  OnCollectionBtns(false);
  if (const auto tooltips = ItemTooltipUIController::Instance()) {
    tooltips->OnBlock(false);
    tooltips->CloseItemTooltipDetail();
  }
}

// Serves the close button and the back key alike, since Fill registers it with the
// BackButtonManager. A sheet on the left or right gives way to the simple card of the slot
// selected on that side; one elsewhere just closes.
void ItemDescription::OnClick_BtnClose() {
  HideTooltip();
  const auto character = ItemTouches::Instance();
  ItemTooltipUIController& tooltips = *ItemTooltipUIController::Instance();
  if (location == Location::Left) tooltips.ShowSimpleCard(true, character->SelectEquipmentSlot());
  if (location != Location::Right) return;

  const auto selected = character->SelecInventorySlot();
  const auto quickSlots = QuickSlotController::Instance();
  // With a bag slot selected, the card stays away while quick slots are being set or the
  // enchanting window is open. Without a selection this test is passed and ShowSimpleCard gets the
  // empty slot.
  if (selected && (!quickSlots || quickSlots->IsOpenQuickSetting() || EnchantItemController::IsOpen())) return;
  tooltips.ShowSimpleCard(false, selected);
}

void ItemDescription::OnValueChanged_ToggleLock(bool locked) {
  // Nothing is sent when the slot is already in the wanted state. Turning on an unlocked slot
  // sends true and springs back to off; the watch from ShowTooltip turns it on once the slot reads
  // as locked.
  if (curretItemSlot && locked != curretItemSlot->Lock()) Battle::ReqInvenItemLock(curretItemSlot->ItemSeq, locked);
  // It turns when the server has agreed.
  ToggleLock->SetOnSilently(!locked);
}

void ItemDescription::OnClick_GetInfoBtn() {
  ItemTooltipUIController::Instance()->OpenItemTooltipDetail(selectItemIndex);
}

void ItemDescription::OnClick_BtnTrade() {
  if (!MakeWayFor(TBL::MenuBtnType_Trade)) return;
  // HideTooltip leaves selectItemIndex alone, so the item is still known here after the sheet has
  // been closed.
  if (const auto market = TradeShopUI::Instance()) market->OpenTradeShopLink(selectItemIndex);
}

void ItemDescription::OnClick_BtnDelete() {
  if (const auto window = CharacterUIController::Instance()) window->OpenItemDelete();
}

void ItemDescription::OnClick_BtnCollection() {
  const auto item = TableManager::GetItem(selectItemIndex);
  if (!item) return;
  // Forms open without a level test, while crafting goes through MakeWayFor and may be refused
  // with a message.
  if (item->PolyLink) {
    BattleUIController::Instance()->CloseAllOpenMenu();
    if (const auto forms = PolyUI::Instance()) forms->OpenSelectTap(PolyUI::PolyMenuType::Design);
  } else if (MakeWayFor(TBL::MenuBtnType_Make)) {
    CraftUI::OpenForProductionLink(item->ProductionLink);
  }
}

void ItemDescription::OnClick_BtnEnchant() {
  // The second argument says whether the item came from the left sheet; that sheet is closed after
  // the window has been called.
  if (const auto enchant = EnchantItemController::Instance()) enchant->OnEnchanWindow(true, location == Location::Left);
  if (location == Location::Right) ItemTooltipUIController::Instance()->CloseItemTooltipRight();
  if (location == Location::Left) ItemTooltipUIController::Instance()->CloseItemTooltipLeft();
}

void ItemDescription::OnClick_BtnCollectionTrade() {
  ItemTooltipUIController::Instance()->CloseItemTooltipCenter();
  if (const auto book = CollectionUI::Instance()) book->OnUI(false);
  OnClick_BtnTrade();
}

void ItemDescription::OnClick_BtnCollectionAnother() {
  const auto book = CollectionUI::Instance();
  // Without the book nothing is closed, so the player keeps the sheet.
  if (!book) return;
  book->OnAnotherCollectionObj(true);
  ItemTooltipUIController::Instance()->CloseItemTooltipRight();
  ItemTooltipUIController::Instance()->CloseItemTooltipCenter();
}

void ItemDescription::OnClick_BtnCollectionRegist() {
  const auto book = CollectionUI::Instance();
  // The stock is checked again at the tap, with the level selected in the book. A missing book
  // ends in the same message as a missing item.
  if (book && ItemManager::Instance()->GetItemUseable(selectItemIndex, book->SelectItemLevel(), 1)) {
    book->SettingRegistPopup();
    book->OpenRegistPopup();
    return;
  }
  ItemTooltipUIController::Instance()->CloseItemTooltipCenter();
  PopupController::Instance()->AddMsg("", ToLocales("eFailure_Item_NotExist"));
}

FARLAND_COMPONENT(ItemDescription);

}  // namespace farland
