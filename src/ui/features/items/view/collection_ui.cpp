/*
 * Shows the collection book and carries its registrations and reward claims. CollectionUI filters
 * the table into one page of rows, and each CollectionListView fills up to four slots from its
 * row, the counts registered and the stacks in the bag. A tapped slot goes to ChooseSlot, which
 * records the choice that the alternatives and the registration popup read later. Requests leave
 * through ItemManager, and their answers come back to OnRegistAck and OnRewardAck, which refresh
 * the rows and side panels. Bag changes refresh the rows too, but only while the window is open.
 */
#include "ui/features/items/view/collection_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/row_item_entries.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/collection.h"
#include "rules/item_texts.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

constexpr Color kNormalColor{0.85f, 0.85f, 0.85f, 1}, kHighRankColor{0.45f, 0.8f, 0.45f, 1},
    kRareColor{0.4f, 0.65f, 1, 1}, kEventColor{0.95f, 0.75f, 0.3f, 1}, kDefaultColor{1, 1, 1, 1};

using ItemCollections::ReadEntry;

// Gives the stack that could be registered, or null. Callers use it both as a yes or no and for
// the stack's sequence number and amount.
Shared<ItemInfo> Usable(int32_t index, int32_t level) {
  return ItemManager::Instance()->GetItemUseable(index, level, 1);
}

// "YYYY/MM/DD" of an eight-digit date; anything else shows as it stands.
std::string DateText(uint32_t date) {
  const std::string digits = fmt::format("{}", date);
  // The cuts below need exactly eight digits: 12345678 becomes "1234/56/78", while 123 stays
  // "123".
  if (digits.size() != 8) return digits;
  return fmt::format("{}/{}/{}", digits.substr(0, 4), digits.substr(4, 2), digits.substr(6, 2));
}

std::string Percent(int32_t part, int32_t total) {
  // A total of 0 gives 0 instead of a division by zero. The cast comes before the division, or 1
  // of 3 would be cut to 0 instead of about 33.33.
  return FormatNumber(total > 0 ? static_cast<double>(part) / total * 100 : 0.0, "F2") + "%";
}

// Each ability that the data raises: its name and the amount.
std::vector<std::pair<std::string, std::string>> AbilityLines(const AblilityData& data) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (int type = 0; type < AblilityData::kTypeCount; ++type) {
    const auto ability = static_cast<TBL::AbilityType>(type);
    // Lines follow the order of the ability enum; an amount of 0 or less gets no line.
    if (data.Get(ability) > 0) lines.emplace_back(ToLocales(EnumName(ability)), fmt::format("{}", data.Get(ability)));
  }
  return lines;
}

bool Recommended(const CollectionRow& row, TBL::ClassType type) {
  return std::ranges::find(row.RecommandCollection, type) != row.RecommandCollection.end();
}

}  // namespace

// ---------------------------------------------------------------- the slots and entries

void CollectionItemSlot::OnComplete(bool value) {
  // A complete slot shows its full count, such as "5/5", whatever was registered, so
  // _CollectionItemCount must be set before this runs. With false it returns early and leaves the
  // have mark and the dimming to OnHave.
  _IsComplete = value;
  _CompleteObj->SetActive(value);
  if (!value) return;
  _CollectionCount->SetText(fmt::format("{}/{}", _CollectionItemCount, _CollectionItemCount));
  _HaveObj->SetActive(false);
  OnDisableSlot(true);
}

void CollectionItemSlot::OnHave(bool value) {
  // Completion outranks the bag: a complete slot stays complete whether or not the item is held.
  if (_IsComplete) return OnComplete(true);
  _HaveObj->SetActive(value);
  OnDisableSlot(!value);
}

void CollectionItemSlot::ShowProgress(int64_t registered) {
  _CollectionCount->SetText(fmt::format("{}/{}", registered, _CollectionItemCount));
}

