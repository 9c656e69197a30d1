/*
 * Lays out the collection book as a window whose list rows are CollectionListView components, each
 * with four CollectionItemSlot controls. Grade and sort toggles reach OnGrade and OnSort through
 * small handlers that add the type, and the page and the current choice are kept as fields of the
 * window. What is registered, complete or rewarded is not stored here: it is asked of
 * ItemCollections each time, and whether a request is pending is asked of ItemManager. Registering
 * and taking a reward are separate requests, each with its own acknowledgement handler.
 */
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/state/ability_data.h"
#include "data/state/character_records.h"
#include "data/state/item_collections.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/collection_table.h"
#include "engine/canvas/controls_fwd.h"
#include "protocol/catalogue.h"
#include "protocol/packet_id.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

using CollectionRow = TBL::FLM_Collection::CollectionItem;

// One slot of a collection: an item wanted in a number, perhaps with alternatives.
class CollectionItemSlot : public ViewItemSlot {
 public:
  void OnComplete(bool value);
  void OnHave(bool value);
  // Shows or hides the marker and records nothing in the slot. The slot that counts as chosen is
  // the one held by the window.
  void OnSelect(bool value) { _SelectObj->SetActive(value); }
  void ShowProgress(int64_t registered);

  // Points at a collection's table row and does not own it. It is null until the slot has been set
  // up, so test it before reading.
  const CollectionRow* _CollectionItem = nullptr;
  int64_t _CollectionItemSeq = 0;
  // Kept in 64 bits, while GetRunSlotItemCount gives the registered number as int16_t. Comparing
  // the two widens the smaller one and loses nothing.
  int64_t _CollectionItemCount = 0;
  int32_t _SlotNumber = 0;
  // These flags start false, and a row's slots are lasting members, not made anew for each
  // collection. Setting a slot up for another collection therefore has to write all of them, or
  // the previous answer stays.
  bool _IsComplete = false;
  bool _IsHaveAnotherItem = false;
  bool _IsHaveAnotherItemRealHave = false;
  // Held by value, so the slot keeps its own list of entries. Clear it when the slot is set up
  // again, or the alternatives of two collections would mix.
  std::vector<CollectionEntry> Alternatives;

 protected:
  // Replaces what ViewItemSlot does on a click, so a slot in the book answers in its own way.
  void PointerClick() override;

 private:
  Control<SceneObject> _CompleteObj{this, "Done"};
  Control<SceneObject> _HaveObj{this, "Held"};
  Control<SceneObject> _SelectObj{this, "Chosen"};
  Control<Text> _CollectionCount{this, "Progress"};
};

// A collection as the book lists it, for a player of that class.
struct CollectionShown {
  // Null by default, so a default-made value names no collection. The row belongs to the table and
  // is only pointed at.
  const CollectionRow* Row = nullptr;
  // The class travels with the row because the same collection may be shown for different classes.
  // The braces give the enum's zero value when nothing is set.
  TBL::ClassType Class{};
};

// One collection of the book; shown again, it shows the collection as the store and the bag now stand.
class CollectionListView : public Component {
 public:
  void SettingView(const CollectionShown& shown);
  void UpdateHaveItem();
  void UnSelectSlots();
  // Takes the slot and its number separately, so one routine serves all four controls of the list
  // below.
  bool SetupSlot(CollectionItemSlot& slot, int number);

  // The row keeps its table pointer after it is filled, which gives UpdateHaveItem and the reward
  // button something to work from without a new CollectionShown.
  const CollectionRow* CollectionItemTable = nullptr;
  bool IsComplete = false;
  bool IsReward = false;
  // The array fixes a row at four slots. Index and name differ by one: element 0 is Slot1 and
  // element 3 is Slot4. A fifth slot would need a longer array and one more named control.
  std::array<Control<CollectionItemSlot>, 4> CollectionItemSlotList{
      Control<CollectionItemSlot>{this, "Slot1"}, Control<CollectionItemSlot>{this, "Slot2"},
      Control<CollectionItemSlot>{this, "Slot3"}, Control<CollectionItemSlot>{this, "Slot4"}};

 private:
  void OnClick_GetBtn();

  Control<Text> _Title{this, "Title"};
  Control<Text> _StateText{this, "State"};
  Control<Text> _Buff{this, "Buff"};
  Control<Text> _Event{this, "Period"};
  Control<SceneObject> _Recommend{this, "Recommend"};
  Control<ViewItemSlot> RewardItemView{this, "Reward"};
  // Binds the button to a private member function when the row is constructed, so nothing has to
  // subscribe to it later.
  Control<Button> _GetBtn{this, "GetBtn", &CollectionListView::OnClick_GetBtn};
};

