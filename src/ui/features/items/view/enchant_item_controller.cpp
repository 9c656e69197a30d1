/*
 * Runs the window that pairs one piece of equipment with one enchant scroll, shows what the next
 * level brings and costs, sends the attempt and reveals its result. Two lists are built from the
 * held items, each filtered by what the other side has in the frame; a click marks a slot as
 * selected and also sets it in the frame. Once both sides are set, ViewLevel fills in changes,
 * cost and odds. An answer is first only remembered by OnEnchantAck; UpdateEnchantUI writes it
 * when the result box reveals it, and a reset or closing writes it early.
 */
#include "ui/features/items/view/enchant_item_controller.h"

#include <fmt/format.h>

#include <array>
#include <ranges>
#include <utility>
#include <vector>

#include "data/state/ability_data.h"
#include "data/state/character_info.h"
#include "data/state/item_gain_line.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/enchant_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/use_item.h"
#include "rules/char_log_records.h"
#include "rules/enchant_changes.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "support/log.h"
#include "support/text_format.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/enchant_result_box.h"
#include "ui/features/items/view/equipment_panel.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/tutorial_event.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using ItemRow = TBL::FLM_Item::Item;

constexpr const char* kRed = "<color=#DC1E00>";
constexpr const char* kGreen = "<color=#64ff00>";

void PlaySound(const char* name) { SoundManager::PlayUISound(name, name); }

bool IsEquipment(const ItemRow& row) { return row.ItemUseType == TBL::ItemUseType_Equip; }

// Only the first level decides whether a scroll fits a kind of equipment.
bool ScrollFits(int32_t scrollIndex, const ItemRow& equipment) {
  // The match is by kind of equipment, so a scroll without a level 1 rate for that kind counts as
  // unfit, whatever rates it has for higher levels.
  for (const auto& rate : TableManager::GetEnchantPercentAll(scrollIndex, 1)) {
    if (rate->EnchanItemType == equipment.EnchantItemType) return true;
  }
  return false;
}

std::string Colored(const char* color, std::string_view key) {
  return fmt::format("{}{}</color>", color, ToLocales(key));
}

// A cell's name stands just above it for a moment; when its list is rebuilt or put away it would name nothing.
void HideCellName() {
  if (const auto tooltips = TooltipManager::Instance()) tooltips->HideTooltip();
}

}  // namespace

void EnchantItemSlot::SetItemNamePopup() {
  const auto row = TableManager::GetItem(ItemIndex);
  const auto tooltips = TooltipManager::Instance();
  // An empty cell has no item index, and a slot may be selected while its list is hidden; neither
  // gives the name anything to stand above.
  if (ItemIndex <= 0 || !row || !tooltips || !Object().ActiveInHierarchy()) return;
  tooltips->ShowTooltip_ShortText(Object(), Helpers::GetItemName(row, LV()));
}

std::string EnchantItemSlot::SelectedCaption() const {
  // For other use types the empty string leaves the slot with the same blank disc that a
  // deselected one gets.
  const bool gear = ItemUseType == TBL::ItemUseType_Equip || ItemUseType == TBL::ItemUseType_Use;
  return gear ? ToLocales("Inventory_ui_0005") : std::string{};
}

// Handles selecting and deselecting alike: the mark follows the state, and a deselected slot loses
// its caption and stops there. A selected cell with no item behind it is reset, so the padding
// cells of a list show neither name nor caption.
void EnchantItemSlot::ChangeSelect() {
  ShowMark(_ItemSelected, IsSelected());
  if (!IsSelected()) return SetSlotDisc({});
  if (ItemSeq <= 0) {
    InitItemSlot();
    return SetSlotDisc({});
  }
  SetItemNamePopup();
  Publish(TutorialEvent{TutorialType::CLICKENCHANTITEM});
  SetSlotDisc(SelectedCaption());
}

void EnchantChangeStatsView::SettingView(const std::pair<std::string, std::string>& change) {
  _EnchantChangeStatsBeforeText->SetText(change.first);
  _EnchantChangeStatsAfterText->SetText(change.second);
}

FARLAND_COMPONENT(EnchantItemSlot);
FARLAND_COMPONENT(EnchantChangeStatsView);

void EnchantItemController::OnMessageStart() {
  // The list clicks and the box's signals are wired here and not in OnOpened, where every opening
  // would add another subscription.
  EquipmentInventory().OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { EquipmentClick(slot); });
  ScrollInventory().OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ScrollClick(slot); });
  // The redraw hangs on the box's reveal and not on the server's answer; refreshing at the answer
  // would give the outcome away before it is presented.
  _ResultBox->Revealed.Subscribe(this, [this] { UpdateEnchantUI(); });
  _ResultBox->Busy.Subscribe(this, [this](bool busy) { _TopBlock->SetActive(busy); });
  _ResultBox->Closed.Subscribe(this, [this](EnchantResult result) { OnResultBoxClosed(result); });
  // A piece or a scroll of the list that shows, and what the window holds to enchant, as the tutorial asks for them.
  AnswerShowing(this, Showing::EnchantItem, [this](int32_t itemIndex) -> Ref<SceneObject> {
    for (const CustomInventory* list : {&EquipmentInventory(), &ScrollInventory()}) {
      // Both lists can be filled while one is hidden, so the hierarchy check picks out the visible
      // one. If several slots hold the same item, the first is returned.
      for (const auto& slot : list->ItemSlots) {
        if (slot && slot->ItemSeq > 0 && slot->ItemIndex == itemIndex && slot->Object().ActiveInHierarchy()) {
          return slot->Object();
        }
      }
    }
    return nullptr;
  });
  AnswerShowing(this, Showing::EnchantSetItem, [this](int32_t itemIndex) -> Ref<SceneObject> {
    if (!GetOpen()) return nullptr;
    // The set slot is compared, but the frame's own object is returned, because the set slot may
    // sit in a hidden list or in the bag.
    if (_SetEquipment && _SetEquipment->ItemIndex == itemIndex) return _EquipmenSlot->Object();
    if (_SetScroll && _SetScroll->ItemIndex == itemIndex) return _ScrollImg->Object();
    return nullptr;
  });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::EnchantScroll) ScrollLock(held.on);
  });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::OpenEnchantOnGear) OpenEnchantLinkMenu();
  });
  InitEnchant();
}