void CollectionItemSlot::PointerClick() {
  // The slot doesn't highlight itself; the book first clears the other slots and decides whether
  // the tap counts.
  if (const auto book = CollectionUI::Instance()) book->ChooseSlot(*this);
}

void CollectionListView::SettingView(const CollectionShown& shown) {
  const CollectionRow& row = *shown.Row;
  // Kept as a pointer into the table. UpdateHaveItem, SetupSlot and the reward button work from
  // it, so it has to be set before the call at the end.
  CollectionItemTable = &row;
  _Title->SetText(ToLocales(row.CollectionItemName));
  _Title->SetColor(row.Grade == 0    ? kNormalColor
                   : row.Grade == 1  ? kHighRankColor
                   : row.Grade == 2  ? kRareColor
                   : row.Grade == 99 ? kEventColor
                                     : kDefaultColor);
  std::vector<std::string> buffs;
  // Without an ability row the list stays empty and so does the text; otherwise the parts read
  // "name +value", joined by commas.
  if (TableManager::GetApplyAbility(row.ApplyAbilityIndex)) {
    for (const auto& [name, value] : AbilityLines(CollectionUI::GetCollectionAblilityData(row.ApplyAbilityIndex)))
      buffs.push_back(fmt::format("{} +{}", name, value));
  }
  _Buff->SetText(fmt::format("{}", fmt::join(buffs, ", ")));
  // Each end of the period is shown only when it is set.
  _Event->SetText(row.StartEvent != 0
                      ? DateText(row.StartEvent) + " ~ " + (row.EndEvent != 0 ? DateText(row.EndEvent) : "")
                      : std::string{});
  _Recommend->SetActive(Recommended(row, shown.Class));
  if (TableManager::GetItem(row.ClearReward)) RewardItemView->Show(static_cast<int32_t>(row.ClearReward), 0, 1);
  UpdateHaveItem();
}

// Fills one slot and returns whether it counts as filled. The states are tried from the strongest
// down: reward taken, collection complete, slot filled, and only then what the bag holds.
bool CollectionListView::SetupSlot(CollectionItemSlot& slot, int number) {
  const CollectionRow& row = *CollectionItemTable;
  const auto& list = CollectionSlotEntries(row, number);
  const CollectionEntry wanted = ItemCollections::Wanted(row, number);
  slot.Alternatives.clear();
  // Starts at 1 because entry 0 isn't an alternative; a list with a single entry therefore leaves
  // none.
  for (size_t i = 1; i < list.size(); ++i) slot.Alternatives.push_back(ReadEntry(list[i]));
  slot._IsHaveAnotherItem = list.size() >= 2;
  if (TableManager::GetItem(wanted.Index)) {
    slot.Init({}, wanted.Level, 1, wanted.Index);
    // The row and the slot number are what ChooseSlot copies, and they later tell the server where
    // the item goes.
    slot._CollectionItem = &row;
    slot._SlotNumber = number;
  }
  // Set ahead of the OnComplete calls below, which print it.
  slot._CollectionItemCount = wanted.Count;
  const auto index = static_cast<int32_t>(row.Index);
  // The flag belongs to the whole row: the first slot that finds the reward taken sets it, the
  // later slots skip the lookup, and UpdateHaveItem reads it after its loop.
  if (IsReward || CollectionUI::IsGetRewardCollection(index)) {
    slot.OnComplete(true);
    IsReward = true;
    return true;
  }
  if (IsComplete || CollectionUI::IsCompleteCollection(index)) {
    slot.OnComplete(true);
    IsComplete = true;
    return true;
  }
  const int16_t registered = CollectionUI::GetRunSlotItemCount(index, number);
  // A slot can be filled while its collection is still open. With 5 wanted, 3 registered goes on
  // to show "3/5", and 5 stops here.
  if (registered >= wanted.Count) {
    slot.OnComplete(true);
    return true;
  }
  // Clears the complete state first, because OnHave below would otherwise turn straight back to
  // it.
  slot.OnComplete(false);
  slot.OnSelect(false);
  slot.ShowProgress(registered);
  const bool alternative = std::ranges::any_of(
      slot.Alternatives, [](const auto& each) { return static_cast<bool>(Usable(each.Index, each.Level)); });
  slot._IsHaveAnotherItemRealHave = alternative;
  // The sequence number is kept only for the wanted item itself. If just an alternative is held,
  // the slot still lights up but its number is 0, and the player has to pick the alternative to
  // get a real one.
  if (const auto stack = Usable(wanted.Index, wanted.Level)) {
    slot._CollectionItemSeq = stack->ItemSeq;
    slot.OnHave(true);
  } else {
    slot._CollectionItemSeq = 0;
    slot.OnHave(alternative);
  }
  return false;
}

