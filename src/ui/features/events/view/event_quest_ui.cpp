/*
 * Draws the quests of an event as rows and sends the claims of finished ones, with one shared
 * board behind three windows. The board's _Entries follow the event that each window names in
 * BoardEvent and tell the list when to rebuild or refresh its rows. A row looks up its quest's
 * record in QuestManager, has EventQuestManager work out the stage, and sets its bar, marks and
 * claim button from that. Opening a window fills the header if TakeHeader agrees, then the rows,
 * and ends with the AfterListBuilt hook, which the snake tower window uses to lock or open the way
 * to the tower.
 */
#include "ui/features/events/view/event_quest_ui.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/events/view/event_ui.h"
#include "ui/features/events/view/event_window_parts.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

using QuestStage = EventQuestProgress::Stage;

}  // namespace

FARLAND_COMPONENT(EventQuestSlot);
FARLAND_COMPONENT(EventNewQuestUI);
FARLAND_COMPONENT(EventQuestUI);
FARLAND_COMPONENT(EventSnakeTowerQuestUI);

// A row ---------------------------------------------------------------------------------------------------------

void EventQuestSlot::SettingView(const EventQuestEntry& entry) {
  const auto quests = QuestManager::Instance();
  // Without a quest manager or a record the info is null, and UpdateSlot then counts the progress
  // as 0.
  Shared<QuestInfo> info = quests ? quests->GetQuestInfo(static_cast<int32_t>(entry.Quest->Index)) : nullptr;
  if (_QuestTable != entry.Quest) return SettingSlot(entry.Quest, std::move(info), entry.EventIndex);
  UpdateSlot(std::move(info), entry.EventIndex);
}

void EventQuestSlot::SettingSlot(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info,
                                 uint32_t eventIndex) {
  // Set before UpdateSlot, which stops early on a row without a quest and otherwise reaches
  // SetState, where the quest is dereferenced.
  _QuestTable = quest;
  _QuestTitle->SetText(ToLocales(quest->QuestName));
  MakeRewardList(*quest);
  UpdateSlot(std::move(info), eventIndex);
}

// A secret quest shows only once its target is reached.
void EventQuestSlot::UpdateSlot(Shared<QuestInfo> info, uint32_t eventIndex) {
  _QuestInfo = std::move(info);
  _eventIndex = eventIndex;
  if (!_QuestTable) return;
  const int64_t progress = _QuestInfo ? _QuestInfo->ProgresValue : 0;
  // A secret quest with a ChallengeValue of 5 is hidden at progress 4 and appears at 5; without a
  // record it stays hidden for any target above 0. Other quests are always active, which also
  // brings back a row that was hidden for an earlier quest.
  Object().SetActive(!(_QuestTable->IsSecret && progress < _QuestTable->ChallengeValue));
  SetState();
}

// Experience first, then the items from the last named to the first, up to one the tables do not know.
void EventQuestSlot::MakeRewardList(const TBL::FLM_Quest::Quest& quest) {
  std::vector<QuestRewardShown> rewards;
  if (quest.RewardExp != 0) rewards.push_back({"icon_exp", "atlas_common", quest.RewardExp});
  if (quest.RewardGuildExp != 0) rewards.push_back({"icon_exp_guild", "atlas_common", quest.RewardGuildExp});
  for (const ReceiveItemInfo& item : event_windows::RewardsFromLast(quest.RewardItem))
    rewards.push_back({.Atlas = kItemAtlas, .Amount = item.ItemCount, .ItemIndex = item.ItemIndex});
  _Rewards.Show(rewards);
  // Styling has to follow Show, since the slots are found inside the rows that Show lays out.
  for (const Ref<ViewItemSlot>& slot : rewardSlots()) event_windows::StyleRewardSlot(*slot);
}

// Pairs rows with rewards by index and passes over those with a negative ItemIndex. With one
// experience reward followed by two items, the slots of rows 1 and 2 come back.
std::vector<Ref<ViewItemSlot>> EventQuestSlot::rewardSlots() const {
  std::vector<Ref<ViewItemSlot>> slots;
  for (int index = 0; index < _Rewards.Count(); ++index) {
    if (_Rewards.Items()[index].ItemIndex >= 0)
      slots.push_back(_Rewards.RowAt(index)->Object().GetInChildren<ViewItemSlot>());
  }
  return slots;
}