// ---------------------------------------------------------------- opening

void EnchantItemController::OnEnchanWindow(bool value, bool isLeft) {
  if (!value) return Close();
  InitEnchant();
  if (const auto character = CharacterUIController::Instance()) character->OpenCharState(false);
  CloseResultEffect();
  const auto info = ItemTouches::Instance();
  const Ref<BaseItemSlot> chosen =
      isLeft ? Ref<BaseItemSlot>(info->SelectEquipmentSlot()) : Ref<BaseItemSlot>(info->SelecInventorySlot());
  Open();
  // Comes after Open because OnOpened empties the change lists and switches protection off, which
  // would wipe what setting the piece fills in. With nothing chosen the window opens empty.
  if (chosen && chosen->ItemSeq > 0) EquipmentEnchant(chosen->ItemIndex, chosen->ItemSeq);
  Publish(TutorialEvent{TutorialType::OPENENCHANT});
}

// The way in from the character window. Its closing branch also drops the left tooltip and the
// equipment panel's selection, which OnEnchanWindow leaves alone.
void EnchantItemController::OnEquipmentEnchanWindow(bool value) {
  if (!value) {
    Close();
    if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipLeft();
    if (const auto panel = EquipmentPanel::Instance()) panel->ClearSelected();
    return;
  }
  InitEnchant();
  // The worn piece chosen in the character window.
  const auto selected = ItemTouches::Instance()->SelectEquipmentSlot();
  // Looked up before Open, while the character window still has its selection. Without a selection
  // or a matching item the frame stays empty.
  const auto item = selected ? ItemManager::Instance()->GetItemBySeq(selected->ItemSeq) : nullptr;
  // On its full-screen layer, which clears the screen: the character window and the bag go.
  Open();
  CloseResultEffect();
  if (item) EquipmentEnchant(item->ItemIndex, item->ItemSeq);
}

void EnchantItemController::OpenEnchantLinkMenu() {
  OnEnchanWindow(true, false);
  // SelectEquipmentTap returns at once while its toggle is off, so the toggle is set first. The
  // tab call then clears a piece that the opening may have set, while a scroll chosen in the bag
  // stays and narrows the list.
  _EquipToggle->SetOnSilently(true);
  SelectEquipmentTap();
}

void EnchantItemController::OnClosed() {
  InitEnchant();
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltip();
  PlaySound("sfx_ui_close_popup");
}

void EnchantItemController::OnOpened() {
  PlaySound("sfx_ui_open_popup");
  ClearChangeLists();
  _ToggleSkipEffect->SetOnSilently(false);
  _Toggle_DefenceDestroy->SetOnSilently(false);
  if (const auto quickSlots = QuickSlotController::Instance())
    if (quickSlots->IsOpenQuickSetting()) quickSlots->OpenQuickSetting();
  SubrscribeSlot();
}

void EnchantItemController::SubrscribeSlot() {
  // The exchange reads the old flag and raises it in one step. OnOpened and SetEquipment both come
  // through here, and a second subscription would run OnClick_BigSlot twice for one click.
  if (std::exchange(_IsSubscribed, true)) return;
  _EquipmenSlot->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { OnClick_BigSlot(slot); });
}

// The store holds the result until it is shown; applying it twice changes nothing more.
void EnchantItemController::ApplyResult() {
  // A sequence number of -1 means that no answer is remembered, and then the store is left alone.
  if (_resultItemSeq == -1) return;
  if (const auto items = ItemManager::Instance()) items->RevealEnchant();
}

// A result that waits in the closed box is written before anything forgets it, so that closing the window early
// neither loses a success or a destruction nor leaves the request flag up.
void EnchantItemController::ClearRememberedResult() {
  // ApplyResult must run before the sequence number below is reset, since it does nothing at -1
  // and the write would be lost. With no result waiting the request flag stays as it is, because
  // an attempt may still be unanswered.
  if (std::exchange(_resultPending, false)) {
    ApplyResult();
    _IsEnchantRequest = false;
  }
  _resultType = EnchantResult::None;
  _resultItemSeq = -1;
  _resultItemLevel = 0;
}

