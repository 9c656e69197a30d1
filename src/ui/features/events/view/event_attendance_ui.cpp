/*
 * Shows the days of an event attendance and turns clicks into claims. EventRewardManager holds the
 * records: its announcements make EventAttendanceUI build or refresh its day views, and each view
 * copies its day's record and derives its buttons, marks and glow from it. A click on a day goes
 * through Claim, which tests the rewards before the window's ReqGetReward sends the request. The
 * all-claim sends one day at a time, and each reply starts the search for the next day, so
 * _IsAllReceiveMode and _ClaimInFlight must be kept in step with the replies.
 */
#include "ui/features/events/view/event_attendance_ui.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "foundation/facts.h"
#include "net/dispatch/refusal.h"
#include "rules/object_chores.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/state/reward_checks.h"
#include "ui/features/events/view/event_ui.h"
#include "ui/features/events/view/event_window_parts.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

using event_rewards::Check;

constexpr const char* kPremiumEffect = "effect_ui_event_box_00";
// The pulse is made for a slot; around the crown it is drawn at half its size, so that it stays inside the day.
constexpr float kPremiumEffectHolderScale = 0.5f;

bool IsPremium() { return EventRewardManager::Instance()->IsEventAttendancePremium.Get(); }

// The rewards of one list; an entry whose item is unknown is passed over.
std::vector<ReceiveItemInfo> RewardsIn(const std::vector<std::string>& entries) {
  std::vector<ReceiveItemInfo> rewards;
  for (const std::string& entry : entries) {
    // An entry that does not parse, or that names item 0, is dropped as well, so the result can be
    // shorter than the table's list.
    const auto reward = ParseItemEntry(entry);
    if (!reward || reward->Index == 0 || !TableManager::GetItem(reward->Index)) continue;
    rewards.push_back(
        {.ItemIndex = static_cast<int32_t>(reward->Index), .ItemLevel = reward->Level, .ItemCount = reward->Count});
  }
  return rewards;
}

}  // namespace

FARLAND_COMPONENT(EventAttendanceView);
FARLAND_COMPONENT(EventAttendanceUI);

// A day ---------------------------------------------------------------------------------------------------------

void EventAttendanceView::SettingView(Checked<const TBL::FLM_Event::EventAttendance> row, int day) {
  // The optional holds the view's own copy of the record, so it has to be fetched again on each
  // call, even when the row is the same.
  _EventAttendanceInfo = EventRewardManager::Instance()->EventAttendanceDay(static_cast<size_t>(day));
  // The exchange stores the new row and yields the old one, so the texts and reward lists are laid
  // out only when the row differs. A plain refresh skips to the buttons and slots.
  if (std::exchange(_EventAttendanceTable, row) != row) {
    _PremiumBaseEffect->SetLocalScale(Vec3(kPremiumEffectHolderScale));
    _CountText->SetText(ToLocales("Event_UI_002", row->AttendanceCount));
    event_windows::ShowRewards(_NormalSlots, RewardsIn(row->BaseRewardList));
    event_windows::ShowRewards(_PremiumSlots, RewardsIn(row->PremiumRewardList));
  }
  // This order matters: UpdateGetBtns sets the two taken flags that ShowSlots reads. The other way
  // round, the slots would show the state before this refresh.
  UpdateGetBtns();
  ShowSlots();
}

// Premium rewards stay grey, and without their glow, until the premium is bought.
void EventAttendanceView::ShowSlots() {
  event_windows::ShowRewardSlots(_NormalSlots, _isGetNormalReward, !_isGetNormalReward);
  // Greyed and glowing are opposites here: with the premium bought and its reward not yet taken,
  // the slots are not greyed and the glow is on; either a taken reward or a missing premium
  // reverses both.
  const bool premiumGreyed = _isGetPremiumReward || !IsPremium();
  event_windows::ShowRewardSlots(_PremiumSlots, premiumGreyed, !premiumGreyed);
  OnPremiumEffect(!premiumGreyed);
}