void CollectionListView::UpdateHaveItem() {
  int used = 0, filled = 0;
  for (int i = 0; i < 4; ++i) {
    CollectionItemSlot& slot = *CollectionItemSlotList[i];
    // An unused slot is hidden and counts on neither side, so a row with three used slots and two
    // filled reads "2/3".
    if (!IsCollectionSlotUsed(*CollectionItemTable, i)) {
      slot.SetActive(false);
      continue;
    }
    ++used;
    slot.SetActive(true);
    if (SetupSlot(slot, i)) ++filled;
  }
  _StateText->SetText(fmt::format("{}/{}", filled, used));
  // Tested after the loop, since SetupSlot is what sets these flags. The reward taken comes first,
  // so that a row with both flags set doesn't offer the button again.
  if (IsReward) {
    _GetBtn->SetActive(false);
    RewardItemView->OnDisableSlot(true);
    RewardItemView->OnCompleteSlot(true);
    RewardItemView->RemoveSlotEffect();
  } else if (IsComplete) {
    // Complete but not yet claimed: the only state in which the button shows.
    RewardItemView->OnSlotEffect(true);
    RewardItemView->OnDisableSlot(false);
    RewardItemView->OnCompleteSlot(false);
    _GetBtn->SetActive(true);
    _GetBtn->SetInteractable(true);
  } else {
    RewardItemView->OnDisableSlot(true);
    RewardItemView->OnCompleteSlot(false);
    _GetBtn->SetActive(false);
  }
}

void CollectionListView::UnSelectSlots() {
  for (const auto& slot : CollectionItemSlotList) slot->OnSelect(false);
}

void CollectionListView::OnClick_GetBtn() {
  const auto book = CollectionUI::Instance();
  if (book && CollectionItemTable) book->ReqCollectionCompleteReward(static_cast<int32_t>(CollectionItemTable->Index));
}

void CollectionAnotherListView::SettingView(const CollectionEntry& entry) {
  const auto row = TableManager::GetItem(entry.Index);
  if (!row) return;
  // The alternative's own level and count are shown, not those of the slot's first entry.
  _CollectionItemSlot->Init({}, entry.Level, entry.Count, entry.Index);
  _AnotherItemName->SetText(Helpers::GetItemName(row, entry.Level));
  const auto stack = Usable(entry.Index, entry.Level);
  // A sequence number of 0 stands for an alternative that the bag lacks; the slot is then dimmed.
  _CollectionItemSlot->_CollectionItemSeq = stack ? stack->ItemSeq : 0;
  _CollectionItemSlot->OnHave(static_cast<bool>(stack));
}

void CollectionBuffListView::SettingView(const std::pair<std::string, std::string>& line) {
  _BuffTitle->SetText(line.first);
  _BuffValue->SetText(line.second);
}

FARLAND_COMPONENT(CollectionBuffListView);
FARLAND_COMPONENT(CollectionItemSlot);
FARLAND_COMPONENT(CollectionListView);
FARLAND_COMPONENT(CollectionAnotherListView);