void EnchantItemController::InitEnchant() {
  HideCellName();
  // Running effects are stopped before anything is cleared, so none of them can resume over the
  // emptied window.
  EffectSafeEnchantEnumerator.Stop();
  EffectEnumerator.Stop();
  ClearRememberedResult();
  _ResultBox->ClearItem();
  for (Text* text :
       {&*_EquipmentName, &*_EquipmentLV, &*_Notice, &*_SuccessPerNotice, &*_EmptyNotice, &*_ScrollCount}) {
    text->SetText({});
  }
  SetCost("0");
  _CostValue = 0;
  _EquipmentEquip->SetActive(false);
  _DefenceDestroyObj->SetActive(false);
  _Toggle_DefenceDestroy->SetOnSilently(false);
  _BeforeNextNoticeObj->SetActive(false);
  _EffectSetItem->SetActive(false);
  _EffectEnchantScroll->SetActive(false);
  _Btn_EffectSkip->SetActive(false);
  ClearChangeLists();
  _IsSafeEnchant = false;
  _ResultBox->Hide();
  ClearEquipment();
  ClearScroll();
  EquipmentInventory().ClearSelected();
  ScrollInventory().ClearSelected();
  _TopBlock->SetActive(false);
  CheckEmptySlot();
}

// Puts an item into the frame and turns to the list of its counterpart: a scroll leads to the
// equipment, a piece to the scrolls. Each branch sets its item before it calls the tab method,
// because MakeList filters by what is already set.
void EnchantItemController::EquipmentEnchant(int32_t itemIndex, int64_t itemSeq) {
  const auto row = TableManager::GetItem(itemIndex);
  if (!row) return;
  if (row->ItemType == TBL::ItemType_EnchantScroll) {
    _ScrollToggle->SetOnSilently(false);
    _EquipToggle->SetOnSilently(true);
    ClearScroll();
    MakeScrollInven();
    // The bag's own slot, not one of the list.
    const auto slot = Inventory::Instance()->Grid().GetItemSlot(itemSeq);
    if (!slot) return ShowEquipmentList();
    slot->SetSelected(true);
    SetScroll(slot);
    SelectEquipmentTap();
    return;
  }
  _EquipToggle->SetOnSilently(false);
  _ScrollToggle->SetOnSilently(true);
  ClearEquipment();
  MakeEquipmentInven();
  const auto slot = EquipmentInventory().GetItemSlot(itemSeq);
  // No slot means that MakeList filtered the piece out; nothing is set and the equipment list
  // shows.
  if (!slot) return ShowEquipmentList();
  slot->SetSelected(true);
  SetSelectEquipment(slot);
  SetEquipment(slot, false);
  SelectScrollTap();
}

// ---------------------------------------------------------------- lists

void EnchantItemController::MakeEquipmentInven() { MakeList(EquipmentInventory(), false); }
void EnchantItemController::MakeScrollInven() { MakeList(ScrollInventory(), true); }

// Offers the held items of the right kind that fit the other side of the frame. While that side is
// empty there is nothing to fit, and all items that pass the remaining checks are listed.
void EnchantItemController::MakeList(CustomInventory& list, bool scrolls) {
  list.InitList();
  const Ref<ItemSlot> other = scrolls ? _SetEquipment : _SetScroll;
  const auto otherRow = other ? TableManager::GetItem(other->ItemIndex) : nullptr;
  for (const auto& item : ItemManager::Instance()->ItemInfoDictionary().Values()) {
    if (item->ItemSeq <= 0) continue;
    const auto row = TableManager::GetItem(item->ItemIndex);
    if (!row) continue;
    if (scrolls) {
      if (row->ItemType != TBL::ItemType_EnchantScroll) continue;
      if (otherRow && !ScrollFits(item->ItemIndex, *otherRow)) continue;
    } else {
      // Pieces at their last level and locked ones get no slot, so neither a click nor
      // EquipmentEnchant can set them.
      if (!IsEquipment(*row) || TableManager::IsEnchantMax(item->ItemIndex, item->ItemLevel) || item->ItemLock == 1)
        continue;
      // The same test as for scrolls with the roles turned round: here one set scroll is tried
      // against each piece, above each scroll against the one set piece.
      if (other && !ScrollFits(other->ItemIndex, *row)) continue;
    }
    ItemSlot& slot = list.CreateSlot();
    slot.Object().SetName(fmt::format("ItemSlot_{}", item->ItemIndex));
    slot.AddItemInfo(*item);
  }
  // Pads the list with empty cells up to the bag's size: 3 matching items and room for 40 give 37
  // blanks. std::cmp_less compares the unsigned size with the signed room correctly, so a negative
  // room adds none.
  const int32_t room = ItemManager::Instance()->MaxSlot().Get();
  while (std::cmp_less(list.ItemSlots.size(), room)) {
    ItemSlot& slot = list.CreateSlot();
    slot.Object().SetName("ItemSlot_0");
    slot.InitItemSlot();
  }
}

// Updates the slots in place where MakeList would rebuild them, because the selection and the
// frame hold references to these very slots.
void EnchantItemController::RefreshList(CustomInventory& list, bool scrolls) {
  const auto items = ItemManager::Instance();
  for (const auto& slot : list.ItemSlots) {
    if (!slot || slot->ItemSeq <= 0) continue;
    const auto item = items->GetItemBySeq(slot->ItemSeq);
    if (!item) {
      // The slot of a spent scroll or a destroyed piece turns into a hidden, empty one; with the
      // sequence number at 0, clicks and later refreshes pass it over.
      slot->ItemSeq = 0;
      slot->ItemIndex = 0;
      slot->SetAmount(0);
      slot->SetActive(false);
      continue;
    }
    if (scrolls) {
      slot->SetAmount(item->ItemAmount);
    } else {
      slot->SetLV(item->ItemLevel);
      // A piece that has just reached its last level leaves the list, in line with MakeList's
      // filter.
      if (TableManager::IsEnchantMax(item->ItemIndex, item->ItemLevel)) slot->SetActive(false);
    }
  }
}

