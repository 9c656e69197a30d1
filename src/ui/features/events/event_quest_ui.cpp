/*
 * Shows an event's quests as a board of rows with progress, rewards and a claim button.
 * EventQuestBoard holds what the windows share, and each window tells it through BoardEvent which
 * event it stands for. Opening builds the rows from the event's table, after which the quest
 * store's signals add, refresh or remove single rows. A row shares its QuestInfo with the store
 * and writes the completion into it, and the claim click relies on that value.
 */
#include "ui/features/events/event_quest_ui.h"

#include <algorithm>
#include <array>
#include <functional>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "support/strings.h"
#include "ui/features/dungeon/special_dungeon_ui.h"
#include "ui/features/events/event_manager.h"
#include "ui/features/events/event_quest_manager.h"
#include "ui/features/events/event_ui.h"
#include "ui/features/events/event_window_parts.h"
#include "ui/features/items/view_item_slot.h"
#include "ui/features/quest/quest_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// The progress a row shows: a level quest not yet done counts the character's level.
int64_t ProgressOf(const TBL::FLM_Quest::Quest& quest, const QuestInfo* info) {
  if (!info) return 0;
  if (quest.ChallengeType == TBL::ChallengeType_Level && !info->Reward && !info->CompletedState) {
    const auto me = CharacterInfo::Instance();
    return me ? me->CharInfo.CharLv.Get() : 0;
  }
  return info->ProgresValue;
}

float BarOf(const TBL::FLM_Quest::Quest& quest, const QuestInfo* info) {
  // A goal of 0 can't be divided by and counts as reached, so the bar is full. Otherwise the share
  // is capped at 1: 30 of 100 gives 0.3, and 150 of 100 gives 1.
  if (quest.ChallengeValue == 0) return 1;
  return std::min(1.0f, static_cast<float>(ProgressOf(quest, info)) / static_cast<float>(quest.ChallengeValue));
}

}  // namespace

// The kinds searched when a row has no event index of its own. They have to agree with
// event_time::IsEventQuestKind, which each event found is checked against as well.
constexpr std::array kEventQuestKinds{TBL::EventSubType_EventQuest, TBL::EventSubType_EventQuest_1,
                                      TBL::EventSubType_EventQuest_2, TBL::EventSubType_EventQuest_3};

FARLAND_COMPONENT(EventQuestSlot);
FARLAND_COMPONENT(EventNewQuestUI);
FARLAND_COMPONENT(EventQuestUI);
FARLAND_COMPONENT(EventSnakeTowerQuestUI);

// A row ---------------------------------------------------------------------------------------------------------

void EventQuestSlot::SettingSlot(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info,
                                 uint32_t eventIndex) {
  _eventIndex = eventIndex;
  _QuestTable = quest;
  _QuestInfo = std::move(info);
  _QuestTitle->SetText(ToLocales(quest->QuestName));
  const int64_t progress = _QuestInfo ? _QuestInfo->ProgresValue : 0;
  // A secret quest stays hidden until its goal is met: with a goal of 10 the row is off at 9 and
  // on at 10. The stored progress decides here, not the character's level that ProgressOf may
  // give.
  Object().SetActive(!(quest->IsSecret && progress < quest->ChallengeValue));
  // Comes before SetState, which switches the effects of the slots made here.
  MakeRewardList(*quest);
  SetState();
}

// Refreshes the record and the state but leaves the rewards alone, since they depend only on the
// quest's table row, which stays the same.
void EventQuestSlot::UpdateSlot(Shared<QuestInfo> info, uint32_t eventIndex) {
  _QuestInfo = std::move(info);
  _eventIndex = eventIndex;
  if (_QuestTable) {
    const int64_t progress = _QuestInfo ? _QuestInfo->ProgresValue : 0;
    Object().SetActive(!(_QuestTable->IsSecret && progress < _QuestTable->ChallengeValue));
  }
  SetState();
}