// One alternative item of a slot.
class CollectionAnotherListView : public Component {
 public:
  void SettingView(const CollectionEntry& entry);
  // This marks the whole line. The slot inside the line has a marker of its own, switched by its
  // OnSelect, and the two are independent.
  void ShowSelected(bool value) { _SelectObj->SetActive(value); }

 private:
  // A full collection slot is reused here, so it brings its own fields, progress text and click
  // handling along with the picture.
  Control<CollectionItemSlot> _CollectionItemSlot{this, "Slot"};
  Control<Text> _AnotherItemName{this, "Name"};
  Control<SceneObject> _SelectObj{this, "Chosen"};
};

// One line of the bonus panel.
class CollectionBuffListView : public Component {
 public:
  // An ability's name and its value.
  void SettingView(const std::pair<std::string, std::string>& line);

 private:
  Control<Text> _BuffTitle{this, "Title"};
  Control<Text> _BuffValue{this, "Value"};
};

// The book of item collections: registering items, taking the rewards, and the abilities they give.
class CollectionUI : public Window<CollectionUI, UIType::FULL> {
 public:
  // The values are not consecutive: after NTT_RARE at 2 comes NTT_EVENT at 99. Do not use NTT_MAX
  // as a count of grades or loop up to it, since 3 to 98 name no grade.
  FARLAND_NESTED_ENUM(NormalTapType, int32_t, NTT_NORMAL = 0, NTT_HIGHRANK = 1, NTT_RARE = 2, NTT_EVENT = 99,
                      NTT_MAX = 100);
  // Unlike the grades these run without gaps from 0 to 3, so STT_MAX, at 4, is also the number of
  // sort types.
  FARLAND_NESTED_ENUM(SortTapType, int32_t, STT_TOTAL, STT_NOTCOMPLETE, STT_COMPLETE, STT_RECOMMEND, STT_MAX);
  // With this limit 31 collections need three pages, of 15, 15 and 1.
  static constexpr int _OnePageMaxCount = 15;

  bool AnotherCollectionOpened() const;
  void OnAnotherCollectionObj(bool value);
  void SettingRegistPopup();
  void OpenRegistPopup();
  void CollectionRegistAccept();
  void SetRegistItemCount(int64_t count);

  // The collections' facts are ItemCollections'.
  static AblilityData GetCollectionAblilityData(uint32_t index) { return ItemCollections::AbilityOf(index); }
  // Static, like its neighbours, so other code can ask about a collection without a window
  // instance. Nothing is cached here, so the answer cannot fall behind ItemCollections.
  static bool IsCompleteCollection(int32_t index) { return ItemCollections::IsComplete(index); }
  static bool IsGetRewardCollection(int32_t index) { return ItemCollections::IsRewarded(index); }
  static int16_t GetRunSlotItemCount(int32_t index, int slot) { return ItemCollections::Registered(index, slot); }

  void UnSelectedAll();
  void ChooseSlot(CollectionItemSlot& slot);
  // The count travels as int16_t and the order as int8_t, both narrower than the fields that hold
  // the choice. A count above 32767 would not survive the conversion.
  void ReqCollectionRegist(int64_t itemSeq, int32_t collectionItemIndex, int16_t itemCount, int8_t order);
  void ReqCollectionCompleteReward(int32_t itemCollectionIndex);
  // Refreshes the rows already in the list and does not choose the collections again. Changing the
  // grade, sort, search or page needs BuildList instead.
  void UpdateColletionHaveItem() { CollectionListViewList.Refresh(); }

  int32_t SelectItemLevel() const { return _SelectItemLevel; }
  int32_t NowPage() const { return _NowPage; }
  int32_t TotalPage() const { return _TotalPage; }
  // The flag lives in ItemManager, so the window has no copy to keep in step. The instance is used
  // unchecked and must exist before this is called.
  bool IsServerRequest() const { return ItemManager::Instance()->CollectionRequestPending(); }
  // The rows of the page shown.
  std::vector<Ref<CollectionListView>> Entries() const { return CollectionListViewList.Rows(); }
  TBL::ClassType NowClassType() const { return _NowClassType; }

 private:
  void OnOpened() override;
  void OnClosed() override;
  void OnMessageStart() override;

  void Initialise();
  void ClearChoice();
  void BuildList();
  void RefreshPageButtons();
  void BuildBuffPanel();
  void UpdateCollectionState();
  void ShowBuffPanel(bool buff);
  // The two acknowledgements have separate handlers because a registration changes a slot's
  // progress, while a reward answers for a whole collection.
  void OnRegistAck(const STC_ITEM_COLLECTION_REGISTE_ACK& ack);
  void OnRewardAck(const STC_ITEM_COLLECTION_COMPLETE_ACK& ack);
  void SelectAnotherCollection(const CollectionEntry* chosen);
  void SetSelectItemCount(int64_t count);