void EnchantItemController::EquipmentClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = clicked.As<ItemSlot>();
  // Padding cells end here, so a click on one does not disturb the current choice.
  if (!slot || slot->ItemSeq <= 0) return;
  EquipmentInventory().ClearSelected();
  slot->SetSelected(true);
  SetSelectEquipment(slot);
  SetEquipment(slot, false);
  PlaySound("sfx_ui_button_click");
}

void EnchantItemController::ScrollClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = clicked.As<ItemSlot>();
  if (!slot || slot->ItemSeq <= 0) return;
  ScrollInventory().ClearSelected();
  slot->SetSelected(true);
  SetSelectScroll(slot);
  SetScroll(slot);
  PlaySound("sfx_ui_button_click");
}

void EnchantItemController::SetSelectEquipment(Ref<ItemSlot> slot) {
  _SelectEquipment = std::move(slot);
  CheckEmptySlot();
  // The detail button serves the visible tab, so a change on the hidden side leaves it alone;
  // ShowEquipmentList sets it again when the tabs turn.
  if (_EquipToggle->IsOn()) _Btn_Detail->SetActive(static_cast<bool>(_SelectEquipment));
}

void EnchantItemController::SetSelectScroll(Ref<ItemSlot> slot) {
  _SelectScroll = std::move(slot);
  CheckEmptySlot();
  if (_ScrollToggle->IsOn()) _Btn_Detail->SetActive(static_cast<bool>(_SelectScroll));
}

void EnchantItemController::OnClick_EquipmentTab(bool on) {
  if (on) SelectEquipmentTap();
}

void EnchantItemController::OnClick_ScrollTab(bool on) {
  if (on) SelectScrollTap();
}

void EnchantItemController::SelectEquipmentTap() {
  if (!_EquipToggle->IsOn()) return;
  // ClearEquipment lets go of the slots before MakeEquipmentInven replaces them. A set scroll
  // stays in the frame and narrows the new list.
  ClearEquipment();
  MakeEquipmentInven();
  ShowEquipmentList();
}

void EnchantItemController::SelectScrollTap() {
  if (!_ScrollToggle->IsOn()) return;
  // The mirror case: the scroll is dropped, while a set piece stays and decides which scrolls are
  // listed.
  ClearScroll();
  MakeScrollInven();
  ShowScrollList();
}

void EnchantItemController::ShowEquipmentList() {
  HideCellName();
  _EquipmentInven->SetActive(true);
  _ScrollInven->SetActive(false);
  _Btn_Detail->SetActive(static_cast<bool>(_SelectEquipment));
}

void EnchantItemController::ShowScrollList() {
  HideCellName();
  _EquipmentInven->SetActive(false);
  _ScrollInven->SetActive(true);
  _Btn_Detail->SetActive(static_cast<bool>(_SelectScroll));
}

void EnchantItemController::OnClick_BigSlot(const Ref<BaseItemSlot>&) {
  // A click on the filled frame takes the piece out and offers the equipment again.
  if (!_SetEquipment) return;
  _EquipToggle->SetOnSilently(true);
  ClearEquipment();
  MakeEquipmentInven();
  ShowEquipmentList();
}

void EnchantItemController::OnClick_ScrollRemove() {
  if (!_SetScroll) return;
  _ScrollToggle->SetOnSilently(true);
  ClearScroll();
  MakeScrollInven();
  ShowScrollList();
}

void EnchantItemController::OnClick_Detail() {
  // Goes by the slot selected in the list, not by the frame. A scroll set straight from the bag is
  // therefore not a selection here, and the scroll tab offers no detail for it.
  const Ref<ItemSlot> slot = _EquipToggle->IsOn() ? _SelectEquipment : _SelectScroll;
  const auto tooltips = ItemTooltipUIController::Instance();
  if (slot && tooltips) tooltips->OpenItemTooltipRight(slot->ItemIndex, slot->LV(), slot->ItemSeq);
}

Ref<ItemSlot> EnchantItemController::FindEquipmentByIndex(int32_t itemIndex) const {
  // Several pieces can share an index and differ in level, so this finds the first of them and not
  // a particular one.
  for (const auto& slot : EquipmentInventory().ItemSlots) {
    if (slot && slot->ItemSeq > 0 && slot->ItemIndex == itemIndex) return slot;
  }
  return nullptr;
}

void EnchantItemController::ScrollLock(bool value) {
  // Covers both lists, so the lock still holds after a change of tab.
  for (CustomInventory* list : {&EquipmentInventory(), &ScrollInventory()}) list->SetScrollable(!value);
}

// ---------------------------------------------------------------- the frame

