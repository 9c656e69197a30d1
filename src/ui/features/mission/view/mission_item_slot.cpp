/*
 * Draws one mission as a row whose buttons follow its state, and turns taps on them into mission
 * commands. SettingView keeps the record and passes it to SettingSlotInfo, which sets state, texts
 * and rewards. Starting and cancelling first ask the player; the commands leave the row as it is,
 * so its look changes when a record is drawn again. For a replaced mission, ShowRefreshEffect
 * draws the old record, and the RefreshEffect routine fades the row and brings in the current one,
 * with four of its buttons locked meanwhile.
 */
#include "ui/features/mission/view/mission_item_slot.h"

#include "engine/scene/layout_registry.h"

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/progress_bar.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "support/text_format.h"
#include "ui/features/mission/state/mission_commands.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_facts.h"
#include "ui/features/mission/view/mission_views.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr Color kTitle{150 / 255.F, 150 / 255.F, 170 / 255.F, 1}, kDimTitle{76 / 255.F, 76 / 255.F, 76 / 255.F, 1},
    kDimText{102 / 255.F, 102 / 255.F, 102 / 255.F, 1}, kPlain{1, 1, 1, 1};

// The answer may come long after the tap, so callers capture the quest index by value and not the
// row, which can show another mission by then. A no does nothing, and without a popup controller
// the question is dropped.
void Ask(const std::string& key, std::function<void()> yes) {
  if (const auto popups = PopupController::Instance()) {
    popups->OnYesOrNotWindow(true, TableManager::GetLocaleMessage(key), [yes = std::move(yes)](bool answer) {
      if (answer) yes();
    });
  }
}

}  // namespace

FARLAND_COMPONENT(MissionItemSlot);

// The record is kept even if its quest has no table row, in which case the row goes on showing
// what it did.
void MissionItemSlot::SettingView(Shared<QuestInfo> info) {
  _QuestInfo = std::move(info);
  const auto quest = TableManager::GetQuest(_QuestInfo->QuestIndex);
  if (quest) SettingSlotInfo(*quest, *_QuestInfo);
}

void MissionItemSlot::Select(bool value) { _SelectObj->SetActive(value); }

void MissionItemSlot::OnClick_BG() { Publish(MissionRowTapped{this}); }

// Takes the record as a parameter rather than reading _QuestInfo, because ShowRefreshEffect uses
// it to draw a record that is not the row's own.
void MissionItemSlot::SettingSlotInfo(const TBL::FLM_Quest::Quest& quest, const QuestInfo& info) {
  _MissionTitle->SetText(TableManager::GetLocaleMessage(quest.QuestName));
  SetState(quest, info);
  SettingDetailMissionText(quest, info);
  MakeRewardList(quest);
}

void MissionItemSlot::SetState(const TBL::FLM_Quest::Quest& quest, const QuestInfo& info) {
  _StateBtn->SetInteractable(true);
  if (!MissionHelper::IsMissionType(quest.QuestType)) return;
  const int32_t state = info.CompletedType;
  // The state serves as an index into kCaptions below; without this range check, an unknown state
  // would read outside the array. Such a state leaves the buttons as they were.
  if (state < QuestInfo::kOffered || state > QuestInfo::kRewarded) return;
  _Order = MissionHelper::Order(state);
  // The captions stand in the order of the state values, from offered to rewarded, and have to
  // move with them.
  static constexpr const char* kCaptions[] = {"QuestMission_UI_003", "Common_33", "Common_Accept",
                                              "QuestMission_UI_006"};
  _StateBtn->SetText(TableManager::GetLocaleMessage(kCaptions[state]));
  _StateBtn->SetActive(state == QuestInfo::kOffered);
  _ReceiveBtn->SetActive(state == QuestInfo::kSucceeded);
  _CompleteBtn->SetActive(state == QuestInfo::kRewarded);
  _CompleteBG->SetActive(state == QuestInfo::kRewarded);
  _CancelBtn->SetActive(state == QuestInfo::kRunning);
  _MoveBtn->SetActive(state == QuestInfo::kRunning && quest.TeleportType == TBL::TeleportType_Move);
  ChangeBackGroundColor(state == QuestInfo::kRewarded);
  if (state != QuestInfo::kSucceeded) return;
  // Goes out at each drawing of a succeeded mission, repeated drawings included, so a listener has
  // to accept the same mission more than once.
  Publish(MissionRewardWaits{quest.QuestType, info.QuestIndex});
}

void MissionItemSlot::ChangeBackGroundColor(bool dimmed) {
  _DimBG->SetActive(dimmed);
  _MissionTitle->SetColor(dimmed ? kDimTitle : kTitle);
  _MissionDetailList->SetColor(dimmed ? kDimText : kPlain);
  _MissionCountText->SetColor(dimmed ? kDimText : kPlain);
}

// A goal of 0 shows no progress: the rows of percentages and of counts alike.
void MissionItemSlot::SettingDetailMissionText(const TBL::FLM_Quest::Quest& quest, const QuestInfo& info) {
  const int64_t progress = info.ProgresValue;
  const std::string description = TableManager::GetLocaleMessage(quest.QuestDes);
  // Missions counted in percent show their description as written; the others have the progress
  // put into it.
  _MissionDetailList->SetText(quest.IsPer ? description : FormatText(description, progress));
  _MissionCountText->SetText(MissionHelper::CountText(quest.IsPer, progress, quest.ChallengeValue));
  // A progress of 3 towards a goal of 10 reads "3/10", and the bar gets the same two numbers.
  _ProgressText->SetText(FormatText("{0}/{1}", progress, quest.ChallengeValue));
  _TotalMissionProgressBar->SetValue(static_cast<double>(progress), quest.ChallengeValue);
}