  void OnClick_SearchBtn();
  void OnClick_LeftPageBtn();
  void OnClick_RightPageBtn();
  // A toggle reports switching off as well as on, so the state is passed along with the type.
  // Moving from normal to rare can bring both a false for the one and a true for the other.
  void OnGrade(bool on, NormalTapType type);
  void OnSort(bool on, SortTapType type);
  // A toggle's handler takes just the bool. These one-line members add the type the shared handler
  // needs: the rare toggle switched on becomes OnGrade(true, NTT_RARE).
  void OnValueChanged_NormalToggle(bool on) { OnGrade(on, NormalTapType::NTT_NORMAL); }
  void OnValueChanged_HighRankToggle(bool on) { OnGrade(on, NormalTapType::NTT_HIGHRANK); }
  void OnValueChanged_RareToggle(bool on) { OnGrade(on, NormalTapType::NTT_RARE); }
  void OnValueChanged_EventToggle(bool on) { OnGrade(on, NormalTapType::NTT_EVENT); }
  void OnValueChanged_TotalToggle(bool on) { OnSort(on, SortTapType::STT_TOTAL); }
  void OnValueChanged_NotCompleteToggle(bool on) { OnSort(on, SortTapType::STT_NOTCOMPLETE); }
  void OnValueChanged_CompleteToggle(bool on) { OnSort(on, SortTapType::STT_COMPLETE); }
  void OnValueChanged_RecommendToggle(bool on) { OnSort(on, SortTapType::STT_RECOMMEND); }
  // Switching off is ignored, so the panel stays as it is until something else changes it.
  void OnValueChanged_CollectionBuffToggle(bool on) {
    if (on) ShowBuffPanel(true);
  }
  void OnValueChanged_CollectionStateToggle(bool on);
  void OnClick_AnotherYesBtn();
  void OnClick_AnotherNoBtn();
  // Uses the amount in _RealNeedItemCount, which starts at zero. It has to be worked out for the
  // chosen slot before the popup offers this button.
  void OnClick_RegistPopupMaxBtn() { SetSelectItemCount(_RealNeedItemCount); }
  void OnClick_RegistPopupMinBtn() { SetSelectItemCount(1); }
  void OnClick_RegistPopupPlusBtn();
  void OnClick_RegistPopupMinusBtn();
  void OnClick_RegistPopupCalBtn();
  void OnClick_RegistPopupYesBtn();
  // Hides the popup and nothing more. The chosen slot and count stay as they were, so opening it
  // again must set its own starting values.
  void OnClick_RegistPopupNoBtn() { _RegistPopup->SetActive(false); }