void EventQuestSlot::MakeRewardList(const TBL::FLM_Quest::Quest& quest) {
  _ContentReward->DestroyChildren();
  // Emptied together with the children, because SetState calls into every slot in this list.
  rewardSlots.clear();
  // These icons are not entered in rewardSlots, so SetState neither greys them nor gives them an
  // effect.
  const auto icon = [this](const char* sprite, int64_t amount) {
    Instantiate<ViewItemSlot>("ui/events/reward_slot", &*_ContentReward).Init(sprite, 0, amount, -1, "atlas_common");
  };
  if (quest.RewardExp != 0) icon("icon_exp", quest.RewardExp);
  if (quest.RewardGuildExp != 0) icon("icon_exp_guild", quest.RewardGuildExp);
  for (auto entry = quest.RewardItem.rbegin(); entry != quest.RewardItem.rend(); ++entry) {
    // The first part is the item and the third the amount, so "501:0:20" shows 20 of item 501. An
    // entry with fewer than three parts is skipped.
    const auto parts = Split(*entry, ':');
    if (parts.size() < 3) continue;
    const auto index = ParseNumber<int32_t>(parts[0]).value_or(0);
    if (!TableManager::GetItem(index)) break;
    auto& slot = Instantiate<ViewItemSlot>("ui/events/reward_slot", &*_ContentReward);
    slot.Show(index, 0, ParseNumber<int64_t>(parts[2]).value_or(0));
    slot.OnHideSlotImg(true);
    slot.AttachSlotEffect(event_windows::kSlotEffectName);
    rewardSlots.emplace_back(slot);
  }
}

// The row writes the completion into the quest store's own record, as the store's readers expect.
void EventQuestSlot::SetState() {
  if (!_QuestTable) return;
  const auto& quest = *_QuestTable;
  const int64_t progress = ProgressOf(quest, _QuestInfo.get());
  _QuestDetail->SetText(ToLocales(quest.QuestDes));
  _QuestCount->SetText("( " + Helpers::DrawNumber(progress) + "/" + Helpers::DrawNumber(quest.ChallengeValue) + " )");
  const float bar = BarOf(quest, _QuestInfo.get());
  _ProgressBar->SetActive(true);
  _ProgressBar->SetValue(bar);
  // Off by default; only the branch for a completed quest whose reward is still to be taken
  // switches it on again, and IsClaimShown reads it.
  _BGBtn->SetActive(false);
  // Without a record there is nothing to claim and nowhere to write the completion, so the row
  // shows its texts and bar and stops here.
  if (!_QuestInfo) {
    for (const auto& slot : rewardSlots) slot->OnSlotEffect(false);
    return;
  }
  // Completion follows from the bar: 4 of 5 gives 0.8 and is open, 5 of 5 gives 1 and is complete.
  // This replaces the value the shared record held before.
  _QuestInfo->CompletedState = bar >= 1;
  if (!_QuestInfo->CompletedState) {
    _CompleteBG->SetActive(false);
    for (const auto& slot : rewardSlots) {
      slot->OnDisableSlot(false);
      slot->OnSlotEffect(false);
    }
  } else if (!_QuestInfo->Reward) {
    _BGBtn->SetActive(true);
    _CompleteBG->SetActive(false);
    for (const auto& slot : rewardSlots) {
      slot->OnDisableSlot(false);
      slot->OnSlotEffect(true);
    }
  } else {
    _CompleteBG->SetActive(true);
    _ProgressBar->SetActive(false);
    for (const auto& slot : rewardSlots) {
      slot->OnDisableSlot(true);
      slot->OnSlotEffect(false);
    }
  }
}

bool EventQuestSlot::IsClaimShown() const { return _BGBtn->ActiveSelf(); }

// A row of a window fixed to the first event of a kind claims for the first event of any event-quest kind that holds
// its quest.
void EventQuestSlot::OnClick_BGBtn() {
  // The record is shared with the quest store and may have changed since the row was drawn, so the
  // click checks it again before asking for the reward.
  if (!_QuestInfo || !_QuestInfo->CompletedState || _QuestInfo->Reward) return;
  const auto store = EventQuestManager::Instance();
  if (!store) return;
  const int32_t questIndex = _QuestInfo->QuestIndex;
  const auto holds = [&](Checked<const TBL::FLM_Event::EventControl> event) {
    return event && event_time::IsEventQuestKind(event->EventSubType) && store->IsQuestOfEvent(questIndex, *event);
  };
  bool claimable = false;
  // A nonzero index ties the claim to that one event. With 0 the kinds are tried in turn until the
  // event of one of them holds the quest.
  if (_eventIndex != 0) {
    claimable = holds(TableManager::GetEventControl(_eventIndex));
  } else {
    claimable = std::ranges::any_of(kEventQuestKinds,
                                    [&](TBL::EventSubType kind) { return holds(TableManager::GetEventControl(kind)); });
  }
  if (claimable) store->ReqRewardQuest(questIndex);
}

// The windows ------------------------------------------------------------------------------------------------------

template <class T>
void EventQuestBoard<T>::ConfigureExtraObservers() {
  const QuestManager& quests = *QuestManager::Instance();
  quests.QuestDictionary().Added.Subscribe(this,
                                           [this](int32_t, const Shared<QuestInfo>& info) { AddQuest(info, true); });
  quests.QuestDictionary().Removed.Subscribe(this,
                                             [this](int32_t, const Shared<QuestInfo>& info) { DeleteQuest(info); });
  // Passing false means that a change refreshes a row already there but makes none; only an added
  // quest may bring a new row.
  quests.QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>& info) { AddQuest(info, false); });
}

