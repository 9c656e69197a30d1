/*
 * Shows the rewards for time spent online and claims them singly or in a run. The server's time
 * and claim count arrive through SetUserInfo or a claim's answer, and a one-second timer counts
 * the time on in between. Each path ends in the slots' CheckState, which derives the look of a
 * slot from its row, that time and that count. A claim-all run is a chain of single requests:
 * AllGetReward picks a ready slot, and the shown answer calls it again until nothing is due or
 * something stops it.
 */
#include "ui/features/events/view/event_time_reward_ui.h"

#include <ranges>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/event.h"
#include "rules/time_texts.h"
#include "support/strings.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/state/reward_checks.h"
#include "ui/features/events/view/event_ui.h"
#include "ui/features/events/view/event_window_parts.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

using State = EventTimeRewardSlot::State;

}  // namespace

FARLAND_COMPONENT(EventTimeRewardSlot);
FARLAND_COMPONENT(EventTimeRewardUI);

// A slot -------------------------------------------------------------------------------------------------------

void EventTimeRewardSlot::SettingSlot(Checked<const TBL::FLM_Event::EventTimeReward> eventTimeReward) {
  _eventTimeReward = eventTimeReward;
  _TimeText->SetText(Helpers::DrawRemainTime(eventTimeReward->Time));
  MakeRewardList(eventTimeReward->BaseRewardList);
}

// From the last entry to the first; an unknown item ends the list.
void EventTimeRewardSlot::MakeRewardList(const std::vector<std::string>& rewardItemList) {
  event_windows::ShowRewards(rewardSlots, event_windows::RewardsFromLast(rewardItemList));
}

EventTimeRewardSlot::State EventTimeRewardSlot::CheckState(int64_t userConnectionTime, int64_t onlineRewardCurCount) {
  // A slot without a row reports NONE and leaves its look alone, so it can never count as ready.
  if (!_eventTimeReward) return State::NONE;
  using online_time::RewardState;
  const RewardState now = online_time::StateOf(*_eventTimeReward, userConnectionTime, onlineRewardCurCount);
  const State state = now == RewardState::Taken   ? State::CLOSE
                      : now == RewardState::Ready ? State::REWARD
                                                  : State::OPEN;
  // This runs up to once a second, so the item marks are redrawn only when the state changes. A
  // slot going from OPEN to REWARD redraws them once, as not taken and ready.
  if (state != _state) {
    event_windows::ShowRewardSlots(rewardSlots, state == State::CLOSE, state == State::REWARD);
  }
  _state = state;
  SetState();
  return state;
}

void EventTimeRewardSlot::SetState() {
  if (_state == State::NONE) return;
  _TimeText->SetColor(_state == State::CLOSE ? Color::Bytes(87, 80, 82, 255) : Color::Bytes(255, 180, 0, 255));
  _CompleteBG->SetActive(_state == State::CLOSE);
  _SelectBtn->SetActive(_state == State::REWARD);
}

void EventTimeRewardSlot::OnClick_SelectBtn() {
  // The request carries the row's Order, not the slot's position in the list.
  if (const auto window = EventTimeRewardUI::Instance(); window && _eventTimeReward) {
    window->ReqEventTimeRewardItemGet(static_cast<int32_t>(_eventTimeReward->Order));
  }
}

// The window -------------------------------------------------------------------------------------------------------

void EventTimeRewardUI::ConfigureExtraObservers() {
  // The time counts while the parent object is switched on, or when there is no parent; whether
  // this window is open isn't asked.
  Every(this, 1, [this] {
    const SceneObject* holder = Object().Parent();
    if (!holder || holder->ActiveSelf()) UpdateTime();
  });
  EventRewardManager::Instance()->OnlineTimeTold().Subscribe(
      this,
      [this](int32_t onlineTime, int32_t onlineRewardCurCount) { SetUserInfo(onlineTime, onlineRewardCurCount); });
}