void EventAttendanceView::OnPremiumEffect(bool value) {
  // The holder is switched before the test of ActiveInHierarchy below, which would otherwise fail
  // on a holder that is still off. If a parent is hidden no effect is made, and a later call with
  // true tries again.
  _PremiumBaseEffect->SetActive(value);
  if (!value) {
    // The exchange empties the field before the release runs, so no reference to the released glow
    // is left and the next call with true makes a new one. OnDisable comes this way too.
    if (_PremiumEffectInst) VessaAddressableManager::ReleaseInstance(std::exchange(_PremiumEffectInst, nullptr), true);
    return;
  }
  if (_PremiumEffectInst || !_PremiumBaseEffect->ActiveInHierarchy()) return;
  Helpers::CreateEffect(kPremiumEffect, *_PremiumBaseEffect, _PremiumEffectInst, {0, 0, 0.01f}, Vec3(1),
                        [this](Ref<SceneObject> effect) {
                          // A null effect leaves the field empty, so a later call can try again.
                          if (effect) _PremiumEffectInst = effect;
                        });
}

void EventAttendanceView::RestartTween() {
  for (const Ref<TweenAnimation>& tween : _Tweens) {
    tween->Rewind();
    tween->Restart();
  }
}

// Once both rewards are taken the day shows as finished for good.
void EventAttendanceView::UpdateGetBtns() {
  const bool premium = IsPremium();
  const attendance::EventAttendanceDayOffer offer = attendance::OfferOf(_EventAttendanceInfo, premium);
  _PremiumLockObj->SetActive(!premium);
  // A day without a record counts as not taken for both rewards.
  _isGetNormalReward = _EventAttendanceInfo && _EventAttendanceInfo->NormalRewardGet;
  _isGetPremiumReward = _EventAttendanceInfo && _EventAttendanceInfo->PremiumRewardGet;
  if (_isGetNormalReward && _isGetPremiumReward) _GenEndObj->SetActive(true);
  _GetBtn->SetInteractable(offer.Claimable);
  _GetNormalRewardBtn->SetActive(offer.NormalOpen);
  _NormalCompleteObj->SetActive(offer.NormalTaken);
  _GetPremiumRewardBtn->SetActive(offer.PremiumOpen);
  _PremiumCompleteObj->SetActive(offer.PremiumTaken);
}

// Answers from the widgets themselves, so it is only as fresh as the last UpdateGetBtns.
bool EventAttendanceView::IsGetReward() const { return !_GenEndObj->ActiveSelf() && _GetBtn->Interactable(); }

// Without the premium this is the normal list, whether taken or not, so callers must test for an
// open reward first. With the premium and the normal reward still open, two normal and one premium
// reward give a list of three, normal ones first.
std::vector<ReceiveItemInfo> EventAttendanceView::DayRewards() const {
  if (!IsPremium()) return _NormalSlots.Items();
  if (_isGetNormalReward) return _PremiumSlots.Items();
  std::vector<ReceiveItemInfo> rewards = _NormalSlots.Items();
  const std::vector<ReceiveItemInfo> premium = _PremiumSlots.Items();
  rewards.insert(rewards.end(), premium.begin(), premium.end());
  return rewards;
}

// The type tells the store which part of the day is claimed: 1 the normal reward, 2 the premium
// one, 3 the whole day. The list passed in serves only the checks; the request itself carries the
// day's AttendanceTime and the type. A day without a record sends nothing.
void EventAttendanceView::Claim(const std::vector<ReceiveItemInfo>& rewards, int8_t type) {
  if (!_EventAttendanceInfo) return;
  // An empty text means that the checks passed; otherwise the text is the message to show, and no
  // request goes out.
  if (const std::string_view failed =
          event_rewards::FailedCheck(rewards, {Check::Booster, Check::Weight, Check::Slots});
      !failed.empty()) {
    ShowMessage(failed);
    return;
  }
  if (const auto window = EventAttendanceUI::Instance())
    window->ReqGetReward(_EventAttendanceInfo->AttendanceTime, type);
}

void EventAttendanceView::OnClick_GetBtn() { Claim(DayRewards(), 3); }

void EventAttendanceView::OnClick_GetNormalRewardBtn() { Claim(_NormalSlots.Items(), 1); }

