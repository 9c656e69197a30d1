#include "ui/features/events/state/event_quest_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/first_entry_steps.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/quest.h"
#include "support/strings.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/reward_checks.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/map/battle_scene_controller.h"

namespace farland {

// Reset after the events, and its reset reads the quests.
FARLAND_SESSION_STORE(EventQuestManager, "EventManager", "QuestManager");

namespace {

constexpr std::array kEventQuestKinds{TBL::EventSubType_EventQuest, TBL::EventSubType_EventQuest_1,
                                      TBL::EventSubType_EventQuest_2, TBL::EventSubType_EventQuest_3};

bool IsClaimable(const QuestInfo& quest) { return quest.CompletedState && !quest.Reward; }

uint32_t FollowUpOf(const TBL::FLM_Quest::Quest& row) {
  return row.NextQuestIndex.empty() ? 0 : row.NextQuestIndex.front();
}

}  // namespace

void EventQuestManager::OnCreate() {
  if (SessionSingleton<EventQuestManager>::OnCreate(); !IsInstance()) return;
  Init();
}

void EventQuestManager::Init() {
  // One set of subscriptions for the store's whole life.
  if (!_Subscribed && QuestManager::Instance()) {
    const QuestManager& quests = *QuestManager::Instance();
    quests.QuestDictionary().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>& info) { AddQuest(info); });
    quests.QuestDictionary().Removed.Subscribe(this,
                                               [this](int32_t, const Shared<QuestInfo>& info) { DeleteQuest(info); });
    quests.QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>& info) { UpdateQuest(info); });
    quests.BurstEnded.Subscribe(this, [this] {
      if (std::exchange(_AlarmsDue, false)) CheckAlram();
    });
    _Subscribed = true;
  }
  _eventQuestDictionary.Clear();
  _eventQuestListDictionary.Clear();
  _IsGetRewardOk.Set(false);
  IsEventQuestAlram.Set(false);
}

void EventQuestManager::AddEventQuestControl(EventRow eventControl) {
  if (!eventControl) return;
  const uint32_t index = eventControl->Index;
  if (_eventQuestDictionary.Contains(index)) {
    _eventQuestDictionary.Set(index, eventControl);
    return;
  }
  CheckRequestEventQuest(eventControl);
  _eventQuestDictionary.Add(index, eventControl);
  if (!_eventQuestListDictionary.Contains(index)) _eventQuestListDictionary.Add(index, {});
  if (const auto quests = QuestManager::Instance()) {
    // The quests already held are filed together, and the marks, which read the whole store, pushed once after.
    bool filed = false;
    for (const Shared<QuestInfo>& info : quests->QuestDictionary().Values()) {
      if (!info) continue;
      File(info);
      filed = true;
    }
    if (filed) TellAlarms();
  }
}

// Quests without a follow-up start at once; of a chain only the first link not yet claimed, and the walk ends there.
void EventQuestManager::CheckRequestEventQuest(EventRow eventControl) {
  const auto quests = QuestManager::Instance();
  std::vector<int32_t> missing;
  for (const auto& row : TableManager::GetEventQuest(eventControl)) {
    const auto questIndex = static_cast<int32_t>(row->QuestIndex);
    const Shared<QuestInfo> held = quests ? quests->GetQuestInfo(questIndex) : nullptr;
    if (!held) {
      missing.push_back(questIndex);
    } else if (held->Reward) {
      continue;
    }
    const auto quest = TableManager::GetQuest(questIndex);
    if (quest && FollowUpOf(*quest) != 0) break;
  }
  if (!missing.empty()) ReqStartQuestList(missing);
}

void EventQuestManager::ReqStartQuestList(const std::vector<int32_t>& questIndexList) {
  Send(CTS_QUEST_START_VAR_REQT{.QuestIndex = questIndexList});
}

bool EventQuestManager::IsQuestOfEvent(int32_t questIndex, const TBL::FLM_Event::EventControl& event) const {
  if (questIndex < 0) return false;
  const auto rows = TableManager::GetEventQuest(&event);
  return std::ranges::any_of(rows,
                             [&](const auto& row) { return row->QuestIndex == static_cast<uint32_t>(questIndex); });
}

bool EventQuestManager::IsQuestOfEventQuestKind(int32_t questIndex, uint32_t eventIndex) const {
  const auto holds = [&](EventRow event) {
    return event && event_time::IsEventQuestKind(event->EventSubType) && IsQuestOfEvent(questIndex, *event);
  };
  if (eventIndex != 0) return holds(TableManager::GetEventControl(eventIndex));
  return std::ranges::any_of(kEventQuestKinds,
                             [&](TBL::EventSubType kind) { return holds(TableManager::GetEventControl(kind)); });
}