  Control<TextInput> _InputFieldSearch{this, "Search"};
  Control<Button> _SearchBtn{this, "SearchBtn", &CollectionUI::OnClick_SearchBtn};
  Control<Button> _LeftPageBtn{this, "LeftPageBtn", &CollectionUI::OnClick_LeftPageBtn};
  Control<Button> _RightPageBtn{this, "RightPageBtn", &CollectionUI::OnClick_RightPageBtn};
  Control<Text> _PageText{this, "PageText"};
  Control<Toggle> _NormalToggle{this, "NormalToggle", &CollectionUI::OnValueChanged_NormalToggle};
  Control<Toggle> _HighRankToggle{this, "HighRankToggle", &CollectionUI::OnValueChanged_HighRankToggle};
  Control<Toggle> _RareToggle{this, "RareToggle", &CollectionUI::OnValueChanged_RareToggle};
  Control<Toggle> _EventToggle{this, "EventToggle", &CollectionUI::OnValueChanged_EventToggle};
  Control<Toggle> _TotalToggle{this, "TotalToggle", &CollectionUI::OnValueChanged_TotalToggle};
  Control<Toggle> _NotCompleteToggle{this, "NotCompleteToggle", &CollectionUI::OnValueChanged_NotCompleteToggle};
  Control<Toggle> _CompleteToggle{this, "CompleteToggle", &CollectionUI::OnValueChanged_CompleteToggle};
  Control<Toggle> _RecommendToggle{this, "RecommendToggle", &CollectionUI::OnValueChanged_RecommendToggle};
  Control<Toggle> _CollectionBuffToggle{this, "CollectionBuffToggle",
                                        &CollectionUI::OnValueChanged_CollectionBuffToggle};
  Control<Toggle> _CollectionStateToggle{this, "CollectionStateToggle",
                                         &CollectionUI::OnValueChanged_CollectionStateToggle};
  // The list makes its rows from the named layout, whose child names must match the controls of
  // CollectionListView.
  BoundList<CollectionListView> CollectionListViewList{this, "Collections", "ui/items/collection_entry"};
  Control<SceneObject> _CollectionBuff{this, "BuffPanel"};
  BoundList<CollectionBuffListView> _BuffList{this, "BuffLines", "ui/items/collection_buff_row"};
  Control<SceneObject> _CollectionStatus{this, "StatusPanel"};
  Control<Text> _ItemRegisCount{this, "ItemRegisCount"};
  Control<Text> _ItemRegistPercent{this, "ItemRegistPercent"};
  Control<ProgressBar> _ItemRegistGauge{this, "ItemRegistGauge"};
  Control<Text> _CollectionRegistCount{this, "CollectionRegistCount"};
  Control<Text> _CollectionRegistPercent{this, "CollectionRegistPercent"};
  Control<ProgressBar> _CollectionRegistGauge{this, "CollectionRegistGauge"};
  Control<Text> _NormalRegistPercent{this, "NormalRegistPercent"};
  Control<Text> _HighRankRegistPercent{this, "HighRankRegistPercent"};
  Control<Text> _RareRegistPercent{this, "RareRegistPercent"};
  Control<Text> _EventRegistPercent{this, "EventRegistPercent"};
  Control<SceneObject> _AnotherObj{this, "AnotherPopup"};
  BoundList<CollectionAnotherListView> CollectionAnotherListViewList{this, "AnotherList",
                                                                     "ui/items/collection_another_row"};
  Control<Button> _AnotherYesBtn{this, "AnotherYesBtn", &CollectionUI::OnClick_AnotherYesBtn};
  Control<Button> _AnotherNoBtn{this, "AnotherNoBtn", &CollectionUI::OnClick_AnotherNoBtn};
  Control<SceneObject> _RegistPopup{this, "RegistPopup"};
  Control<Text> _RegistPopupMsg{this, "RegistPopupMsg"};
  Control<Text> _RegistPopupMsg2{this, "RegistPopupMsg2"};
  Control<SceneObject> _RegistPopupCalculateObj{this, "RegistPopupCount"};
  Control<Text> _RegistPopupNowText{this, "RegistPopupNow"};
  Control<Text> _RegistPopupMaxText{this, "RegistPopupMax"};
  Control<Button> _RegistPopupMaxBtn{this, "RegistPopupMaxBtn", &CollectionUI::OnClick_RegistPopupMaxBtn};
  Control<Button> _RegistPopupMinBtn{this, "RegistPopupMinBtn", &CollectionUI::OnClick_RegistPopupMinBtn};
  Control<Button> _RegistPopupPlusBtn{this, "RegistPopupPlusBtn", &CollectionUI::OnClick_RegistPopupPlusBtn};
  Control<Button> _RegistPopupMinusBtn{this, "RegistPopupMinusBtn", &CollectionUI::OnClick_RegistPopupMinusBtn};
  Control<Button> _RegistPopupCalBtn{this, "RegistPopupCalBtn", &CollectionUI::OnClick_RegistPopupCalBtn};
  Control<Button> _RegistPopupYesBtn{this, "RegistPopupYesBtn", &CollectionUI::OnClick_RegistPopupYesBtn};
  Control<Button> _RegistPopupNoBtn{this, "RegistPopupNoBtn", &CollectionUI::OnClick_RegistPopupNoBtn};

  // The book starts on normal collections with no sorting out by completion. Toggles and these two
  // fields describe the same state and must be changed together.
  NormalTapType _NowNormalType = NormalTapType::NTT_NORMAL;
  SortTapType _NowSortType = SortTapType::STT_TOTAL;
  int32_t _NowPage = 0, _TotalPage = 0;
  TBL::ClassType _NowClassType = TBL::ClassType_None;
  // This field and those that follow describe one choice. Change or clear them together, or a
  // request could pair the item of one slot with the number of another.
  const CollectionRow* _SelectCollectionItem = nullptr;
  Ref<CollectionItemSlot> _SelectCollectionItemSlot;
  int64_t _SelectItemSeq = 0;
  int32_t _SelectItemIndex = 0, _SelectItemLevel = 0;
  // Starts at 1, the same value the Min button asks for, because registering nothing has no
  // meaning.
  int64_t _SelectItemCount = 1;
  int32_t _SelectSlotNumber = 0;
  int64_t _RealNeedItemCount = 0;
  // The alternative chosen, or -1.
  int _AnotherChosen = -1;
};

}  // namespace farland