template <class T>
void EventQuestBoard<T>::OnOpened() {
  if (TakeHeader()) event_windows::ShowSelectedEvent(*_EventTitle, *_EventTime, _EventImg);
  _HelpObj->SetActive(false);
  MakeEventQuestList();
}

template <class T>
void EventQuestBoard<T>::ClearRows() {
  // The objects and the references to them go together, or RowOf would go on searching rows that
  // are no longer on the board.
  _EventQuestListContent->Content().DestroyChildren();
  _EventQuestList.clear();
}

template <class T>
void EventQuestBoard<T>::MakeEventQuestList() {
  const auto event = BoardEvent();
  if (!event) return;
  const auto quests = QuestManager::Instance();
  for (const auto& row : TableManager::GetEventQuest(event)) {
    const auto quest = TableManager::GetQuest(row->QuestIndex);
    if (!quest) continue;
    const auto questIndex = static_cast<int32_t>(row->QuestIndex);
    // A row already there is kept and refreshed with its own record, so opening the window again
    // does not double the rows.
    if (const auto shown = RowOf(questIndex)) {
      shown->UpdateSlot(shown->Info(), RowEventIndex());
    } else {
      AddEventQuest(quest, quests ? quests->GetQuestInfo(questIndex) : nullptr);
    }
  }
  // Scrolls to the first row whose reward has not been taken, at 84 for each row above it: index 2
  // gives 168, while index 3 would give 252 and is held at 201.991. Rows without a record are
  // passed over.
  for (size_t i = 0; i < _EventQuestList.size(); ++i) {
    const auto& info = _EventQuestList[i]->Info();
    if (info && !info->Reward) {
      _EventQuestListContent->SetPosition({0, std::min(201.991f, static_cast<float>(i) * 84)});
      break;
    }
  }
  AfterListBuilt();
}

template <class T>
Ref<EventQuestSlot> EventQuestBoard<T>::RowOf(int32_t questIndex) const {
  for (const Ref<EventQuestSlot>& row : _EventQuestList) {
    if (row && row->Quest() && row->Quest()->Index == static_cast<uint32_t>(questIndex)) return row;
  }
  return nullptr;
}

template <class T>
void EventQuestBoard<T>::AddEventQuest(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info) {
  auto& row = Instantiate<EventQuestSlot>("ui/events/event_quest_row", &_EventQuestListContent->Content());
  row.SettingSlot(quest, std::move(info), RowEventIndex());
  _EventQuestList.emplace_back(row);
}

template <class T>
void EventQuestBoard<T>::AddQuest(const Shared<QuestInfo>& info, bool makeRow) {
  const auto event = BoardEvent();
  // The signals come for all of the store's quests, so those that don't belong to this board's
  // event are dropped here.
  if (!info || !event || !EventQuestManager::Instance()->IsQuestOfEvent(info->QuestIndex, *event)) return;
  if (const auto row = RowOf(info->QuestIndex)) {
    row->UpdateSlot(info, RowEventIndex());
  } else if (makeRow && this->Opened()) {
    // A closed window makes no row; MakeEventQuestList adds the missing ones when it is opened.
    if (const auto quest = TableManager::GetQuest(info->QuestIndex)) AddEventQuest(quest, info);
  }
  // Runs even if no row was touched: the snake tower's alarm is counted from the quest store and
  // has to stay right while its window is closed.
  AfterQuestChange();
}

// A removed quest's row goes with it.
template <class T>
void EventQuestBoard<T>::DeleteQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  // The object is destroyed in the same pass that drops its reference, so the list keeps no row
  // without an object.
  std::erase_if(_EventQuestList, [&](const Ref<EventQuestSlot>& row) {
    if (!row || !row->Quest() || row->Quest()->Index != static_cast<uint32_t>(info->QuestIndex)) return false;
    row->Object().Destroy();
    return true;
  });
  AfterQuestChange();
}

// Taking the rows from the highest quest down, each to the top, leaves them ascending.
template <class T>
void EventQuestBoard<T>::Sort() {
  // Sorts a copy, so _EventQuestList keeps its order and only the rows on screen move. Quests 5, 3
  // and 7 are taken as 7, 5, 3, each set to index 0, and end up as 3, 5, 7.
  std::vector<Ref<EventQuestSlot>> rows = _EventQuestList;
  std::erase_if(rows, [](const Ref<EventQuestSlot>& row) { return !row || !row->Quest(); });
  std::ranges::stable_sort(rows, std::greater{}, [](const Ref<EventQuestSlot>& row) { return row->Quest()->Index; });
  for (const Ref<EventQuestSlot>& row : rows) row->Object().SetSiblingIndex(0);
}