EventQuestProgress EventQuestManager::CheckProgress(const TBL::FLM_Quest::Quest& quest, const Shared<QuestInfo>& info) {
  using Stage = EventQuestProgress::Stage;
  EventQuestProgress progress;
  if (info) progress.value = info->ProgresValue;
  if (info && quest.ChallengeType == TBL::ChallengeType_Level && !info->Reward && !info->CompletedState) {
    progress.value = CharacterInfo::CurrentLevel();
  }
  progress.share = quest.ChallengeValue == 0
                       ? 1
                       : std::min(1.0f, static_cast<float>(progress.value) / static_cast<float>(quest.ChallengeValue));
  if (!info) return progress;
  info->CompletedState = progress.share >= 1;
  progress.stage = !info->CompletedState ? Stage::Running : info->Reward ? Stage::Claimed : Stage::Claimable;
  return progress;
}

void EventQuestManager::AddQuest(const Shared<QuestInfo>& questInfo) {
  if (!questInfo) return;
  File(questInfo);
  TellAlarms();
}

void EventQuestManager::File(const Shared<QuestInfo>& questInfo) {
  for (const auto& [index, event] : _eventQuestDictionary.Entries()) {
    if (!IsQuestOfEvent(questInfo->QuestIndex, *event)) continue;
    auto list = _eventQuestListDictionary.ValueOr(index);
    if (std::ranges::find(list, questInfo) == list.end()) {
      list.push_back(questInfo);
      _eventQuestListDictionary.Set(index, std::move(list));
    }
  }
}

void EventQuestManager::UpdateQuest(const Shared<QuestInfo>& questInfo) {
  if (!questInfo) return;
  for (const auto& [index, event] : _eventQuestDictionary.Entries()) {
    if (!IsQuestOfEvent(questInfo->QuestIndex, *event)) continue;
    auto list = _eventQuestListDictionary.ValueOr(index);
    const auto same = std::ranges::find(list, questInfo->QuestIndex, [](const auto& each) { return each->QuestIndex; });
    if (same == list.end()) {
      list.push_back(questInfo);
    } else {
      *same = questInfo;
    }
    _eventQuestListDictionary.Set(index, std::move(list));
  }
  TellAlarms();
}

void EventQuestManager::DeleteQuest(const Shared<QuestInfo>& questInfo) {
  if (!questInfo) return;
  for (const auto& [index, list] : _eventQuestListDictionary.Entries()) {
    auto kept = list;
    if (std::erase_if(kept, [&](const auto& each) { return each->QuestIndex == questInfo->QuestIndex; }) > 0) {
      _eventQuestListDictionary.Set(index, std::move(kept));
    }
  }
  TellAlarms();
}

void EventQuestManager::TellAlarms() {
  const auto quests = QuestManager::Instance();
  if (quests && quests->InBurst()) {
    _AlarmsDue = true;
  } else {
    CheckAlram();
  }
}

bool EventQuestManager::RewardWaitsOnFirstOf(TBL::EventSubType kind) {
  const auto quests = QuestManager::Instance();
  return quests && quests->GetEndableRewardEventQuestCount(TBL::QuestType_Event, kind) != 0;
}

void EventQuestManager::CheckAlram() {
  _IsGetRewardOk.Set(RewardWaitsOnFirstOf(TBL::EventSubType_EventQuest));
  bool any = false;
  for (const auto& [index, list] : _eventQuestListDictionary.Entries()) {
    const bool isReceive = std::ranges::any_of(list, [](const auto& quest) { return IsClaimable(*quest); });
    any = any || isReceive;
    _EventQuestAlarm.Emit(index, isReceive);
  }
  IsEventQuestAlram.Set(any);
}

void EventQuestManager::DeleteEventQuestInfo(uint32_t eventIndex) {
  _eventQuestDictionary.Remove(eventIndex);
  std::vector<int32_t> held;
  if (const auto* list = _eventQuestListDictionary.Find(eventIndex)) {
    for (const auto& quest : *list) held.push_back(quest->QuestIndex);
    _eventQuestListDictionary.Remove(eventIndex);
  }
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const int32_t questIndex : held) quests->DeleteQuestInfo(questIndex);
}

void EventQuestManager::DeleteEventQuests(EventRow eventControl) {
  const auto quests = QuestManager::Instance();
  if (!quests || !eventControl) return;
  for (const auto& row : TableManager::GetEventQuest(eventControl)) {
    const auto questIndex = static_cast<int32_t>(row->QuestIndex);
    const auto quest = TableManager::GetQuest(questIndex);
    if (quest && quest->QuestType == TBL::QuestType_Event && quests->GetQuestInfo(questIndex)) {
      quests->DeleteQuestInfo(questIndex);
    }
  }
}