// ---------------------------------------------------------------- the window

void CollectionUI::OnMessageStart() {
  // Read once here for the recommended marks and filter; without a row the class stays as it was.
  if (const auto stats = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType))
    _NowClassType = stats->ClassType;
  // What can be registered follows the bag, however the bag changes while the book is open.
  const ItemManager& items = *ItemManager::Instance();
  // Takes any arguments, so one lambda fits all three subscriptions whatever they pass. They stay
  // in place after the window closes, hence the test for being open.
  const auto refresh = [this](auto&&...) {
    if (Opened()) UpdateColletionHaveItem();
  };
  items.ItemInfoDictionary().Added.Subscribe(this, refresh);
  items.ItemInfoDictionary().Removed.Subscribe(this, refresh);
  items.ItemSubject().Subscribe(this, refresh);
  CollectionAnotherListViewList.Selected.Subscribe(
      this, [this](const CollectionEntry* chosen) { SelectAnotherCollection(chosen); });
}

void CollectionUI::OnClosed() {
  CollectionListViewList.Clear();
  _BuffList.Clear();
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipRight();
}

void CollectionUI::OnOpened() {
  // Has to come first: BuildList reads the grade, sort, page and search text that this resets.
  Initialise();
  BuildList();
  BuildBuffPanel();
}

bool CollectionUI::AnotherCollectionOpened() const { return _AnotherObj->ActiveSelf(); }

// Empties the choice: null pointers and a sequence number of 0 mean nothing chosen, and -1 means
// no alternative. The count goes to 1, the least that can be registered.
void CollectionUI::ClearChoice() {
  _SelectCollectionItem = nullptr;
  _SelectCollectionItemSlot = nullptr;
  _AnotherChosen = -1;
  _SelectItemSeq = 0;
  _RealNeedItemCount = 0;
  _SelectItemIndex = 0;
  _SelectItemLevel = 0;
  _SelectSlotNumber = 0;
  _SelectItemCount = 1;
}

void CollectionUI::Initialise() {
  // The toggles are set silently and the fields behind them are written by hand below, so the list
  // is built once, by OnOpened, and not once for each toggle.
  _NormalToggle->SetOnSilently(true);
  _TotalToggle->SetOnSilently(true);
  _AnotherObj->SetActive(false);
  _RegistPopup->SetActive(false);
  ClearChoice();
  _NowNormalType = NormalTapType::NTT_NORMAL;
  _NowSortType = SortTapType::STT_TOTAL;
  _NowPage = 0;
  _InputFieldSearch->SetText({});
  RefreshPageButtons();
  _CollectionBuffToggle->SetOnSilently(true);
  ShowBuffPanel(true);
}

