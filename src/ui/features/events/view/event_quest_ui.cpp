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

// A secret quest shows only once its target is reached.
void EventQuestSlot::SettingView(const EventQuestEntry& entry) {
  if (std::exchange(_QuestTable, entry.Quest) != entry.Quest) {
    _QuestTitle->SetText(ToLocales(entry.Quest->QuestName));
    MakeRewardList(*entry.Quest);
  }
  const auto quests = QuestManager::Instance();
  _QuestInfo = quests ? quests->GetQuestInfo(static_cast<int32_t>(entry.Quest->Index)) : nullptr;
  _eventIndex = entry.EventIndex;
  const int64_t progress = _QuestInfo ? _QuestInfo->ProgresValue : 0;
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
  for (const Ref<ViewItemSlot>& slot : ItemSlots()) event_windows::StyleRewardSlot(*slot);
}

std::vector<Ref<ViewItemSlot>> EventQuestSlot::ItemSlots() const {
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
  _BGBtn->SetActive(progress.stage == QuestStage::Claimable);
  if (progress.stage == QuestStage::NotHeld) {
    for (const auto& slot : ItemSlots()) slot->OnSlotEffect(false);
    return;
  }
  _CompleteBG->SetActive(progress.stage == QuestStage::Claimed);
  event_windows::ShowRewardSlots(ItemSlots(), progress.stage == QuestStage::Claimed,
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

// The rows made before stay where they are, and the event's quests that have none join them in the table's order.
template <class T>
void EventQuestBoard<T>::MakeEventQuestList() {
  const auto event = BoardEvent();
  if (!event) return;
  std::vector<EventQuestEntry> made = _Made;
  for (EventQuestEntry& entry : made) entry.EventIndex = RowEventIndex();
  for (const auto& row : TableManager::GetEventQuest(event)) {
    const auto quest = TableManager::GetQuest(row->QuestIndex);
    if (quest && std::ranges::find(made, quest, &EventQuestEntry::Quest) == made.end())
      made.push_back({quest, RowEventIndex()});
  }
  ShowRows(made);
  const auto quests = QuestManager::Instance();
  for (size_t i = 0; i < made.size(); ++i) {
    const auto info = quests ? quests->GetQuestInfo(static_cast<int32_t>(made[i].Quest->Index)) : nullptr;
    if (info && !info->Reward) {
      _Rows.View().Get<ScrollView>()->SetPosition({0, std::min(201.991f, static_cast<float>(i) * 84)});
      break;
    }
  }
  AfterListBuilt();
}

template <class T>
void EventQuestBoard<T>::ShowRows(std::vector<EventQuestEntry> made) {
  _Made = made;
  if (InQuestOrder())
    std::ranges::stable_sort(made, {}, [](const EventQuestEntry& entry) { return entry.Quest->Index; });
  _Rows.Show(made);
}

template <class T>
bool EventQuestBoard<T>::HasRow(int32_t questIndex) const {
  return std::ranges::any_of(
      _Made, [&](const EventQuestEntry& entry) { return entry.Quest->Index == static_cast<uint32_t>(questIndex); });
}

template <class T>
void EventQuestBoard<T>::AddQuest(const Shared<QuestInfo>& info, bool makeRow) {
  const auto event = BoardEvent();
  if (!info || !event || !EventQuestManager::Instance()->IsQuestOfEvent(info->QuestIndex, *event)) return;
  if (HasRow(info->QuestIndex)) {
    _Rows.Refresh();
  } else if (const auto quest = TableManager::GetQuest(info->QuestIndex); quest && makeRow && this->Opened()) {
    std::vector<EventQuestEntry> made = _Made;
    made.push_back({quest, RowEventIndex()});
    ShowRows(made);
  }
}

// A removed quest's row goes with it.
template <class T>
void EventQuestBoard<T>::DeleteQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  if (HasRow(info->QuestIndex)) {
    std::vector<EventQuestEntry> made = _Made;
    std::erase_if(made, [&](const EventQuestEntry& entry) {
      return entry.Quest->Index == static_cast<uint32_t>(info->QuestIndex);
    });
    ShowRows(made);
  }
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

template class FixedEventQuestBoard<EventQuestUI, TBL::EventSubType_EventQuest>;
template class FixedEventQuestBoard<EventSnakeTowerQuestUI, TBL::EventSubType_EventQuest_2>;

// The snake tower's event ----------------------------------------------------------------------------------------

// The way to the tower opens at the level of the challenge dungeons in use.
void EventSnakeTowerQuestUI::AfterListBuilt() {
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