void MissionItemSlot::MakeRewardList(const TBL::FLM_Quest::Quest& quest) {
  _Rewards.Show(QuestHelper::RewardsFromLast(quest));
}

// The move button is not among these, so travelling stays possible during a lock.
void MissionItemSlot::LockButtons(bool locked) {
  for (Button* button : {&*_CancelBtn, &*_StateBtn, &*_CompleteBtn, &*_ReceiveBtn}) button->SetInteractable(!locked);
}

// Locks at once and unlocks after the delay. A further call restarts the wait through _Lock, so
// the unlocking counts from the latest call.
void MissionItemSlot::EnableBtns(float delayTime) {
  LockButtons(true);
  // The lambda captures nothing and gets the row and the delay as arguments: arguments are copied
  // into the coroutine's frame, while captures would be gone with the temporary lambda at the end
  // of this statement, before the wait is over.
  RestartRoutine(_Lock, [](MissionItemSlot* self, float delay) -> Routine {
    co_await Seconds(delay);
    self->LockButtons(false);
  }(this, delayTime));
}

// The row goes back to the replaced record first, so that the player sees the old mission fade
// before the new one appears.
void MissionItemSlot::ShowRefreshEffect(float effectDelayTime, Shared<QuestInfo> replaced) {
  if (const auto quest = TableManager::GetQuest(replaced->QuestIndex)) SettingSlotInfo(*quest, *replaced);
  _isEffect = true;
  RestartRoutine(_Effect, RefreshEffect(effectDelayTime, std::move(replaced)));
}

// With a delay of 0.5 the fade starts at 0.5 seconds, the current record is drawn at 1.1 and the
// buttons unlock at 1.5.
Routine MissionItemSlot::RefreshEffect(float delay, Shared<QuestInfo> replaced) {
  LockButtons(true);
  ReleaseRefreshEffect();
  co_await Seconds(delay);
  CanvasGroup& group = Object().GetOrAdd<CanvasGroup>();
  // Read after the wait, because TrunOffRefreshEffect may have cleared it in between. That skips
  // the glow and the fade alone; the redrawing and the unlocking below still happen.
  if (_isEffect) {
    MakeRefreshEffect();
    _Fade = group.FadeTo(0.3F, 0.3F);
  } else {
    ReleaseRefreshEffect();
  }
  co_await Seconds(0.6);
  group.SetAlpha(1);
  // _QuestInfo is read at this point and not at the start, so a record set during the wait is the
  // one drawn.
  if (_QuestInfo) {
    if (const auto quest = TableManager::GetQuest(_QuestInfo->QuestIndex)) SettingSlotInfo(*quest, *_QuestInfo);
  }
  co_await Seconds(0.4);
  LockButtons(false);
  _isEffect = true;
}

// An effect that is already there is kept, so repeated calls do not start it anew.
void MissionItemSlot::MakeRefreshEffect() {
  if (!_RefreshEffectInst.Instance()) _RefreshEffectInst.Show("effect_ui_mission_gradient_00", Object());
}

void MissionItemSlot::ReleaseRefreshEffect() { _RefreshEffectInst.Clear(); }

// Ends the look of the effect but not the routine in _Effect, which still has to draw the current
// record and unlock the buttons.
void MissionItemSlot::TrunOffRefreshEffect() {
  _isEffect = false;
  ReleaseRefreshEffect();
  // A fade still under way would dim the row again after it is set back to full opacity.
  _Fade.Kill();
  // Get and not GetOrAdd: a row without a CanvasGroup has not been faded and needs no resetting.
  if (const auto group = Object().Get<CanvasGroup>()) group->SetAlpha(1);
}

// A repeat mission has to pass EnableProgressRepeatMission before the player is asked, so no
// question appears for one that cannot start.
void MissionItemSlot::OnClick_StateBtn() {
  const auto quest = _QuestInfo ? TableManager::GetQuest(_QuestInfo->QuestIndex) : nullptr;
  if (!quest) return;
  if (MissionHelper::IsRepeatMissionType(quest->QuestType) && !mission::EnableProgressRepeatMission()) return;
  Ask("QuestMission_UI_004", [index = _QuestInfo->QuestIndex] { mission::ReqRun(index); });
}

// Repeat missions have a reward command of their own, so the type decides which request goes out.
void MissionItemSlot::OnClick_ReceiveBtn() {
  const auto quest = _QuestInfo ? TableManager::GetQuest(_QuestInfo->QuestIndex) : nullptr;
  if (!quest) return;
  if (MissionHelper::IsRepeatMissionType(quest->QuestType))
    return mission::ReqRepeatRewardMission(static_cast<int32_t>(quest->Index));
  mission::ReqRewardMission(static_cast<int32_t>(quest->Index));
}

// Needs the record alone, so a mission without a table row can still be given up.
void MissionItemSlot::OnClick_CancelBtn() {
  if (!_QuestInfo) return;
  Ask("QuestMission_UI_024", [index = _QuestInfo->QuestIndex] { mission::ReqCancel(index); });
}

void MissionItemSlot::OnClick_MoveBtn() {
  const auto quest = _QuestInfo ? TableManager::GetQuest(_QuestInfo->QuestIndex) : nullptr;
  if (!quest || quest->TeleportType != TBL::TeleportType_Move) return;
  const auto teleport = TableManager::GetTeleport(quest->TeleportTypeValue);
  // SetState shows this button by the teleport type without looking for the teleport's row; if
  // that row is missing, the first tap hides the button instead of travelling.
  if (!teleport) return _MoveBtn->SetActive(false);
  MissionViews::MoveTeleport(teleport->Index);
}

}  // namespace farland