void CollectionUI::BuildList() {
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipRight();
  const std::string& search = _InputFieldSearch->GetText();
  int matches = 0;
  std::vector<CollectionShown> page;
  // Each test drops a row with continue, so the order of the filters doesn't change the result.
  // STT_TOTAL matches none of the three sort tests and lets every row of the grade through to the
  // search.
  for (const auto& row : TBL::FLM_Collection::RootObject::root().CollectionItem) {
    if (std::cmp_not_equal(row.Grade, static_cast<int32_t>(_NowNormalType))) continue;
    const int32_t index = static_cast<int32_t>(row.Index);
    if (_NowSortType == SortTapType::STT_NOTCOMPLETE && IsCompleteCollection(index)) continue;
    if (_NowSortType == SortTapType::STT_COMPLETE && !IsCompleteCollection(index)) continue;
    if (_NowSortType == SortTapType::STT_RECOMMEND && !Recommended(row, _NowClassType)) continue;
    if (!search.empty()) {
      bool found = false;
      // Looks for the text in the localized name of each used slot's wanted item and stops at the
      // first hit. The collection's title and the alternatives aren't searched, and letter case
      // matters.
      for (int slot = 0; slot < 4 && !found; ++slot) {
        if (!IsCollectionSlotUsed(row, slot)) continue;
        const auto item = TableManager::GetItem(ItemCollections::Wanted(row, slot).Index);
        found = item && ToLocales(item->NameLocale).find(search) != std::string::npos;
      }
      if (!found) continue;
    }
    // Counts matches off the page as well, since the number of pages below depends on them all.
    ++matches;
    // With 10 rows to a page and _NowPage at 1, matches 11 to 20 are kept.
    if (matches <= _OnePageMaxCount * _NowPage || matches > _OnePageMaxCount * (_NowPage + 1)) continue;
    page.push_back({.Row = &row, .Class = _NowClassType});
  }
  // A page, taken in the table's order, lists its collections by their order and then their index, as text.
  std::ranges::stable_sort(page, {}, [](const CollectionShown& shown) {
    // Padding the order to four digits makes text order agree with number order: 9 becomes "0009"
    // and sorts before "0010". The index isn't padded, so with equal orders 10 comes before 9.
    return fmt::format("{:04}_{}", shown.Row->Order, shown.Row->Index);
  });
  CollectionListViewList.Show(page);
  CollectionListViewList.View().Get<ScrollView>()->ScrollToStart();
  // Rounds up: 21 matches at 10 to a page give 3 pages, and no match gives 0.
  _TotalPage = (matches + _OnePageMaxCount - 1) / _OnePageMaxCount;
  RefreshPageButtons();
}

void CollectionUI::RefreshPageButtons() {
  _PageText->SetText(fmt::format("{} / {}", _NowPage + 1, _TotalPage));
  _LeftPageBtn->SetInteractable(_TotalPage != 0 && _NowPage > 0);
  // With no pages the right side is -1, so this button is off as well as the left one.
  _RightPageBtn->SetInteractable(_NowPage < _TotalPage - 1);
}

void CollectionUI::OnClick_LeftPageBtn() {
  if (_NowPage <= 0) return;
  --_NowPage;
  BuildList();
}

void CollectionUI::OnClick_RightPageBtn() {
  if (_NowPage >= _TotalPage - 1) return;
  ++_NowPage;
  BuildList();
}

// A search starts from the first page, so that its matches are not hidden behind a page that no longer exists.
void CollectionUI::OnClick_SearchBtn() {
  _NowPage = 0;
  BuildList();
}

void CollectionUI::OnGrade(bool on, NormalTapType type) {
  // A toggle also reports being switched off; ignoring that keeps a change of grade from building
  // the list twice.
  if (!on) return;
  _NowNormalType = type;
  _NowPage = 0;
  BuildList();
}

void CollectionUI::OnSort(bool on, SortTapType type) {
  if (!on) return;
  _NowSortType = type;
  // The new filter may have fewer pages than the one before, so the page goes back to the first.
  _NowPage = 0;
  BuildList();
}

void CollectionUI::ShowBuffPanel(bool buff) {
  _CollectionBuff->SetActive(buff);
  _CollectionStatus->SetActive(!buff);
}

void CollectionUI::OnValueChanged_CollectionStateToggle(bool on) {
  if (!on) return;
  // The figures are worked out before the panel appears, so it doesn't show old ones.
  UpdateCollectionState();
  ShowBuffPanel(false);
}

void CollectionUI::UnSelectedAll() {
  for (const Ref<CollectionListView>& entry : Entries()) entry->UnSelectSlots();
}

