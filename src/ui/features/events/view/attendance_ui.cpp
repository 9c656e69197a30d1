/*
 * Runs the daily attendance board, from its opening to its closing animation. CheckAttendance is
 * reached at the message start once the tutorial is cleared, or from a started quest; it waits for
 * the character to load and opens the window. Opening resets what the last closing animation
 * changed and starts the automatic claim. A granted claim plays an effect on today's row and marks
 * it claimed, after which a tap closes the board. EventRewardManager holds the attendance state
 * that the window and its rows read.
 */
#include "ui/features/events/view/attendance_ui.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/battle.h"
#include "field/first_entry_steps.h"
#include "foundation/facts.h"
#include "net/dispatch/refusal.h"
#include "rules/object_chores.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

constexpr const char* kClaimEffect = "effect_ui_attendance_00";

bool IsCharacterLoaded() { return UserInfo::Instance()->IsCharacterLoadDone; }

bool IsAttended() { return EventRewardManager::Instance()->IsAttendance.Get(); }

}  // namespace

FARLAND_COMPONENT(AttendanceListView);
FARLAND_COMPONENT(AttendanceUI);

// A day ---------------------------------------------------------------------------------------------------------

void AttendanceListView::SettingView(Checked<const TBL::FLM_Event::Attendance> attendance, int day) {
  // The reset comes before the early return, so a row used again for a day without a reward shows
  // neither the claimed mark nor today's.
  InitView();
  if (!attendance) return;
  const EventRewardManager& rewards = *EventRewardManager::Instance();
  OnComplete(rewards.IsDayClaimed(day));
  OnToday(day == rewards.TodayOfCycle());
  _RewardItems.clear();
  _AttendanceTable = attendance;
  // Days count from 0 in the code and from 1 on screen: day 0 is written as 1.
  _NumberText->SetText(ToLocales("Attendance_Day", day + 1));
  if (attendance->RewardItem.empty()) return;
  const auto reward = ParseItemEntry(attendance->RewardItem.front());
  if (!reward || reward->Index < 1) return;
  const auto index = static_cast<int32_t>(reward->Index);
  // An item missing from the table is not drawn in the slot, but it still goes into the reward
  // list below.
  if (TableManager::GetItem(index)) _RewardItemSlot->Show(index, reward->Level, reward->Count);
  _RewardItems.push_back({0, index, reward->Level, reward->Count});
}

void AttendanceListView::InitView() {
  OnComplete(false);
  _TodayObj->SetActive(false);
}

// A day that is no longer claimed, after a new cycle, gets its button and its colour back.
void AttendanceListView::OnComplete(bool value) {
  _CompleteImage->SetActive(value);
  _GetRewardBtn->SetActive(!value);
  _RewardItemSlot->OnDisableSlot(value);
}

void AttendanceListView::OnToday(bool value) {
  _TodayObj->SetActive(value);
  if (value) _TodayEffectFrame->SetActive(true);
}

bool AttendanceListView::IsComplete() const { return _CompleteImage->ActiveSelf(); }
bool AttendanceListView::IsToday() const { return _TodayObj->ActiveSelf(); }

void AttendanceListView::OnTodayCheck() { StartRoutine(OnTodayEffect()); }

// The day is marked claimed whether or not its effect could be made.
Routine AttendanceListView::OnTodayEffect() {
  // The claimed mark comes about one second after the claim is granted: half a second before the
  // effect starts and half a second while it plays.
  co_await Seconds(0.5);
  _TodayCheckEffectParent->SetActive(true);
  Helpers::CreateEffect(kClaimEffect, *_TodayCheckEffectParent, _TodayCheckEffect, Vec3(0), Vec3(1),
                        [this](Ref<SceneObject> effect) {
                          // The effect is handed over through this callback, and the reference is
                          // kept so that OffTodayEffect can release it.
                          if (effect) _TodayCheckEffect = effect;
                        });
  co_await Seconds(0.5);
  OffTodayEffect();
}

void AttendanceListView::OffTodayEffect() {
  _TodayCheckEffectParent->SetActive(false);
  // The exchange empties the reference as it hands the effect over, so a later call cannot release
  // the same instance again.
  if (_TodayCheckEffect) VessaAddressableManager::ReleaseInstance(std::exchange(_TodayCheckEffect, nullptr), true);
  OnComplete(true);
}

void AttendanceListView::OnClick_Btn_GetReward() {
  // The row does not pass on its day: whichever day's button is tapped, the window claims today's
  // reward or, if that is done, closes.
  if (const auto window = AttendanceUI::Instance()) window->OnClick_GetRewardBtn();
}

// The window -------------------------------------------------------------------------------------------------------

void AttendanceUI::ConfigureExtraObservers() {
  EventRewardManager::Instance()->IsAttendance.Subscribe(this, [this] { ShowDesc(); });
  // A quest can start long after OnMessageStart has run, so this is how attendance opens for a
  // character who had not cleared the tutorial by then.
  Hear<QuestStarted>(this, [this](const QuestStarted& started) { CheckAttendanceAfter(started.questIndex); });
}

void AttendanceUI::OnMessageStart() {
  MakeAttendanceList();
  if (QuestManager::Instance() && QuestManager::Instance()->IsTutorialClear()) CheckAttendance();
}

void AttendanceUI::ShowDesc() { _Desc->SetText(ToLocales(IsAttended() ? "Common_75" : "Event_UI_016")); }