// A quest not held leaves the claimed mark and the greying of the rewards as they were.
void EventQuestSlot::SetState() {
  const auto& quest = *_QuestTable;
  const EventQuestProgress progress = EventQuestManager::CheckProgress(quest, _QuestInfo);
  _QuestDetail->SetText(ToLocales(quest.QuestDes));
  _QuestCount->SetText("( " + Helpers::DrawNumber(progress.value) + "/" + Helpers::DrawNumber(quest.ChallengeValue) +
                       " )");
  _ProgressBar->SetActive(progress.stage != QuestStage::Claimed);
  _ProgressBar->SetValue(progress.share);
  // This button doubles as the row's claim state, which IsClaimShown reads back.
  _BGBtn->SetActive(progress.stage == QuestStage::Claimable);
  if (progress.stage == QuestStage::NotHeld) {
    for (const auto& slot : rewardSlots()) slot->OnSlotEffect(false);
    return;
  }
  // A held quest's bar is drawn by its gauge's sprite: gold when full, blue while under way.
  Image& fill = _ProgressBar->Bar();
  fill.SetLook("none");
  fill.SetKeepAspect(false);
  fill.SetSlice({.Top = 4, .Right = 4, .Bottom = 4, .Left = 4});
  fill.SetColor(kWhite);
  // A share of 0.6 takes the second sprite, and 1 or more the first.
  VessaAddressableManager::SetImageSprite(
      &fill, "atlas_common", progress.share >= 1 ? "common_line_achievegauge_01" : "common_line_achievegauge_02");
  _CompleteBG->SetActive(progress.stage == QuestStage::Claimed);
  event_windows::ShowRewardSlots(rewardSlots(), progress.stage == QuestStage::Claimed,
                                 progress.stage == QuestStage::Claimable);
}

bool EventQuestSlot::IsClaimShown() const { return _BGBtn->ActiveSelf(); }

// A row of a window fixed to the first event of a kind claims for the first event of any event-quest kind that holds
// its quest.
void EventQuestSlot::OnClick_BGBtn() {
  // Needs a record that is completed and not yet rewarded; a click in any other state is ignored.
  if (!_QuestInfo || !_QuestInfo->CompletedState || _QuestInfo->Reward) return;
  const auto store = EventQuestManager::Instance();
  if (store && store->IsQuestOfEventQuestKind(_QuestInfo->QuestIndex, _eventIndex))
    store->ReqRewardQuest(_QuestInfo->QuestIndex);
}

// The windows ------------------------------------------------------------------------------------------------------

template <class T>
void EventQuestBoard<T>::ConfigureExtraObservers() {
  // The event is asked for through a callback rather than handed over once, because
  // EventNewQuestUI changes its event with each Show.
  _Entries.Follow(this, [this] { return BoardEvent(); });
  // Changed lays the rows out from the entries again, while Updated only refreshes the rows
  // already there.
  _EventQuestList.Show(_Entries.Changed, [this] { return _Entries.Entries(InQuestOrder()); });
  _Entries.Updated.Subscribe(this, [this] { _EventQuestList.Refresh(); });
}

template <class T>
void EventQuestBoard<T>::OnOpened() {
  // TakeHeader is more than a question: in the fixed windows it clears the first-opening flag, so
  // it must be called once per opening. A second call would answer false.
  if (TakeHeader()) event_windows::ShowEvent(_SelectEventControlTable, *_EventTitle, *_EventTime, _EventImg);
  _HelpObj->SetActive(false);
  MakeEventQuestList();
}

template <class T>
void EventQuestBoard<T>::OnClosed() {
  _HelpObj->SetActive(false);
  _Entries.Hide();
}

// The list opens on the first quest that is held and not claimed.
template <class T>
void EventQuestBoard<T>::MakeEventQuestList() {
  // When Fill reports false, neither the scroll position nor the hook is touched.
  if (!_Entries.Fill(RowEventIndex())) return;
  // Each quest ahead of the first unclaimed one adds 84 to the position, up to the cap: index 2
  // gives 168, while index 3 would give 252 and is held at 201.991. A negative index means there
  // is no such quest, and the list stays where it is.
  if (const int first = _Entries.FirstUnclaimed(); first >= 0)
    _EventQuestList.View().Get<ScrollView>()->SetPosition({0, std::min(201.991f, static_cast<float>(first) * 84)});
  AfterListBuilt();
}

