/*
 * Runs the clock panel shown inside timed dungeons, with the round text of the colosseum and the
 * wave panel of the snake tower. The dungeon manager's events and the tower's facts, all
 * subscribed in OnStart, feed it. A time given in seconds is turned into a fixed end moment, and a
 * repeating tick draws what is left until then. The end must be set before Open, which shows the
 * panel only if that moment is still ahead.
 */
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"

#include <cmath>

#include "data/tables/groups/dungeon_section_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "field/own_name_clearance.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/server_clock.h"
#include "support/numeric.h"
#include "ui/features/dungeon/state/snake_tower_facts.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/framework/display_widgets.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tracker_text_colors.h"

namespace farland {
namespace {

// The clock shows whole seconds, so ten looks a second keep it from visibly skipping one. The time
// left is taken from the end moment at each tick and not counted down, so a late tick adds no
// error.
constexpr double kTickSeconds = 0.1;
constexpr const char* kWaveKey = "SnakeTowerMission_02";

bool HasMessage(const std::string& key) { return !key.empty() && FLM_Extentions::IsValidTableString(key); }

// As long as the banners' fade (ui/dungeon/banner).
constexpr double kBannerSeconds = 1.8;

// The banners stand where the map's name comes in on entry, and a floor's start or a round's comes soon after it.
void Replay(SceneObject& banner, Vec2 home) {
  if (const auto popups = PopupController::Instance()) popups->MakeWayForBanner(kBannerSeconds);
  // Off and then on, so that a banner still showing from the last time is enabled afresh; turning
  // on one that is already on would not start it again.
  banner.SetActive(false);
  banner.SetActive(true);
  KeepAboveOwnName(banner, home);
}

}  // namespace

FARLAND_COMPONENT(SpecialDungeonMissionHelperUI);
FARLAND_COMPONENT(SpecialDungeonHelperUI);

SpecialDungeonMissionHelperUI::SpecialDungeonMissionHelperUI()
    : _Title(this, "Title"), _Desc(this, "Desc"), _CountText(this, "CountText") {}

void SpecialDungeonMissionHelperUI::SetInfo(std::string_view title, std::string_view desc, int32_t waveCount,
                                            int32_t totalWaveCount) {
  SetActive(true);
  _Title->SetText(ToLocales(title));
  SetWave(desc, waveCount, totalWaveCount);
}

void SpecialDungeonMissionHelperUI::SetWave(std::string_view desc, int32_t waveCount, int32_t totalWaveCount) {
  _Desc->SetText(ToLocales(desc, waveCount, totalWaveCount));
  // The wave numbers are already part of the description, so the separate count text is left
  // empty.
  ShowCount();
}

void SpecialDungeonMissionHelperUI::ShowCount() {
  _CountText->SetText("");
  SetColorHelperUIText(*_Title, *_Desc, *_CountText, false);
}

SpecialDungeonHelperUI::SpecialDungeonHelperUI()
    : _TimerDraw(this, "DungeonTime"),
      _RoundText(this, "Round"),
      _ExitBtn(this, "LeaveDungeon", &SpecialDungeonHelperUI::OnClick_ExitBtn) {}

void SpecialDungeonHelperUI::OnStart() {
  // The banners' resting places are read once, before anything can replay them, and each replay is
  // given the same one.
  _RoundBannerHome = RectTransform::Of(*_TweenEffect).Offset();
  _StartBannerHome = RectTransform::Of(*_StartTweenEffect).Offset();
  Every(this, kTickSeconds, [this] {
    // The flag acts as the clock's run switch: Open sets it when time is left, and setting a new
    // time clears it until then.
    if (_IsStageLoading) UpdateTime();
  });
  if (const auto dungeons = SpecialDungeonManager::Instance()) {
    dungeons->StageTimeTold().Subscribe(this, [this](int64_t remainSec) {
      SetStageDungeonRemainSec(remainSec);
      Open();
    });
    // Entering a map tells the time of the dungeon entered, if any, and the ring's round already running.
    dungeons->EntryClockTold().Subscribe(this, [this](const SpecialDungeonManager::EntryClock& clock) {
      SetStageDungeonRemainSec(clock.RemainSec);
      Open();
      SetRound(clock.RoundIndex, clock.RemainSec, true);
    });
    // A round that begins while the player is inside passes false for enter, so its system message
    // is shown; the entry clock above passes true and stays quiet.
    dungeons->ColosseumRoundBegun().Subscribe(
        this, [this](int32_t index, int64_t remainSec) { SetRound(index, remainSec, false); });
  }
  // Only a teleport to town closes the panel; other teleports leave it as it is.
  Hear<TeleportBegun>(this, [this](const TeleportBegun& begun) {
    if (begun.ToTown) Close();
  });
  HearSnakeTower();
}

// The tower's run drives the clock, the waves and the mission panel.
void SpecialDungeonHelperUI::HearSnakeTower() {
  Hear<SnakeTowerLeadInBegun>(
      this, [this](const SnakeTowerLeadInBegun& begun) { SetSnakeTowerMissionInfo(1, begun.TotalWaveCount); });
  Hear<SnakeTowerStartShown>(this, [this] { ShowEffectStart(); });
  Hear<SnakeTowerClockStarted>(this, [this](const SnakeTowerClockStarted& clock) {
    SetStageDungeonRemainSec(clock.Seconds);
    Open();
  });
  Hear<SnakeTowerWaveBegun>(
      this, [this](const SnakeTowerWaveBegun& wave) { SetWave(wave.Row, wave.WaveCount, wave.TotalWaveCount, false); });
  Hear<SnakeTowerClockHalted>(this, [this] { SetStop(true); });
  Hear<SnakeTowerRunEnded>(this, [this] {
    HideSnakeTowerMission();
    SetStop(false);
    TurnOffStartEffect();
    Close();
  });
}

// Lifts a halt before the time is set. In the other order the redraw inside
// RefreshDungeonRemainSec would return at once, because UpdateTime draws nothing while stopped.
void SpecialDungeonHelperUI::SetStageDungeonRemainSec(int64_t StageDungeonRemainSec) {
  _isStop = false;
  RefreshDungeonRemainSec(StageDungeonRemainSec);
}

void SpecialDungeonHelperUI::RefreshDungeonRemainSec(int64_t StageDungeonRemainSec) {
  _IsStageLoading = false;
  SetEnd(StageDungeonRemainSec);
  UpdateTime();
}

// In UTC, so that a change of the phone's zone or of summer time does not move the end.
void SpecialDungeonHelperUI::SetEnd(int64_t seconds) {
  _CloseDungeonDateTime = Helpers::GetEndDateByAddSecond(static_cast<double>(seconds));
}

// The end must lie strictly ahead: a remaining time of 0 seconds hides the panel and does not
// start the tick. The exit button follows a table setting, whatever the time.
void SpecialDungeonHelperUI::Open() {
  _ExitBtn->SetActive(TableManager::Vars()->SpecialDungeon_ExitButton);
  const bool timeLeft = _CloseDungeonDateTime > Helpers::UtcNow();
  _Base->SetActive(timeLeft);
  if (!timeLeft) return;
  _IsStageLoading = true;
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->ClearQuestIcon();
}

void SpecialDungeonHelperUI::Close() {
  _Base->SetActive(false);
  _TweenEffect->SetActive(false);
}

void SpecialDungeonHelperUI::UpdateTime() {
  if (_isStop) return;
  const TimeSpan left = _CloseDungeonDateTime - Helpers::UtcNow();
  // A tick can land just after the end, so a span of -0.05 seconds is drawn as zero and the panel
  // is then hidden. While halted, neither happens and the last drawn time stays.
  DrawRemainTime(std::max(left, TimeSpan::zero()));
  if (left <= TimeSpan::zero()) _Base->SetActive(false);
}

void SpecialDungeonHelperUI::DrawRemainTime(TimeSpan remainTimeSpan) {
  const SpanParts left = SplitSpan(remainTimeSpan);
  _TimerDraw->DrawTime(left.hours, left.minutes, left.seconds);
}

void SpecialDungeonHelperUI::OnClick_ExitBtn() {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("StageDungeonOutMsg"), [](bool yes) {
    if (!yes) return;
    Instance()->_Base->SetActive(false);
    Battle::Instance()->ReviveMoveServer(0);
  });
}