void EventAttendanceView::OnClick_GetPremiumRewardBtn() {
  if (IsPremium()) Claim(_PremiumSlots.Items(), 2);
}

// The window -------------------------------------------------------------------------------------------------------

void EventAttendanceUI::ConfigureExtraObservers() {
  // A change redraws the views that exist, while a newly arrived list may have to build them
  // first. MakeEventList handles both cases.
  EventRewardManager::Instance()->EventAttendanceChanged().Subscribe(this, [this] { UpdateEventList(); });
  EventRewardManager::Instance()->EventAttendanceListed().Subscribe(this, [this] { MakeEventList(); });
  EventRewardManager::Instance()->IsEventAttendancePremium.Subscribe(this, [this](bool premium) {
    _PremiumBtn->SetInteractable(!premium);
    _PremiumBtnEffect->SetActive(!premium);
  });
  EventRewardManager::Instance()->EventAttendanceRewardWaits().Subscribe(
      this, [this](bool waits) { _AllGetBtn->SetInteractable(waits); });
}

void EventAttendanceUI::Open(Checked<const TBL::FLM_Event::EventControl> event) {
  // Stored before the window opens, because OnOpened draws the header from it.
  _SelectEventControlTable = event;
  WindowBase::Open();
}

void EventAttendanceUI::OnOpened() {
  // A window opened again while a claim is still under way keeps its mode, so that the reply
  // carries on the all-claim instead of being treated as a single one.
  if (!_ClaimInFlight) _IsAllReceiveMode = false;
  event_windows::ShowEvent(_SelectEventControlTable, *_EventTitle, *_EventTime, _EventImg);
  _HelpObj->SetActive(false);
  MakeEventList();
  // The row of the newest recorded day comes into view; two days or fewer leave the grid at its top.
  const auto records = static_cast<int>(EventRewardManager::Instance()->EventAttendanceInfoList().size());
  Helpers::MoveScrolView_Vertical(_EventViewList.View().Get<ScrollView>()->Content(), records, 1);
}

void EventAttendanceUI::MakeEventList() {
  if (!_EventViewList.Empty()) {
    UpdateEventList();
    return;
  }
  // With no event the list stays empty, so the next call tries to build it again.
  if (!EventRewardManager::Instance()->EventAttendanceEvent()) return;
  _EventViewList.Show(EventRewardManager::Instance()->EventAttendanceDays());
  CheckAllGetReward();
}

void EventAttendanceUI::UpdateEventList() {
  _EventViewList.Refresh();
  CheckAllGetReward();
}

void EventAttendanceUI::CheckAllGetReward() {
  _AllGetBtn->SetInteractable(EventRewardManager::Instance()->EventAttendanceRewardWaits().Get());
  CheckToday();
}

// With no day recorded the first is today; otherwise the newest recorded one.
void EventAttendanceUI::CheckToday() {
  const size_t records = EventRewardManager::Instance()->EventAttendanceInfoList().size();
  for (int day = 0; day < _EventViewList.Count(); ++day) {
    // With three records the view at index 2 is today; with more records than views, none is
    // marked.
    _EventViewList.RowAt(day)->OnToday(records == 0 ? day == 0 : records == static_cast<size_t>(day) + 1);
  }
}

void EventAttendanceUI::ReqGetReward(int32_t attendanceTime, int8_t type) {
  // Set before the request is handed over: each of the handlers clears it, and setting it
  // afterwards could overwrite a reply that had already come.
  _ClaimInFlight = true;
  EventRewardManager::Instance()->ReqGetRewardEventAttendance(
      attendanceTime, type, this,
      {.shown = [this](const std::vector<ReceiveItemInfo>& received) { OnReceived(received); },
       .refused =
           [this](ErrorCode code) {
             _ClaimInFlight = false;
             // An all-claim may have gathered rewards from earlier days, and these are shown
             // before the refusal. The mode must be tested before EndAllReceive resets it.
             if (_IsAllReceiveMode) event_rewards::ShowGathered();
             ShowRefusal(code);
             EndAllReceive();
           },
       .failed =
           [this] {
             _ClaimInFlight = false;
             EndAllReceive();
           }});
}