template <class T>
void EventQuestBoard<T>::OnClick_HelpBtn() {
  event_windows::ShowHelp(_SelectEventControlTable, *_HelpTitle, *_HelpDesc, *_HelpObj);
}

template <class T>
void EventQuestBoard<T>::OnClick_BackBtn() {
  event_windows::BackToEvents(*this);
}

// The board's members are defined in this .cpp, so each window type has to be instantiated here
// for other sources to link against them. A new window on this board needs its own line.
template class EventQuestBoard<EventNewQuestUI>;
template class EventQuestBoard<EventQuestUI>;
template class EventQuestBoard<EventSnakeTowerQuestUI>;

// Any event of the event-quest kinds -------------------------------------------------------------------------------

Checked<const TBL::FLM_Event::EventControl> EventNewQuestUI::BoardEvent() const {
  return EventQuestManager::Instance()->GetEventQuestControl(_eventIndex);
}

void EventNewQuestUI::Show(EventRow event) {
  if (!event) return;
  // Rows of the previous event go first, and the index is set before Open, because filling the
  // list on opening hands RowEventIndex to the rows as the event they claim for.
  ClearRows();
  _eventIndex = event->Index;
  Open(event);
}

void EventNewQuestUI::EndEvent(uint32_t eventIndex) {
  if (eventIndex == _eventIndex) Close();
}

void EventNewQuestUI::OnClick_RewardBtn() { EventQuestManager::Instance()->RewardFirstClaimable(); }

// The windows of the first event of a kind ------------------------------------------------------------------------

template <class T, TBL::EventSubType kKind>
Checked<const TBL::FLM_Event::EventControl> FixedEventQuestBoard<T, kKind>::BoardEvent() const {
  return TableManager::GetEventControl(kKind);
}

// Needed for the same reason as the board's instantiations above, once per pair of window and
// kind.
template class FixedEventQuestBoard<EventQuestUI, TBL::EventSubType_EventQuest>;
template class FixedEventQuestBoard<EventSnakeTowerQuestUI, TBL::EventSubType_EventQuest_2>;

// The snake tower's event ----------------------------------------------------------------------------------------

// The way to the tower opens at the level of the challenge dungeons in use.
void EventSnakeTowerQuestUI::AfterListBuilt() {
  // The loop does not stop at a match, so the last challenge group in use decides: with open
  // levels 30 and 40 in that order, 40 holds. With no match, the level and both controls stay as
  // they were.
  for (const auto& group : TBL::FLM_StageDungeon::RootObject::root().DungeonGroup) {
    if (!group.IsUse || group.DungeonTab != TBL::StageDungeonTab_Challenge) continue;
    _openLevel = group.OpenLevel;
    // Reaching the level exactly is enough: at an open level of 30, a character of 29 is locked
    // out and one of 30 is not. The two controls are set as opposites, so a locked player gets the
    // one that explains the level.
    const bool locked = CharacterInfo::CurrentLevel() < static_cast<int32_t>(_openLevel);
    _GotoSnakeTowerBtn->SetInteractable(!locked);
    _CloseGotoSnakeTowerBtn->SetActive(locked);
  }
}

void EventSnakeTowerQuestUI::OnClick_GotoSnakeTowerBtn() {
  // The level is not tested here; the button's interactable state from AfterListBuilt is what
  // holds a locked player back.
  Close();
  if (const auto events = EventUI::Instance()) events->Close();
  if (const auto dungeons = SpecialDungeonUI::Instance()) {
    dungeons->Open();
    dungeons->ShortcutSnakeTowerUI();
  }
}

// Passes on the level that AfterListBuilt stored, so the message names the same level that set the
// lock.
void EventSnakeTowerQuestUI::OnClick_CloseGotoSnakeTowerBtn() { ShowMessage("MenuBtnType_Dungeon", _openLevel); }

}  // namespace farland