EventQuestManager::EventRow EventQuestManager::GetEventQuestControl(uint32_t eventIndex) const {
  return _eventQuestDictionary.ValueOr(eventIndex);
}

void EventQuestManager::ReqRewardQuest(int32_t questIndex) {
  if (const auto quest = TableManager::GetQuest(questIndex)) {
    if (QuestHelper::IsQuestRewardItemSlotFull(&quest->RewardItem)) return;
    for (const std::string& entry : quest->RewardItem) {
      const auto parts = Split(entry, ':');
      if (parts.size() >= 3 && !TableManager::GetItem(ParseNumber<int64_t>(parts[0]).value_or(0))) return;
    }
    if (!event_rewards::IsWithinBoostCap(quest->RewardItem)) {
      ShowMessage("SystemMsg_Booster_01");
      return;
    }
  }
  BattleSceneController::ShowSimpleProgress(true);
  Request(this, CTS_QUEST_FINISH_REQT{.QuestIndex = questIndex})
      .OnAck([this](const STC_QUEST_FINISH_ACK& ack) {
        BattleSceneController::ShowSimpleProgress(false);
        const auto quest = TableManager::GetQuest(ack.QuestIndex());
        if (!quest) return;
        if (const auto me = CharacterInfo::Instance()) {
          me->CharInfo.CharExp.Set(static_cast<uint64_t>(std::max<int64_t>(ack.CharacterTotalExp(), 0)));
        }
        std::vector<ReceiveItemInfo> received;
        if (const auto items = ItemManager::Instance()) {
          for (const ServerItemInfo& stack : ack.RewardItemList()) {
            received.push_back({stack.ItemSeq(), stack.ItemIndex(), stack.ItemLevel(), items->Apply(stack)});
          }
        }
        // The immediate boost comes with no stack of its own; an unknown item or the boost limit only leaves it out,
        // and the quest is marked claimed whatever happens here.
        const TBL::FLM_Vars& vars = *TableManager::Vars();
        if (event_rewards::IsWithinBoostCap(quest->RewardItem)) {
          for (const std::string& entry : quest->RewardItem) {
            const auto parts = Split(entry, ':');
            if (parts.size() < 3) continue;
            const auto index = ParseNumber<int32_t>(parts[0]).value_or(0);
            if (!TableManager::GetItem(index) || index != static_cast<int32_t>(vars.ImmediatelyBoost_ItemIndex))
              continue;
            received.push_back(
                {0, index, ParseNumber<int32_t>(parts[1]).value_or(0), ParseNumber<int64_t>(parts[2]).value_or(0)});
          }
        } else {
          ShowMessage("SystemMsg_Booster_01");
        }
        if (!received.empty()) {
          if (const auto display = RewardDisplayer::Instance()) display->CallRewardDisplayerList(received, {}, 0, 0);
        }
        if (const auto quests = QuestManager::Instance()) {
          quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = ack.QuestIndex(),
                                               .ProgresValue = quest->ChallengeValue,
                                               .CompletedState = true,
                                               .Reward = true}));
          quests->DeleteCompleteQuestList(ack.QuestIndex());
        }
        if (const uint32_t next = FollowUpOf(*quest); next != 0) quest::ReqStartQuest(static_cast<int32_t>(next));
        CheckAlram();
      })
      .OnNak([](ErrorCode code) {
        BattleSceneController::ShowSimpleProgress(false);
        ShowRefusal(code);
      })
      .OnError([] { BattleSceneController::ShowSimpleProgress(false); });
}

Shared<QuestInfo> EventQuestManager::FirstClaimable() const {
  const auto quests = QuestManager::Instance();
  if (!quests) return nullptr;
  for (const Shared<QuestInfo>& info : quests->GetQuestInfoListByType(TBL::QuestType_Event)) {
    if (IsClaimable(*info)) return info;
  }
  return nullptr;
}

void EventQuestManager::RewardFirstClaimable() {
  if (const Shared<QuestInfo> info = FirstClaimable()) ReqRewardQuest(info->QuestIndex);
}

// Once the lists are in, the quests of the stored events that are quest events.
FARLAND_FIRST_ENTRY_STEP(EventQuestControls, 110, FirstEntryWait::ThenGoOn, battle) {
  const auto eventQuests = EventQuestManager::Instance();
  if (!eventQuests) return;
  for (const auto& info : EventManager::Instance()->EventDictionary().Values()) {
    const auto row = TableManager::GetEventControl(info->EventIndex);
    if (row && event_time::IsEventQuestKind(row->EventSubType)) eventQuests->AddEventQuestControl(row);
  }
}

}  // namespace farland