void EventAttendanceUI::OnReceived(const std::vector<ReceiveItemInfo>& received) {
  // Cleared first, because AllGetRewardItem below may send the next claim and set it again;
  // clearing it last would hide that new claim.
  _ClaimInFlight = false;
  event_rewards::ShowOrGather(received, _IsAllReceiveMode);
  if (_IsAllReceiveMode) AllGetRewardItem();
}

void EventAttendanceUI::EndAllReceive() {
  _IsAllReceiveMode = false;
  BattleSceneController::ShowSimpleProgress(false);
}

void EventAttendanceUI::OnClick_AllGetBtn() {
  // A second run during a claim would put two requests under way, each reply looking for a next
  // day.
  if (_ClaimInFlight) return;
  // Progress goes up before the search, since AllGetRewardItem may find nothing and take it down
  // within the same call.
  BattleSceneController::ShowSimpleProgress(true);
  _IsAllReceiveMode = true;
  AllGetRewardItem();
}

// Sends at most one claim per call and returns; OnReceived calls it again. The search starts from
// the first day each time, so it relies on a claimed day already reading as taken when its reply
// is handled.
void EventAttendanceUI::AllGetRewardItem() {
  if (!_IsAllReceiveMode) return;
  for (int day = 0; day < _EventViewList.Count(); ++day) {
    const EventAttendanceView& view = *_EventViewList.RowAt(day);
    if (!view.IsGetReward()) continue;
    // Passes over a day with nothing left for this player. With the premium, a day whose normal
    // reward alone is taken still goes on, and DayRewards then gives just the premium list.
    if (IsPremium() ? view.IsGetNormalReward() && view.IsGetPremiumReward() : view.IsGetNormalReward()) continue;
    const std::vector<ReceiveItemInfo> rewards = view.DayRewards();
    if (const std::string_view failed =
            event_rewards::FailedCheck(rewards, {Check::Booster, Check::Weight, Check::Slots});
        !failed.empty()) {
      // A failed check ends the whole run, not just this day; what earlier days brought is shown
      // before the message.
      EndAllReceive();
      event_rewards::ShowGathered();
      ShowMessage(failed);
      return;
    }
    if (!view.Record()) continue;
    ReqGetReward(view.Record()->AttendanceTime, 3);
    return;
  }
  EndAllReceive();
  event_rewards::ShowGathered();
}

// The premium button itself follows the store's premium flag.
void EventAttendanceUI::OnClick_PremiumBtn() {
  const auto selected = _SelectEventControlTable;
  if (IsPremium() || !selected) return;
  const auto price = TableManager::GetItem(selected->PremiumIndex);
  const auto items = ItemManager::Instance();
  // Without an item manager the player counts as owning none.
  const int64_t owned = items ? items->GetItemCountByIndex(static_cast<int32_t>(selected->PremiumIndex)) : 0;
  const auto bought = [this](const std::vector<ReceiveItemInfo>&) {
    if (const auto events = EventUI::Instance()) events->CheckPremiumEvent();
    UpdateTweens();
  };
  // The event's index is copied into the handler, so the purchase goes to the event selected at
  // the click, even if the selection changes while the question is open. Any answer but yes does
  // nothing.
  const auto buy = [this, bought, eventIndex = static_cast<int32_t>(selected->Index)](bool yes) {
    if (yes)
      EventRewardManager::Instance()->ReqPremiumAttendance(eventIndex, this, {.shown = bought, .refused = ShowRefusal});
  };
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("EventPremiumBtnDes_01"), price ? price->IconImgName : "",
                                                    selected->PremiumCost, owned, buy);
}

void EventAttendanceUI::UpdateTweens() {
  for (int day = 0; day < _EventViewList.Count(); ++day) _EventViewList.RowAt(day)->RestartTween();
}

void EventAttendanceUI::OnClick_HelpBtn() {
  event_windows::ShowHelp(_SelectEventControlTable, *_HelpTitle, *_HelpDesc, *_HelpObj);
}

}  // namespace farland