void AttendanceUI::MakeAttendanceList() {
  _Title->SetText(ToLocales("Event_UI_017"));
  ShowDesc();
  _AttendanceViewList.Show(EventRewardManager::Instance()->CycleDays());
}

void AttendanceUI::CheckAttendance() {
  ShowDesc();
  // While one routine is waiting for the character to load, _IsWaitAttend keeps further calls from
  // starting a second one that would open the window again.
  if (IsAttended() || _IsWaitAttend) return;
  _IsWaitAttend = true;
  StartRoutine(OpenAttendanceUI());
}

Routine AttendanceUI::OpenAttendanceUI() {
  co_await Until([] { return IsCharacterLoaded(); });
  Open();
  _IsWaitAttend = false;
}

// The closing animation moves and shrinks the board; each opening puts it back.
void AttendanceUI::OnOpened() {
  ShowDesc();
  _IsCanNotReward = false;
  _IsClosing = false;
  _TitleObj->SetLocalPosition({0, 0, 0});
  _TouchScreenObj->SetLocalPosition({0, 0, 0});
  _MenuBg->SetLocalScale({1, 1, 1});
  _CanvasObj->SetAlpha(1);
  _HelpObj->SetActive(false);
  // Restarting through the handle replaces a claim routine left waiting from an earlier opening,
  // so two of them do not run side by side.
  RestartRoutine(_AutoGet, AutoGetAttend());
}

void AttendanceUI::OnClosed() {
  _HelpObj->SetActive(false);
  EventRewardManager::Instance()->AttendanceClosed();
}

Routine AttendanceUI::AutoGetAttend() {
  co_await Until([] { return IsCharacterLoaded(); });
  // Attendance is tested after the wait, by when the loaded state is known; without the test, an
  // attended day would take the closing branch of OnClick_GetRewardBtn.
  if (!IsAttended()) OnClick_GetRewardBtn();
}

void AttendanceUI::OnClick_GetRewardBtn() {
  // One handler serves both taps: it claims while today is open and closes once today is attended.
  // _IsClosing keeps a second tap from starting the animation again from positions that have
  // already moved.
  if (_IsCanNotReward || IsAttended()) {
    if (!_IsClosing) StartRoutine(CloseTweenAction());
    return;
  }
  ReqGetAttendanceReward();
}

void AttendanceUI::ReqGetAttendanceReward() {
  // A tap before the character has loaded sends nothing; AutoGetAttend makes the claim once
  // loading is done.
  if (!IsCharacterLoaded()) return;
  EventRewardManager::Instance()->ReqGetAttendanceReward(this, {.shown =
                                                                    [this](const std::vector<ReceiveItemInfo>&) {
                                                                      // The text is set directly, so it does not depend on
                                                                      // IsAttendance having changed by the time this
                                                                      // callback runs.
                                                                      _Desc->SetText(ToLocales("Common_75"));
                                                                      ChangeTodayReward();
                                                                    },
                                                                .refused =
                                                                    [this](ErrorCode code) {
                                                                      ShowRefusal(code);
                                                                      Close();
                                                                    },
                                                                .failed = [this] { Close(); }});
}

void AttendanceUI::ChangeTodayReward() {
  // The count includes today's claim by now, while rows count from 0: after the third attendance
  // the count is 3 and today's row is 2. This must therefore run only after the store has taken in
  // the answer.
  if (const Ref<AttendanceListView> today =
          _AttendanceViewList.RowAt(EventRewardManager::Instance()->AttendanceCurCount.Get() - 1)) {
    today->OnTodayCheck();
  }
}

Routine AttendanceUI::CloseTweenAction() {
  _IsClosing = true;
  // Title and touch hint move by 100 from where they stand, which relies on OnOpened having put
  // them back at 0. The fade takes 0.2 seconds, matching the wait below, so the board is
  // transparent when Close runs.
  MoveLocalYTo(*_TitleObj, _TitleObj->LocalPosition().y + 100, 0.1f);
  MoveLocalYTo(*_TouchScreenObj, _TouchScreenObj->LocalPosition().y - 100, 0.1f);
  ScaleTo(*_MenuBg, {0.01f, 1, 1}, 0.15f).SetDelay(0.1f).SetEase(Ease::OutQuad);
  _CanvasObj->FadeTo(0, 0.2f);
  co_await Seconds(0.2);
  Close();
  _IsClosing = false;
}

void AttendanceUI::OnClick_HelpBtn() {
  _HelpTitle->SetText(ToLocales("Event_UI_017"));
  _HelpDesc->SetText(ToLocales("Attendance_ToolTip"));
  _HelpObj->SetActive(true);
}

// The quest that opens attendance for the character's class; and the promotion while the tutorial lasts.
void AttendanceUI::CheckAttendanceAfter(int32_t startedQuest) {
  if (QuestManager::Instance()->IsAttendQuestClear(startedQuest)) CheckAttendance();
  if (!UserInfo::Instance()->IsEndTutorial) CheckPromotionWebView();
}

void AttendanceUI::CheckPromotionWebView() {
  // A newcomer at level 39 does not get the page and one at level 40 does; for anyone else the
  // level does not matter.
  if (!Battle::IsNewBie() || CharacterInfo::CurrentLevel() > 39) Battle::CheckPromotionView();
}

// The fetch's last step, once the character's data is complete.
FARLAND_FIRST_ENTRY_STEP(PromotionWebView, 130, FirstEntryWait::ThenGoOn, battle) {
  AttendanceUI::CheckPromotionWebView();
}

}  // namespace farland