void EnchantItemController::ClearEquipment() {
  // SetSelectEquipment already calls CheckEmptySlot, but at that point _SetEquipment still holds
  // the piece. The call is repeated at the end, when the frame really is empty.
  SetSelectEquipment(nullptr);
  _SetEquipment = nullptr;
  _EquipmentName->SetText({});
  _EquipmentLV->SetText({});
  _ResultBox->ClearItem();
  _EquipmentEquip->SetActive(false);
  _EffectSetItemInst.Clear();
  _EffectSetItem->SetActive(false);
  SetCost("0");
  _Notice->SetText({});
  ClearRememberedResult();
  ClearChangeLists();
  _EquipmenSlot->InitItemSlot();
  _EquipmenSlot->ClearSlot();
  CheckEmptySlot();
}

void EnchantItemController::ClearScroll() {
  SetSelectScroll(nullptr);
  _SetScroll = nullptr;
  _ScrollImg->SetActive(false);
  _ScrollCount->SetText({});
  SetCost("0");
  _Notice->SetText({});
  ClearRememberedResult();
  ClearChangeLists();
  CheckEmptySlot();
}

void EnchantItemController::CheckEmptySlot() {
  const bool equipment = static_cast<bool>(_SetEquipment), scroll = static_cast<bool>(_SetScroll);
  _EmptyNotice->SetActive(!(equipment && scroll));
  // The remove button means something only over a scroll.
  _Btn_ScrollRemove->SetActive(scroll);
  if (equipment && scroll) {
    _EmptyNotice->SetText({});
    // Enabled provisionally. SetEquipment and SetScroll go on to ViewLevel afterwards, which
    // switches the button off again when no step is left.
    _EnchantBtn->SetInteractable(true);
    OnBeforeNextObj(true);
    _ChangeLvObj->SetActive(true);
    return;
  }
  // The prompt gains one line for each empty side: three lines with nothing set, two when just one
  // side is missing.
  std::string prompt = ToLocales("Enchant_UI_006");
  if (!equipment) prompt += "\n" + ToLocales("Enchant_UI_004");
  if (!scroll) prompt += "\n" + ToLocales("Enchant_UI_005");
  _EmptyNotice->SetText(std::move(prompt));
  _EnchantBtn->SetInteractable(false);
  _DefenceDestroyObj->SetActive(false);
  // A choice of protection does not carry over to another pairing; it ends as soon as one side is
  // missing.
  _Toggle_DefenceDestroy->SetOnSilently(false);
  OnBeforeNextObj(false);
  _ChangeLvObj->SetActive(false);
  _BeforeNextNoticeObj->SetActive(false);
  _SuccessPerNotice->SetText({});
}

void EnchantItemController::OnBeforeNextObj(bool value) {
  if (!value || !_SetEquipment) {
    _BeforeLvObj->SetActive(false);
    _NextLvObj->SetActive(false);
    return;
  }
  _BeforeNextTestValue = _SetEquipment->LV();
  SetStepTexts(_BeforeNextTestValue);
  // At level 0 there is no step below to look at.
  _BeforeLvObj->SetActive(_BeforeNextTestValue > 0);
  _NextLvObj->SetActive(true);
}

// Labels the steps on either side of a level: for 3 the lower one reads "+2" to "+3" and the upper
// one "+3" to "+4".
void EnchantItemController::SetStepTexts(int32_t level) {
  _BeforeLvBeforeLvText->SetText(fmt::format("+{}", level - 1));
  _BeforeLvNextLvText->SetText(fmt::format("+{}", level));
  _NextLvBeforeLvText->SetText(fmt::format("+{}", level));
  _NextLvNextLvText->SetText(fmt::format("+{}", level + 1));
}

// The update flag marks a redraw of the same piece after a result, which skips the flash given to
// a fresh pick.
void EnchantItemController::SetEquipment(Ref<ItemSlot> slot, bool update) {
  const auto row = slot ? TableManager::GetItem(slot->ItemIndex) : nullptr;
  if (!row) {
    _EquipmenSlot->InitItemSlot();
    _EquipmenSlot->ClearSlot();
    _EffectSetItemInst.Clear();
    _EffectSetItem->SetActive(false);
    _EquipmentLV->SetText({});
    _EquipmentEquip->SetActive(false);
    return ViewEnchantData();
  }
  Publish(TutorialEvent{TutorialType::SETENCHANTITEM});
  // Stored before the calls below, because CheckEmptySlot and ViewEnchantData read the member and
  // not the argument.
  _SetEquipment = slot;
  _EquipmenSlot->OnlyItemSetting(row->IconImgName, slot->LV(), 1, slot->ItemIndex);
  SubrscribeSlot();
  if (!update) {
    // Every pick flashes again, also when a piece replaces the one in the frame.
    _EffectSetItem->SetActive(true);
    _EffectSetItemInst.Play("effect_icontouch", *_EffectSetItem);
  }
  _EquipmentName->SetText(Helpers::GetItemName(row, slot->LV()));
  // Level 0 leaves the label blank instead of showing "+0".
  const std::string level = slot->LV() >= 1 ? fmt::format("+{}", slot->LV()) : std::string{};
  _EquipmentLV->SetText(level);
  _ResultBox->ShowItem(row->IconImgName, slot->LV(), slot->ItemIndex, level);
  _EquipmentEquip->SetActive(slot->IsWorn());
  CheckEmptySlot();
  ViewEnchantData();
}