void EventTimeRewardUI::UpdateTime() {
  ++_userConnectionTime;
  _ConnectionTimeText->SetText(Helpers::DrawRemainTime(_userConnectionTime));
  // The first ready slot ends the pass, since one is enough to ask the server. The two conditions
  // keep that question from going out again each second while an answer is pending or a waiting
  // reward is already known.
  for (const Ref<EventTimeRewardSlot>& slot : Slots()) {
    if (slot->CheckState(_userConnectionTime, _onlineRewardCurCount) != State::REWARD) continue;
    const auto rewards = EventRewardManager::Instance();
    if (!rewards->IsOnlineTimeAsked() && !rewards->TimeRewardWaits().Get()) rewards->ReqEventTimeRewardInfo();
    return;
  }
}

void EventTimeRewardUI::SetUserInfo(int32_t userConnectionTime, int32_t onlineRewardCurCount) {
  _userConnectionTime = userConnectionTime;
  _onlineRewardCurCount = onlineRewardCurCount;
  // The slots are built when the first time is told, and before CheckGetReward, which would
  // otherwise find no slots and turn the claim button off.
  if (_isFirst) {
    MakeEventTimeRewardList();
    _isFirst = false;
  }
  _ConnectionTimeText->SetText(Helpers::DrawRemainTime(_userConnectionTime));
  CheckGetReward(userConnectionTime, onlineRewardCurCount);
}

// The slots of the open time-reward event.
void EventTimeRewardUI::MakeEventTimeRewardList() {
  const auto event = EventManager::Instance()->GetActiveEventByEventSubType(TBL::EventSubType_TimeReward);
  if (!event) return;
  // Must be set before Show, because the filter below compares each row with it.
  _eventIndex = event->Index;
  using Row = TBL::FLM_Event::EventTimeReward;
  _EventTimeRewardSlotList.Show(
      TBL::FLM_Event::RootObject::root().EventTimeReward |
      std::views::filter([this](const Row& row) { return row.EventControlIndex == _eventIndex; }) |
      std::views::transform([](const Row& row) { return Checked<const Row>(&row); }));
}

std::vector<Ref<EventTimeRewardSlot>> EventTimeRewardUI::Slots() const { return _EventTimeRewardSlotList.Rows(); }

void EventTimeRewardUI::CheckGetReward(int32_t userConnectionTime, int32_t onlineRewardCurCount) {
  bool any = false;
  for (const Ref<EventTimeRewardSlot>& slot : Slots()) {
    // CheckState stands left of the || so that it runs for each slot. With any on the left, a
    // ready first slot would leave the later ones unrefreshed.
    any = slot->CheckState(userConnectionTime, onlineRewardCurCount) == State::REWARD || any;
  }
  _AllGetBtn->SetInteractable(any);
}

void EventTimeRewardUI::EndEvent(uint32_t eventIndex) {
  // The event check calls this every second for an ended event. While no slots are built, _isFirst
  // is true and the call does nothing; after an end, the next SetUserInfo builds the slots anew.
  if (_isFirst || eventIndex != _eventIndex) return;
  _EventTimeRewardSlotList.Clear();
  _isFirst = true;
  _eventIndex = 0;
  Close();
}