// Outside the colosseum only the round text is hidden, and the clock is left alone. An index below
// 1 names no section, so a notice takes the round's place and the end moment is kept. From 1 on,
// the end is moved first, even if the section is then not found.
void SpecialDungeonHelperUI::SetRound(int32_t colosseumIndex, int64_t remainsec, bool enter) {
  // The map being entered, not the battle's mode, which the entry sets only after the clock has been told.
  const auto stage = FieldScene::Stage();
  const bool inColosseum = stage && stage->ModeType == TBL::ModeType_Colosseum;
  _RoundText->SetActive(inColosseum);
  if (!inColosseum) return;
  if (colosseumIndex < 1) {
    _Base->SetActive(true);
    return _RoundText->SetText(ToLocales("Colosseum_Noti_02"));
  }
  SetEnd(remainsec);
  const auto section = TableManager::GetSectionColosseum(colosseumIndex);
  if (!section) return;
  // The banner plays for round 1 of an untyped section only; a later round, say 3, just changes
  // the text.
  if (section->Round == 1 && section->ColosseumType == TBL::ColosseumType_None) Replay(*_TweenEffect, _RoundBannerHome);
  _Base->SetActive(true);
  _RoundText->SetText(ToLocales("Colosseum_RoundNoti_001", section->Round));
  if (!enter && HasMessage(section->SystemMessage)) {
    PopupController::Instance()->AddTweenPopupMsg(ToLocales(section->SystemMessage));
  }
}

// The tower uses no round text, so it is hidden and the panel shown even when the wave has no row.
// With a row, the banner plays only for a wave of no special type, while the mission panel's
// numbers change for each wave.
void SpecialDungeonHelperUI::SetWave(Checked<const TBL::FLM_DungeonSection::SnakeTower> snakeTower, int32_t waveCount,
                                     int32_t totalWaveCount, bool enter) {
  _RoundText->SetActive(false);
  _Base->SetActive(true);
  if (!snakeTower) return;
  if (snakeTower->SnakeTowerType == TBL::SnakeTowerType_None) Replay(*_TweenEffect, _RoundBannerHome);
  _SpecialDungeonMissionHelperUI->SetWave(kWaveKey, waveCount, totalWaveCount);
  if (!enter && HasMessage(snakeTower->SystemMessage)) {
    PopupController::Instance()->AddTweenPopupMsg(ToLocales(snakeTower->SystemMessage, waveCount));
  }
}

void SpecialDungeonHelperUI::SetSnakeTowerMissionInfo(int32_t waveCount, int32_t totalWaveCount) {
  _SpecialDungeonMissionHelperUI->SetInfo("SnakeTowerMission_01", kWaveKey, waveCount, totalWaveCount);
}

void SpecialDungeonHelperUI::ShowEffectStart() { Replay(*_StartTweenEffect, _StartBannerHome); }

}  // namespace farland