void CollectionUI::ChooseSlot(CollectionItemSlot& slot) {
  UnSelectedAll();
  // While the alternatives are open a tap only clears the highlights. The choice stays, because
  // the popup still works on the slot it was opened for.
  if (AnotherCollectionOpened()) return;
  const auto tooltips = ItemTooltipUIController::Instance();
  // A complete slot only shows its item; it never becomes the choice, so nothing can be registered
  // from here.
  if (slot._IsComplete) {
    if (tooltips) tooltips->OpenItemTooltipRight(slot.ItemIndex, slot.LV(), slot._CollectionItemSeq);
    return;
  }
  // The slot is kept as a pointer, the rest as copies. SelectAnotherCollection may later replace
  // the item's sequence number, index and level, while the collection and slot number stay those
  // of the tapped slot.
  _SelectCollectionItemSlot = &slot;
  _SelectItemSeq = slot._CollectionItemSeq;
  _SelectItemIndex = slot.ItemIndex;
  _SelectCollectionItem = slot._CollectionItem;
  _SelectItemCount = 1;
  _SelectSlotNumber = slot._SlotNumber;
  _SelectItemLevel = slot.LV();
  if (tooltips) {
    tooltips->OpenItemTooltipRight(slot.ItemIndex, slot.LV(), slot._CollectionItemSeq, true, slot._IsHaveAnotherItem,
                                   slot._IsHaveAnotherItemRealHave);
  }
  slot.OnSelect(true);
}

// ---------------------------------------------------------------- alternatives

void CollectionUI::OnAnotherCollectionObj(bool value) {
  if (!value) return _AnotherObj->SetActive(false);
  if (_SelectCollectionItem && _SelectCollectionItemSlot) {
    // Yes stays off until an alternative in the bag is picked. The remembered position is cleared
    // before the new list is shown, as it belonged to the previous one.
    _AnotherYesBtn->SetInteractable(false);
    _AnotherChosen = -1;
    CollectionAnotherListViewList.Show(_SelectCollectionItemSlot->Alternatives);
  }
  _AnotherObj->SetActive(true);
}

// An alternative that the bag lacks cannot be chosen: a tap on it leaves the choice as it was.
void CollectionUI::SelectAnotherCollection(const CollectionEntry* chosen) {
  if (chosen && !Usable(chosen->Index, chosen->Level)) return CollectionAnotherListViewList.SelectAt(_AnotherChosen);
  // Updated only after the test above has passed, so it holds the last accepted position, to which
  // a refused tap returns.
  _AnotherChosen = CollectionAnotherListViewList.SelectedIndex();
  if (chosen) {
    const auto stack = Usable(chosen->Index, chosen->Level);
    // Only the item changes; the slot that it will fill stays the one tapped in the book.
    _SelectItemSeq = stack ? stack->ItemSeq : 0;
    _SelectItemIndex = chosen->Index;
    _SelectItemLevel = chosen->Level;
  }
  _AnotherYesBtn->SetInteractable(chosen != nullptr);
}

void CollectionUI::OnClick_AnotherNoBtn() {
  _AnotherYesBtn->SetInteractable(false);
  _AnotherChosen = -1;
  _AnotherObj->SetActive(false);
}

// With the item in the bag the popup closes as with No before the registration is asked.
void CollectionUI::OnClick_AnotherYesBtn() {
  if (Usable(_SelectItemIndex, _SelectItemLevel)) OnClick_AnotherNoBtn();
  CollectionRegistAccept();
}

// ---------------------------------------------------------------- registration

void CollectionUI::CollectionRegistAccept() {
  // Looks in the bag again, since it may have changed after the slot or the alternative was
  // tapped. Without the item the player gets a message and no popup.
  if (Usable(_SelectItemIndex, _SelectItemLevel)) {
    SettingRegistPopup();
    return OpenRegistPopup();
  }
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipCenter();
  PopupController::Instance()->AddMsg("", ToLocales("eFailure_Item_NotExist"));
}