void EnchantItemController::SetScroll(Ref<ItemSlot> slot) {
  const auto row = slot ? TableManager::GetItem(slot->ItemIndex) : nullptr;
  if (row) {
    _ScrollImg->SetActive(true);
    _ScrollImg->Show(slot->ItemIndex, 0, 0);
    // The amount comes from the slot and not from the store, which is why UpdateEnchantUI
    // refreshes the scroll list before it redraws.
    _ScrollCount->SetText(fmt::format("{}", slot->Amount()));
    _SetScroll = slot;
  } else {
    _ScrollImg->SetActive(false);
  }
  CheckEmptySlot();
  ViewEnchantData();
}

void EnchantItemController::SetCost(std::string text) {
  // An empty text hides the icon as well, while "0" keeps it, so a cleared window still shows a
  // cost of nothing.
  _CostIcon->SetActive(!text.empty());
  _Cost->SetText(std::move(text));
}

void EnchantItemController::ClearChangeLists() {
  _EnchantChangeParent.Clear();
  _ChangeLvParent.Clear();
  _StatChangesHeading->SetActive(false);
}

void EnchantItemController::ViewEnchantData() {
  _BeforeNextNoticeObj->SetActive(false);
  if (!_SetEquipment || !_SetScroll) {
    _Notice->SetText({});
    _DefenceDestroyObj->SetActive(false);
    return;
  }
  ViewLevel(_SetEquipment->LV(), false);
}

// The step from `level` to the next: the shown one, or a preview of another that cannot be sent.
void EnchantItemController::ViewLevel(int32_t level, bool preview) {
  // Remembers the level on show; the arrows count from this value, not from the piece's real
  // level.
  _BeforeNextTestValue = level;
  SetStepTexts(level);
  ClearChangeLists();
  const auto row = TableManager::GetItem(_SetEquipment->ItemIndex);
  if (!row) return;

  // Both ends of the step need a row, except that level 0 passes without one: 0 to 1 asks for row
  // 1 alone, 4 to 5 for rows 4 and 5.
  const bool next = HasEnchantRow(*row, level + 1) && (level <= 0 || HasEnchantRow(*row, level));
  if (next) {
    _ChangeLvParent.Show(std::array{std::pair{fmt::format("+{}", level), fmt::format("+{}", level + 1)}});
    const std::vector<EnchantChange> changes = EnchantChanges(*row, level, level + 1, level);
    _EnchantChangeParent.Show(changes | std::views::transform([](const EnchantChange& change) {
                                return std::pair{fmt::format("{} : {}", change.Label, change.Before), change.After};
                              }));
    _StatChangesHeading->SetActive(!_EnchantChangeParent.Empty());
    // SafeEnchant is the highest level that can be reached without risk: at 3, the step from 2
    // gives 3 >= 3 and is safe, the step from 3 gives 3 >= 4 and is not.
    _IsSafeEnchant = row->SafeEnchant >= static_cast<uint32_t>(level + 1);
    const bool further = HasEnchantRow(*row, level + 2);
    if (preview) {
      _BeforeNextNotice->SetText(further ? Colored(kRed, "Enchant_UI_011") : Colored(kGreen, "Enchant_UI_012"));
    } else {
      _BeforeNextNotice->SetText(Colored(kRed, "Enchant_UI_011"));
    }
    // A preview overwrites _IsSafeEnchant and _CostValue with those of another level, so the
    // button must stay off until the piece's real level is shown again.
    _EnchantBtn->SetInteractable(!preview);
    _BeforeLvObj->SetActive(level > 0);
    // In a preview the forward arrow goes away once the step after this one has no row.
    _NextLvObj->SetActive(!preview || further);
  } else {
    _ChangeLvParent.Show(std::array{std::pair<std::string, std::string>{"Max", "Max"}});
    if (preview) _BeforeNextNotice->SetText(Colored(kGreen, "Enchant_UI_012"));
    _NextLvObj->SetActive(false);
    _BeforeLvObj->SetActive(true);
    _EnchantBtn->SetInteractable(false);
  }
  _BeforeNextNoticeObj->SetActive(preview);

  // The rate is looked up by the level being reached, hence level + 1, whereas the destruction row
  // further down is looked up by the level the piece has now.
  const auto rate = TableManager::GetEnchantPercentTarget(_SetScroll->ItemIndex, level + 1, row->EnchantItemType);
  if (!rate) {
    // No rate for the pair: whatever the last pair showed must not stay.
    SetCost("0");
    _CostValue = 0;
    _SuccessPerNotice->SetText({});
    _DefenceDestroyObj->SetActive(false);
    _Toggle_DefenceDestroy->SetOnSilently(false);
    return;
  }
  SetCost(FormatNumber(rate->ZenCost, "#,#"));
  _CostValue = rate->ZenCost;
  // Rates are stored in ten-thousandths of a percent: 500,000 becomes 50 and 1,000,000 becomes
  // 100, the value CheckDefenceDestroy compares with.
  const double percentage = rate->SuccessPer * 0.0001;
  if (const auto destruction = TableManager::GetDestruction(row->EnchantItemType, row->Grade, level)) {
    CheckDefenceDestroy(_IsSafeEnchant, percentage, static_cast<int32_t>(destruction->PreventItem),
                        destruction->PreventCost);
  } else {
    _DefenceDestroyObj->SetActive(false);
    // The toggle has to go off together with its box, since ReqEnchant sends its state even when
    // the box is hidden.
    _Toggle_DefenceDestroy->SetOnSilently(false);
  }
  _SuccessPer = _IsSafeEnchant ? "100" : Helpers::DrawFloatNumber(percentage, 5);
  OpenSuccessPer();
}

