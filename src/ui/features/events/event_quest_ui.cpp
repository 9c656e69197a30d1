#include "ui/features/events/event_quest_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "support/strings.h"
#include "ui/features/events/event_manager.h"
#include "ui/features/events/event_quest_manager.h"
#include "ui/features/events/event_ui.h"
#include "ui/features/events/event_window_parts.h"
#include "ui/features/items/view_item_slot.h"
#include "ui/features/quest/quest_manager.h"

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
  if (quest.ChallengeValue == 0) return 1;
  return std::min(1.0f, static_cast<float>(ProgressOf(quest, info)) / static_cast<float>(quest.ChallengeValue));
}

}  // namespace

FARLAND_COMPONENT(EventQuestSlot);
FARLAND_COMPONENT(EventNewQuestUI);

// A row ---------------------------------------------------------------------------------------------------------

void EventQuestSlot::SettingSlot(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info,
                                 uint32_t eventIndex) {
  _eventIndex = eventIndex;
  _QuestTable = quest;
  _QuestInfo = std::move(info);
  _QuestTitle->SetText(ToLocales(quest->QuestName));
  const int64_t progress = _QuestInfo ? _QuestInfo->ProgresValue : 0;
  Object().SetActive(!(quest->IsSecret && progress < quest->ChallengeValue));
  MakeRewardList(*quest);
  SetState();
}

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
  rewardSlots.clear();
  const auto icon = [this](const char* sprite, int64_t amount) {
    Instantiate<ViewItemSlot>("ui/events/reward_slot", &*_ContentReward).Init(sprite, 0, amount, -1, "atlas_common");
  };
  if (quest.RewardExp != 0) icon("icon_exp", quest.RewardExp);
  if (quest.RewardGuildExp != 0) icon("icon_exp_guild", quest.RewardGuildExp);
  for (auto entry = quest.RewardItem.rbegin(); entry != quest.RewardItem.rend(); ++entry) {
    const auto parts = Split(*entry, ':');
    if (parts.size() < 3) continue;
    const auto index = ParseNumber<int32_t>(parts[0]).value_or(0);
    if (!TableManager::GetItem(index)) break;
    auto& slot = Instantiate<ViewItemSlot>("ui/events/reward_slot", &*_ContentReward);
    slot.Show(index, 0, ParseNumber<int64_t>(parts[2]).value_or(0));
    slot.OnHideSlotImg(true);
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
  _BGBtn->SetActive(false);
  if (!_QuestInfo) {
    for (const auto& slot : rewardSlots) slot->OnSlotEffect(false);
    return;
  }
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

void EventQuestSlot::OnClick_BGBtn() {
  if (!_QuestInfo || !_QuestInfo->CompletedState || _QuestInfo->Reward) return;
  const auto store = EventQuestManager::Instance();
  const auto event = TableManager::GetEventControl(_eventIndex);
  if (!store || !event || !event_time::IsEventQuestKind(event->EventSubType)) return;
  if (!store->IsQuestOfEvent(_QuestInfo->QuestIndex, *event)) return;
  store->ReqRewardQuest(_QuestInfo->QuestIndex);
}

// The window -------------------------------------------------------------------------------------------------------

void EventNewQuestUI::ConfigureExtraObservers() {
  const QuestManager& quests = *QuestManager::Instance();
  quests.QuestDictionary().Added.Subscribe(this,
                                           [this](int32_t, const Shared<QuestInfo>& info) { AddQuest(info, true); });
  quests.QuestDictionary().Removed.Subscribe(this,
                                             [this](int32_t, const Shared<QuestInfo>& info) { DeleteQuest(info); });
  quests.QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>& info) { AddQuest(info, false); });
}

void EventNewQuestUI::Show(uint32_t eventIndex) {
  _EventQuestListContent->Content().DestroyChildren();
  _eventIndex = eventIndex;
  _EventQuestList.clear();
  Open();
}

void EventNewQuestUI::EndEvent(uint32_t eventIndex) {
  if (eventIndex == _eventIndex) Close();
}

void EventNewQuestUI::OnOpened() {
  event_windows::ShowSelectedEvent(*_EventTitle, *_EventTime, _EventImg);
  _HelpObj->SetActive(false);
  MakeEventQuestList();
}

void EventNewQuestUI::MakeEventQuestList() {
  const auto event = EventQuestManager::Instance()->GetEventQuestControl(_eventIndex);
  if (!event) return;
  const auto quests = QuestManager::Instance();
  for (const auto& row : TableManager::GetEventQuest(event)) {
    const auto quest = TableManager::GetQuest(row->QuestIndex);
    if (!quest) continue;
    const auto questIndex = static_cast<int32_t>(row->QuestIndex);
    if (const auto shown = RowOf(questIndex)) {
      shown->UpdateSlot(shown->Info(), _eventIndex);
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
}

Ref<EventQuestSlot> EventNewQuestUI::RowOf(int32_t questIndex) const {
  for (const Ref<EventQuestSlot>& row : _EventQuestList) {
    if (row && row->Quest() && row->Quest()->Index == static_cast<uint32_t>(questIndex)) return row;
  }
  return nullptr;
}

void EventNewQuestUI::AddEventQuest(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info) {
  auto& row = Instantiate<EventQuestSlot>("ui/events/event_quest_row", &_EventQuestListContent->Content());
  row.SettingSlot(quest, std::move(info), _eventIndex);
  _EventQuestList.emplace_back(row);
}

void EventNewQuestUI::AddQuest(const Shared<QuestInfo>& info, bool makeRow) {
  const auto event = TableManager::GetEventControl(_eventIndex);
  if (!info || !event || !EventQuestManager::Instance()->IsQuestOfEvent(info->QuestIndex, *event)) return;
  if (const auto row = RowOf(info->QuestIndex)) {
    row->UpdateSlot(info, _eventIndex);
  } else if (makeRow && Opened()) {
    if (const auto quest = TableManager::GetQuest(info->QuestIndex)) AddEventQuest(quest, info);
  }
}

// A removed quest's row goes with it.
void EventNewQuestUI::DeleteQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  std::erase_if(_EventQuestList, [&](const Ref<EventQuestSlot>& row) {
    if (!row || !row->Quest() || row->Quest()->Index != static_cast<uint32_t>(info->QuestIndex)) return false;
    row->Object().Destroy();
    return true;
  });
}

void EventNewQuestUI::OnClick_RewardBtn() { EventQuestManager::Instance()->RewardFirstClaimable(); }

void EventNewQuestUI::OnClick_HelpBtn() { event_windows::ShowSelectedHelp(*_HelpTitle, *_HelpDesc, *_HelpObj); }

void EventNewQuestUI::OnClick_BackBtn() { event_windows::BackToEvents(*this); }

}  // namespace farland