void CollectionUI::SettingRegistPopup() {
  const auto row = TableManager::GetItem(_SelectItemIndex);
  if (!row) return;
  _RegistPopupMsg->SetText(ToLocales("Collection_UI_022", true, Helpers::GetItemName(row, _SelectItemLevel)));
  _RegistPopupMsg2->SetText(ToLocales("Collection_UI_023"));
  // The amount comes from the slot, also when an alternative was chosen; without a slot it counts
  // as 1.
  const int64_t need = _SelectCollectionItemSlot ? _SelectCollectionItemSlot->_CollectionItemCount : 1;
  _RegistPopupCalculateObj->SetActive(need >= 2);
  // A single piece needs no amount controls, and the count of 1 set by the choice is what gets
  // sent.
  if (need < 2 || !_SelectCollectionItem) return;
  const auto stack = Usable(_SelectItemIndex, _SelectItemLevel);
  const int64_t registered = GetRunSlotItemCount(static_cast<int32_t>(_SelectCollectionItem->Index), _SelectSlotNumber);
  // The most that can be added now: with 5 needed, 2 registered and 10 in the stack it is 3; with
  // only 2 in the stack it is 2.
  _RealNeedItemCount = std::min(need - registered, stack ? stack->ItemAmount : 0);
  _RegistPopupNowText->SetText(fmt::format("{}", _SelectItemCount));
  _RegistPopupMaxText->SetText(fmt::format("{}", _RealNeedItemCount));
}

void CollectionUI::OpenRegistPopup() {
  // The item panels lie above the windows, so the right one goes too, or it would cover the question.
  if (const auto tooltips = ItemTooltipUIController::Instance()) {
    tooltips->CloseItemTooltipCenter();
    tooltips->CloseItemTooltipRight();
  }
  _RegistPopup->SetActive(true);
}

// Changes the count and its text together, so the popup shows what will be sent.
void CollectionUI::SetSelectItemCount(int64_t count) {
  _SelectItemCount = count;
  _RegistPopupNowText->SetText(fmt::format("{}", _SelectItemCount));
}

void CollectionUI::OnClick_RegistPopupPlusBtn() {
  // Plus stops at the limit worked out by SettingRegistPopup, and minus below stops at 1.
  if (_SelectItemCount < _RealNeedItemCount) SetSelectItemCount(_SelectItemCount + 1);
}

void CollectionUI::OnClick_RegistPopupMinusBtn() {
  if (_SelectItemCount > 1) SetSelectItemCount(_SelectItemCount - 1);
}

void CollectionUI::OnClick_RegistPopupCalBtn() {
  // The calculator gets the same limit as the plus button and hands its number to
  // SetRegistItemCount.
  ItemCountCalculator::Instance()->CallCalculator(
      this, [this](int64_t count) { SetRegistItemCount(count); }, _RealNeedItemCount, 0);
}

void CollectionUI::SetRegistItemCount(int64_t count) {
  // Zero or less leaves the earlier count, so the count never falls below 1 this way.
  if (count > 0) SetSelectItemCount(count);
}

void CollectionUI::OnClick_RegistPopupYesBtn() {
  // The popup closes whether or not a request follows; without a chosen collection nothing is
  // sent.
  _RegistPopup->SetActive(false);
  if (!_SelectCollectionItem) return;
  ReqCollectionRegist(_SelectItemSeq, static_cast<int32_t>(_SelectCollectionItem->Index),
                      static_cast<int16_t>(_SelectItemCount), static_cast<int8_t>(_SelectSlotNumber));
}

void CollectionUI::ReqCollectionRegist(int64_t itemSeq, int32_t collectionItemIndex, int16_t itemCount, int8_t order) {
  ItemManager::Instance()->ReqCollectionRegist(
      itemSeq, collectionItemIndex, itemCount, order, this,
      {.shown = [this](const STC_ITEM_COLLECTION_REGISTE_ACK& ack) { OnRegistAck(ack); }, .refused = ShowRefusal});
}