void EnchantItemController::OpenSuccessPer() {
  // The text for a safe step carries no figure. The other one inserts _SuccessPer, so ViewLevel
  // fills that member before it calls this.
  if (_IsSafeEnchant) {
    _SuccessPerNotice->SetText(fmt::format("<color=#EDD200>{} </color>", ToLocales("Enchant_UI_007")));
  } else {
    _SuccessPerNotice->SetText(ToLocales("Enchant_UI_009", true, " " + _SuccessPer) + "\n" +
                               ToLocales("Enchant_UI_008"));
  }
}

void EnchantItemController::CheckDefenceDestroy(bool isSafe, double percentage, int32_t preventItem,
                                                int64_t preventCost) {
  // Protection is withdrawn where the attempt cannot fail.
  if (isSafe || percentage >= 100) {
    _DefenceDestroyObj->SetActive(false);
    _Toggle_DefenceDestroy->SetOnSilently(false);
    return;
  }
  if (const auto row = TableManager::GetItem(preventItem)) {
    _DefenceDestroyItemSlot->Init({}, 0, 0, preventItem);
    _DefenceDestroyItenUseText->SetText(ToLocales("Enchant_UI_010", true, Helpers::GetItemName(row, 0) + " "));
  }
  _PreventItem = preventItem;
  _PreventCost = preventCost;
  const auto held = ItemManager::Instance()->GetItemByIndex(preventItem);
  const int64_t have = held ? held->ItemAmount : 0;
  // With too few protection items the toggle is locked and switched off. With enough it keeps its
  // state, so the choice lasts from one attempt to the next with the same pair.
  _Toggle_DefenceDestroy->SetInteractable(have >= preventCost);
  if (have < preventCost) _Toggle_DefenceDestroy->SetOnSilently(false);
  ShowProtectionCount(have);
  _DefenceDestroyObj->SetActive(true);
}

void EnchantItemController::ShowProtectionCount(int64_t have) {
  // The amount needed comes first, then the amount held: needing 3 with 2 held gives "3/2" with
  // the 3 in red, with 5 held a plain "3/5".
  _DefenceDestroyCount->SetText(have < _PreventCost ? fmt::format("{}{}</color>/{}", kRed, _PreventCost, have)
                                                    : fmt::format("{}/{}", _PreventCost, have));
}

// What an attempt took is shown as soon as it is answered; the item's own outcome waits for its presentation.
void EnchantItemController::ShowPaidCounts() {
  const auto items = ItemManager::Instance();
  // The equipment list is left out on purpose, as its new level would tell the result.
  RefreshList(ScrollInventory(), true);
  if (_SetScroll) {
    const auto scroll = items->GetItemBySeq(_SetScroll->ItemSeq);
    // When the last scroll of the stack was used its item is gone from the store, and the count
    // shows 0.
    _ScrollCount->SetText(fmt::format("{}", scroll ? scroll->ItemAmount : 0));
  }
  if (_DefenceDestroyObj->ActiveSelf()) {
    const auto held = items->GetItemByIndex(_PreventItem);
    ShowProtectionCount(held ? held->ItemAmount : 0);
  }
}

void EnchantItemController::BeforeLvClick() {
  if (!_SetEquipment || !_SetScroll) return;
  const int32_t level = std::max(0, _BeforeNextTestValue - 1);
  // Back at the piece's real level the ordinary view returns, not a preview, so the attempt can be
  // sent again. From +4, one click back previews 3 to 4 and one click forward ends the preview.
  if (level == _SetEquipment->LV()) return ViewEnchantData();
  ViewLevel(level, true);
}

void EnchantItemController::NextLvClick() {
  if (!_SetEquipment || !_SetScroll) return;
  // There is no upper limit here; ViewLevel shows "Max" when the rows run out and hides the
  // forward arrow.
  const int32_t level = _BeforeNextTestValue + 1;
  if (level == _SetEquipment->LV()) return ViewEnchantData();
  ViewLevel(level, true);
}

void EnchantItemController::OnNotice(std::string text) {
  _Notice->SetText(std::move(text));
  // The earlier timer is stopped first, or it would wipe the new notice before its two seconds are
  // over.
  NoticeEnumerator.Stop();
  NoticeEnumerator = StartRoutine(ClearNotice());
}

Routine EnchantItemController::ClearNotice() {
  co_await Seconds(2);
  _Notice->SetText({});
}

// ---------------------------------------------------------------- sending

void EnchantItemController::DoEnchant() {
  // The checks run from cheap to final: both sides set, enough money, and then a question to the
  // player, asked only when the step is neither safe nor protected.
  if (!_SetScroll || !_SetEquipment) return OnNotice(ToLocales("SystemMsgType_Enchant_Setting"));
  if (ItemManager::Instance()->Zen().Get() < int64_t{_CostValue}) return OnNotice(Colored(kRed, "eFailure_ZEN_Lack"));
  if (_IsSafeEnchant || _Toggle_DefenceDestroy->IsOn()) return ReqEnchant();
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("Enchant_UI_001"), [this](bool yes) {
    if (yes) ReqEnchant();
  });
}

