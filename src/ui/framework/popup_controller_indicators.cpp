#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "field/death_facts.h"
#include "foundation/facts.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/window.h"
#include "world/map/path_guider_controller.h"

namespace farland {
namespace {

constexpr float kDeathEffectSeconds = 3;
constexpr float kWorldMapShowDelayTime = 0.5f;
// Canvas units between a notice and the side window that it stands beside.
constexpr float kNoticeGap = 8;

}  // namespace

void PopupController::WatchIndicators() {
  if (const auto guide = PathGuiderController::Instance()) {
    guide->IsGuideArrow.Subscribe(this, [this](bool on) { _MoveNoticeObj->SetActive(on); });
  }
}

// A side window covers the notices as it covers the HUD, but one cut by its edge reads as broken: they stand beside it.
void PopupController::KeepNoticesClear() {
  RectTransform& notices = RectTransform::Of(*_HudNotices);
  if (!_HudNoticesHome) _HudNoticesHome = notices.Offset();
  notices.SetOffset(*_HudNoticesHome);
  if (!_HudNotices->ActiveInHierarchy()) return;
  const Rect at = notices.ScreenRect();
  const float gap = kNoticeGap * Canvas::Scale();
  float shift = 0;
  for (const Rect& panel : WindowBase::OpenSidePanels()) {
    if (!panel.Overlaps(at)) continue;
    shift = panel.Center().x > at.Center().x ? std::min(shift, panel.x - gap - at.Max().x)
                                             : std::max(shift, panel.Max().x + gap - at.x);
  }
  if (shift != 0) notices.MoveTo(notices.ScreenPosition() + Vec2(shift, 0));
}

void PopupController::OpenDeathWindow(bool value) {
  if (!value) {
    // A revival during the effect must not be followed by the window.
    _DeathEffect.Stop();
    _BlockObj->SetActive(false);
    return Publish(DeathWindowDue{.Open = false});
  }
  RestartRoutine(_DeathEffect, OpenDeathWindowAfterEffect());
  After(this, kDeathEffectSeconds, [this] { DeathEffectIng = false; });
}

Routine PopupController::OpenDeathWindowAfterEffect() {
  _BlockObj->SetActive(true);
  // A taunt may raise the flag again after the effect has ended; the blocker does not wait for that one.
  const Seconds limit(kDeathEffectSeconds + 0.5);
  co_await NextFrame();
  co_await Until([&] { return !DeathEffectIng || limit.IsDone(); });
  DeathEffectIng = false;
  _BlockObj->SetActive(false);
  Publish(DeathWindowDue{});
}

void PopupController::SetMoveDistance(int distance) {
  _MoveNoticeText->SetText(ToLocales("Map_MeterLabel", std::max(1, distance)));
}

void PopupController::SetWorldMapName(std::string mapName) {
  _WorldMapName->SetText(std::move(mapName));
  CloseWorldMapName();
  After(this, kWorldMapShowDelayTime, [this] { ShowWorldMapName(); });
}

void PopupController::ShowWorldMapName() {
  if (_BannerShown.Active()) return;
  _WorldMapName->SetColor(Color::Bytes(245, 245, 196));
  _WorldMapNameEffect->SetActive(true);
  CanvasGroup& banner = _WorldMapNameEffect->GetOrAdd<CanvasGroup>();
  KillTweens(banner);
  banner.SetAlpha(0);
  banner.FadeTo(1, 0.5f);
  banner.FadeTo(0, 0.8f).SetDelay(2.5f).OnComplete(this, [this] { CloseWorldMapName(); });
}

void PopupController::CloseWorldMapName() { _WorldMapNameEffect->SetActive(false); }

void PopupController::MakeWayForBanner(double seconds) {
  CloseWorldMapName();
  _BannerShown.Cancel();
  _BannerShown = After(this, seconds, [] {});
}

}  // namespace farland