template <class T>
void EventQuestBoard<T>::OnClick_HelpBtn() {
  event_windows::ShowSelectedHelp(*_HelpTitle, *_HelpDesc, *_HelpObj);
}

template <class T>
void EventQuestBoard<T>::OnClick_BackBtn() {
  event_windows::BackToEvents(*this);
}

// The template's members are defined in this source file, so each window built on the board needs
// its instantiation here, or its use elsewhere would not link.
template class EventQuestBoard<EventNewQuestUI>;
template class EventQuestBoard<EventQuestUI>;
template class EventQuestBoard<EventSnakeTowerQuestUI>;

// Any event of the event-quest kinds -------------------------------------------------------------------------------

Checked<const TBL::FLM_Event::EventControl> EventNewQuestUI::BoardEvent() const {
  return EventQuestManager::Instance()->GetEventQuestControl(_eventIndex);
}

void EventNewQuestUI::Show(uint32_t eventIndex) {
  // RowOf compares only quest indexes, so rows left from the event shown before would stay among
  // the new event's rows.
  ClearRows();
  _eventIndex = eventIndex;
  Open();
}

void EventNewQuestUI::EndEvent(uint32_t eventIndex) {
  // The end of some other event leaves the window as it is.
  if (eventIndex == _eventIndex) Close();
}

void EventNewQuestUI::OnClick_RewardBtn() { EventQuestManager::Instance()->RewardFirstClaimable(); }

// The windows of the first event of a kind ------------------------------------------------------------------------

template <class T, TBL::EventSubType kKind>
Checked<const TBL::FLM_Event::EventControl> FixedEventQuestBoard<T, kKind>::BoardEvent() const {
  return TableManager::GetEventControl(kKind);
}

template <class T, TBL::EventSubType kKind>
void FixedEventQuestBoard<T, kKind>::CheckAlram() {
  const auto quests = QuestManager::Instance();
  // Asks the quest store rather than the rows, so the answer does not depend on the window having
  // been opened.
  _IsGetRewardOk.Set(quests && quests->GetEndableRewardEventQuestCount(TBL::QuestType_Event, kKind) != 0);
}

template class FixedEventQuestBoard<EventQuestUI, TBL::EventSubType_EventQuest>;
template class FixedEventQuestBoard<EventSnakeTowerQuestUI, TBL::EventSubType_EventQuest_2>;

// The snake tower's event ----------------------------------------------------------------------------------------

void EventSnakeTowerQuestUI::ConfigureExtraObservers() {
  // The override hides the board's own subscriptions, so they have to be called for here, or the
  // rows would no longer follow the quests.
  FixedEventQuestBoard::ConfigureExtraObservers();
  // The alarm is also checked on a timer, in unscaled time, so it goes on when the game's time is
  // slowed or stopped.
  Every(
      this, 1, [this] { CheckAlram(); }, TimeKind::Unscaled);
}

void EventSnakeTowerQuestUI::AfterQuestChange() {
  CheckAlram();
  Sort();
}

// The way to the tower opens at the level of the challenge dungeons in use.
void EventSnakeTowerQuestUI::AfterListBuilt() {
  Sort();
  for (const auto& group : TBL::FLM_StageDungeon::RootObject::root().DungeonGroup) {
    if (!group.IsUse || group.DungeonTab != TBL::StageDungeonTab_Challenge) continue;
    _openLevel = group.OpenLevel;
    const auto me = CharacterInfo::Instance();
    // An opening level of 30 locks the way at 29 and opens it at 30; without character data it
    // counts as open.
    const bool locked = me && me->CharInfo.CharLv.Get() < static_cast<int32_t>(_openLevel);
    _GotoSnakeTowerBtn->SetInteractable(!locked);
    // Shown only while the way is locked; its click names the level stored just above instead of
    // leading to the tower.
    _CloseGotoSnakeTowerBtn->SetActive(locked);
  }
}

void EventSnakeTowerQuestUI::OnClick_GotoSnakeTowerBtn() {
  Close();
  if (const auto events = EventUI::Instance()) events->Close();
  if (const auto dungeons = SpecialDungeonUI::Instance()) {
    dungeons->Open();
    dungeons->ShortcutSnakeTowerUI();
  }
}

void EventSnakeTowerQuestUI::OnClick_CloseGotoSnakeTowerBtn() { ShowMessage("MenuBtnType_Dungeon", _openLevel); }

}  // namespace farland