void EnchantItemController::ReqEnchant() {
  // Checked again because the player's yes arrives later, and a side may have been cleared by
  // then.
  if (!_SetScroll || !_SetEquipment) return;
  Publish(TutorialEvent{TutorialType::DOENCHANTITEM});
  // Block and flag go up before the request is sent, so whichever callback runs finds them raised
  // and can lower them.
  _TopBlock->SetActive(true);
  _IsEnchantRequest = true;
  // A refusal or failure ends the request at once. An answer that brings its item leaves the flag
  // up until the result has been written.
  ItemManager::Instance()->ReqEnchant(_SetScroll->ItemSeq, _SetEquipment->ItemSeq, _Toggle_DefenceDestroy->IsOn(), this,
                                      {.shown = [this](const STC_USE_ENCHANT_ACK& ack) { OnEnchantAck(ack); },
                                       .refused =
                                           [this](ErrorCode code) {
                                             EndRequest();
                                             ShowRefusal(code);
                                           },
                                       .failed = [this] { EndRequest(); }});
}

void EnchantItemController::EndRequest() {
  _TopBlock->SetActive(false);
  _IsEnchantRequest = false;
}

void EnchantItemController::OnEnchantAck(const STC_USE_ENCHANT_ACK& ack) {
  if (!ack.EnchantData()) {
    // Without the item nothing can be shown or applied; the totals that came along still hold.
    LogError("An enchant answer without its item");
    return EndRequest();
  }
  const auto& enchanted = *ack.EnchantData();
  // The store has already written the result that waited before this one.
  if (std::exchange(_resultPending, false)) _IsEnchantRequest = false;
  ClearRememberedResult();
  _ResultBox->ClearGains();
  _resultType = ack.Result();
  _resultItemSeq = enchanted.ItemSeq();
  _resultItemLevel = enchanted.ItemLevel();
  // From here on any reset of the window writes this result through ClearRememberedResult.
  _resultPending = true;
  char_enchant_item::send(_resultItemSeq, enchanted.ItemIndex(), _resultItemLevel,
                          _resultType == EnchantResult::Success, _resultType == EnchantResult::Destroy);

  const auto services = ServiceManager::Instance();
  switch (_resultType) {
    case EnchantResult::Success:
      // The frame still carries the level from before the attempt, because slot and frame are
      // refreshed later, in UpdateEnchantUI.
      _ResultBox->ShowGains(_EquipmenSlot->LV(), _resultItemLevel,
                            _SetEquipment ? std::optional(_SetEquipment->LV()) : std::nullopt);
      if (services) services->EventLog().Log(_IsSafeEnchant ? "upgrade_success" : "upgrade_risk_success");
      break;
    case EnchantResult::Fail:
      if (services) services->EventLog().Log("upgrade_fail");
      break;
    case EnchantResult::Destroy:
      if (services) services->EventLog().Log("upgrade_break");
      break;
    default: break;
  }
  if (const auto gained = ack.DestryGetItem()) {
    // An index of 0 or below, or one without a row, posts nothing.
    if (const auto row = gained->ItemIndex() > 0 ? TableManager::GetItem(gained->ItemIndex()) : nullptr) {
      PostItemGain("<color=#ffff00>" + ToLocales(row->NameLocale) + "</color>", gained->ItemAddCount());
    }
  }
  char_change_inventory::send_enchant(_resultItemSeq, {}, {});
  // An answer to a window that was closed meanwhile has nobody to reveal it to.
  if (!Opened()) {
    // The pending flag is up by now, so clearing also writes the result at once.
    ClearRememberedResult();
    return EndRequest();
  }
  ShowPaidCounts();
  PlayEnchantEffect(_resultType, _resultItemLevel);
}

void EnchantItemController::UpdateEnchantUI() {
  // The store is written first, because everything below reads levels and amounts back from it.
  ApplyResult();
  // Lowered before ClearEquipment or ClearScroll can run, since both would otherwise apply the
  // result a second time.
  _resultPending = false;
  // Must precede SetEquipment, which takes the level from the slot: after a step from +4 to +5 the
  // slot has to hold 5 by then.
  RefreshList(EquipmentInventory(), false);
  RefreshList(ScrollInventory(), true);

  const auto items = ItemManager::Instance();
  const auto equipment = _SetEquipment ? items->GetItemBySeq(_SetEquipment->ItemSeq) : nullptr;
  // A destroyed piece has no item any more and one at its last level has no step left, so both
  // leave the frame. Any other outcome redraws the same piece.
  if (!equipment || TableManager::IsEnchantMax(equipment->ItemIndex, equipment->ItemLevel)) {
    ClearEquipment();
  } else {
    SetEquipment(_SetEquipment, true);
  }
  // A spent scroll's list slot has its sequence number zeroed by RefreshList; the store lookup
  // also covers a slot outside the list, such as one from the bag.
  if (_SetScroll && _SetScroll->ItemSeq > 0 && items->GetItemBySeq(_SetScroll->ItemSeq)) {
    SetScroll(_SetScroll);
  } else {
    ClearScroll();
  }
  _IsEnchantRequest = false;
}

FARLAND_COMPONENT(EnchantItemController);

FARLAND_ITEM_USE(ItemType_EnchantScroll, use) {
  const auto enchant = EnchantItemController::Instance();
  if (!enchant) return false;
  // The second argument makes the window take the slot selected in the bag, not the worn piece.
  // With no controller to open, the use is reported as not handled.
  enchant->OnEnchanWindow(true, false);
  return true;
}

}  // namespace farland