void EventTimeRewardUI::ReqEventTimeRewardItemGet(int32_t order) {
  EventRewardManager::Instance()->ReqEventTimeRewardItemGet(order, this,
                                                            [this](int32_t time, int32_t count) {
                                                              // AllGetReward chooses by these two values, so the
                                                              // new count is what moves a run on from the claimed
                                                              // slot to the next.
                                                              _userConnectionTime = time;
                                                              _onlineRewardCurCount = count;
                                                              CheckGetReward(time, count);
                                                            },
                                                            {.shown =
                                                                 [this](const std::vector<ReceiveItemInfo>& received) {
                                                                   event_rewards::ShowOrGather(received,
                                                                                               _IsAllReceiveMode);
                                                                   if (_IsAllReceiveMode) AllGetReward();
                                                                 },
                                                             .refused =
                                                                 [this](ErrorCode code) {
                                                                   // The flag is read before EndAllReceive clears it;
                                                                   // the other way round, the rewards gathered so far
                                                                   // in the run would not be shown.
                                                                   if (_IsAllReceiveMode) event_rewards::ShowGathered();
                                                                   EndAllReceive();
                                                                   ShowRefusal(code);
                                                                 },
                                                             .failed =
                                                                 [this] {
                                                                   if (_IsAllReceiveMode) event_rewards::ShowGathered();
                                                                   EndAllReceive();
                                                                 }});
}

void EventTimeRewardUI::EndAllReceive() {
  // Also reached when a single claim is refused or fails. The flag is already false then, and only
  // the progress display is taken away.
  _IsAllReceiveMode = false;
  BattleSceneController::ShowSimpleProgress(false);
}

void EventTimeRewardUI::OnClick_AllGetBtn() {
  BattleSceneController::ShowSimpleProgress(true);
  // Set before the first request, since its answer reads the flag to decide whether to gather the
  // reward and go on.
  _IsAllReceiveMode = true;
  AllGetReward();
}

void EventTimeRewardUI::AllGetReward() {
  Ref<EventTimeRewardSlot> due;
  for (const Ref<EventTimeRewardSlot>& slot : Slots()) {
    // One reward is claimed at a time, the first ready one in the list's order. Asking for the row
    // here lets the code below use it without another check.
    if (slot->Row() && slot->CheckState(_userConnectionTime, _onlineRewardCurCount) == State::REWARD) {
      due = slot;
      break;
    }
  }
  if (!due) {
    EndAllReceive();
    event_rewards::ShowGathered();
    return;
  }
  const std::vector<std::string>& rewards = due->Row()->BaseRewardList;
  const bool slotsFull = QuestHelper::IsQuestRewardItemSlotFull(&rewards);
  // Weight is looked at only when the slots have room, so the notice names one cause, and full
  // slots come first.
  const bool weightFull = !slotsFull && QuestHelper::IsQuestRewardItemWeightFull(&rewards);
  if (slotsFull || weightFull) {
    EndAllReceive();
    event_rewards::ShowGathered();
    PopupController::Instance()->OpenNoticeWindow(ToLocales(slotsFull ? "SystemMsg_InventoryMail" : "Weight_Full"));
    return;
  }
  // The boost limit ends the run as the other stops do.
  if (!event_rewards::IsWithinBoostCap(rewards)) {
    ShowMessage("SystemMsg_Booster_01");
    EndAllReceive();
    event_rewards::ShowGathered();
    return;
  }
  ReqEventTimeRewardItemGet(static_cast<int32_t>(due->Row()->Order));
}

void EventTimeRewardUI::Open(Checked<const TBL::FLM_Event::EventControl> event) {
  // Stored before the base class opens the window, because OnOpened fills the header from it.
  _SelectEventControlTable = event;
  WindowBase::Open();
}

void EventTimeRewardUI::OnOpened() {
  event_windows::ShowEvent(_SelectEventControlTable, *_EventTitle, *_EventTime, _EventImg);
  // A claim still pending from an earlier run then shows its own reward and asks for no further
  // one.
  _IsAllReceiveMode = false;
  _HelpObj->SetActive(false);
  BattleSceneController::ShowSimpleProgress(true);
  EventRewardManager::Instance()->ReqEventTimeRewardInfo();
}

void EventTimeRewardUI::OnClick_HelpBtn() {
  event_windows::ShowHelp(_SelectEventControlTable, *_HelpTitle, *_HelpDesc, *_HelpObj);
}

void EventTimeRewardUI::OnClick_BackBtn() { event_windows::BackToEvents(*this); }

}  // namespace farland
