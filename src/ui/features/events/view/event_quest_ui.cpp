#include "ui/features/events/view/event_quest_ui.h"

#include <algorithm>
#include <functional>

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

void EventQuestSlot::SettingSlot(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info,
                                 uint32_t eventIndex) {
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
  Object().SetActive(!(_QuestTable->IsSecret && progress < _QuestTable->ChallengeValue));
  SetState();
}

void EventQuestSlot::MakeRewardList(const TBL::FLM_Quest::Quest& quest) {
  _ContentReward->DestroyChildren();
  const auto icon = [this](const char* sprite, int64_t amount) {
    Instantiate<ViewItemSlot>("ui/events/reward_slot", &*_ContentReward).Init(sprite, 0, amount, -1, "atlas_common");
  };
  if (quest.RewardExp != 0) icon("icon_exp", quest.RewardExp);
  if (quest.RewardGuildExp != 0) icon("icon_exp_guild", quest.RewardGuildExp);
  rewardSlots = event_windows::AddRewardSlotsFromLast(*_ContentReward, quest.RewardItem);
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
  _BGBtn->SetActive(progress.stage == QuestStage::Claimable);
  if (progress.stage == QuestStage::NotHeld) {
    for (const auto& slot : rewardSlots) slot->OnSlotEffect(false);
    return;
  }
  _CompleteBG->SetActive(progress.stage == QuestStage::Claimed);
  event_windows::ShowRewardSlots(rewardSlots, progress.stage == QuestStage::Claimed,
                                 progress.stage == QuestStage::Claimable);
}

bool EventQuestSlot::IsClaimShown() const { return _BGBtn->ActiveSelf(); }

// A row of a window fixed to the first event of a kind claims for the first event of any event-quest kind that holds
// its quest.
void EventQuestSlot::OnClick_BGBtn() {
  if (!_QuestInfo || !_QuestInfo->CompletedState || _QuestInfo->Reward) return;
  const auto store = EventQuestManager::Instance();
  if (store && store->IsQuestOfEventQuestKind(_QuestInfo->QuestIndex, _eventIndex))
    store->ReqRewardQuest(_QuestInfo->QuestIndex);
}

// The windows ------------------------------------------------------------------------------------------------------

template <class T>
void EventQuestBoard<T>::ConfigureExtraObservers() {
  const QuestManager& quests = *QuestManager::Instance();
  quests.QuestDictionary().Added.Subscribe(this,
                                           [this](int32_t, const Shared<QuestInfo>& info) { AddQuest(info, true); });
  quests.QuestDictionary().Removed.Subscribe(this,
                                             [this](int32_t, const Shared<QuestInfo>& info) { DeleteQuest(info); });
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
    if (const auto shown = RowOf(questIndex)) {
      shown->UpdateSlot(shown->Info(), RowEventIndex());
    } else {
      AddEventQuest(quest, quests ? quests->GetQuestInfo(questIndex) : nullptr);
    }
  }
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
  if (!info || !event || !EventQuestManager::Instance()->IsQuestOfEvent(info->QuestIndex, *event)) return;
  if (const auto row = RowOf(info->QuestIndex)) {
    row->UpdateSlot(info, RowEventIndex());
  } else if (makeRow && this->Opened()) {
    if (const auto quest = TableManager::GetQuest(info->QuestIndex)) AddEventQuest(quest, info);
  }
  AfterQuestChange();
}

// A removed quest's row goes with it.
template <class T>
void EventQuestBoard<T>::DeleteQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  if (const Ref<EventQuestSlot> row = RowOf(info->QuestIndex)) {
    std::erase(_EventQuestList, row);
    row->Object().Destroy();
  }
  AfterQuestChange();
}

// Taking the rows from the highest quest down, each to the top, leaves them ascending.
template <class T>
void EventQuestBoard<T>::Sort() {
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

template class EventQuestBoard<EventNewQuestUI>;
template class EventQuestBoard<EventQuestUI>;
template class EventQuestBoard<EventSnakeTowerQuestUI>;

// Any event of the event-quest kinds -------------------------------------------------------------------------------

Checked<const TBL::FLM_Event::EventControl> EventNewQuestUI::BoardEvent() const {
  return EventQuestManager::Instance()->GetEventQuestControl(_eventIndex);
}

void EventNewQuestUI::Show(uint32_t eventIndex) {
  ClearRows();
  _eventIndex = eventIndex;
  Open();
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

template <class T, TBL::EventSubType kKind>
void FixedEventQuestBoard<T, kKind>::CheckAlram() {
  const auto quests = QuestManager::Instance();
  _IsGetRewardOk.Set(quests && quests->GetEndableRewardEventQuestCount(TBL::QuestType_Event, kKind) != 0);
}

template class FixedEventQuestBoard<EventQuestUI, TBL::EventSubType_EventQuest>;
template class FixedEventQuestBoard<EventSnakeTowerQuestUI, TBL::EventSubType_EventQuest_2>;

// The snake tower's event ----------------------------------------------------------------------------------------

void EventSnakeTowerQuestUI::ConfigureExtraObservers() {
  FixedEventQuestBoard::ConfigureExtraObservers();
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
    const bool locked = CharacterInfo::CurrentLevel() < static_cast<int32_t>(_openLevel);
    _GotoSnakeTowerBtn->SetInteractable(!locked);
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