// The store has written the counts and the bag; the rows show them again.
void CollectionUI::OnRegistAck(const STC_ITEM_COLLECTION_REGISTE_ACK& ack) {
  // Back to 1, so the next registration doesn't start from the count just sent.
  _SelectItemCount = 1;
  // A registration adds to the buffs only through a completed collection, so the buff panel is
  // rebuilt just then; the rows and the progress change with each answer.
  if (ack.ItemCollectionColplete()) BuildBuffPanel();
  UpdateColletionHaveItem();
  UpdateCollectionState();
}

// ---------------------------------------------------------------- rewards

void CollectionUI::ReqCollectionCompleteReward(int32_t itemCollectionIndex) {
  // While this holds, a further tap on the button sends nothing.
  if (IsServerRequest()) return;
  if (const auto row = TableManager::GetCollectionItem(itemCollectionIndex)) {
    const ReceiveItemInfo reward{0, static_cast<int32_t>(row->ClearReward), 0, 1};
    // Asks for room for one piece of the reward before sending; without it the player gets a
    // message and the reward stays unclaimed. A collection without a row skips this check and the
    // request still goes out.
    if (!ItemManager::Instance()->IsCanGetRewards_SlotCount(std::span(&reward, 1)))
      return ShowMessage("SystemMsg_InventoryMail");
  }
  ItemManager::Instance()->ReqCollectionCompleteReward(
      itemCollectionIndex, this,
      {.shown = [this](const STC_ITEM_COLLECTION_COMPLETE_ACK& ack) { OnRewardAck(ack); }, .refused = ShowRefusal});
}

// The store has written the lists and the bag; this shows the reward taken.
void CollectionUI::OnRewardAck(const STC_ITEM_COLLECTION_COMPLETE_ACK& ack) {
  std::vector<ReceiveItemInfo> shown;
  // The answer may carry no item; the list then stays empty and the reward display isn't called,
  // but the rows and panels are still refreshed.
  if (const auto item = ack.AddItem()) shown.push_back({0, item->ItemIndex(), item->ItemLevel(), 1});
  CollectionListViewList.Refresh();
  BuildBuffPanel();
  UpdateCollectionState();
  if (!shown.empty()) RewardDisplayer::Instance()->CallRewardDisplayerList(shown);
}

// ---------------------------------------------------------------- the side panels

void CollectionUI::BuildBuffPanel() {
  _BuffList.Show(AbilityLines(ItemCollections::RewardedAbilities()));
  // More than drawing: the character's collection abilities are set again here too. This runs on
  // opening, on a completed collection and on a reward, so dropping a call would also skip that
  // update.
  if (const auto character = CharacterInfo::Instance()) character->SetCollectionAblilityData();
}

void CollectionUI::UpdateCollectionState() {
  // All the figures below come from this one result, so the counts, percentages and gauges agree
  // with each other.
  const CollectionProgress progress = ItemCollections::Progress();
  _ItemRegisCount->SetText(fmt::format("{}/{}", progress.FilledSlots, progress.Slots));
  _ItemRegistPercent->SetText(Percent(progress.FilledSlots, progress.Slots));
  _ItemRegistGauge->SetValue(progress.FilledSlots, progress.Slots);
  _CollectionRegistCount->SetText(fmt::format("{}/{}", progress.Rewarded, progress.Collections));
  _CollectionRegistPercent->SetText(Percent(progress.Rewarded, progress.Collections));
  _CollectionRegistGauge->SetValue(progress.Rewarded, progress.Collections);
  // The order must match the grade positions in the progress arrays. The event grade sits at
  // position 3 here, although its rows carry grade 99 in the table.
  const std::array<Text*, 4> byGrade{&*_NormalRegistPercent, &*_HighRankRegistPercent, &*_RareRegistPercent,
                                     &*_EventRegistPercent};
  for (size_t grade = 0; grade < byGrade.size(); ++grade) {
    byGrade[grade]->SetText(Percent(progress.RewardedByGrade[grade], progress.CollectionsByGrade[grade]));
  }
}

FARLAND_COMPONENT(CollectionUI);

}  // namespace farland
