/*
 * Shows a change of battle power for a moment. SettingView writes the signed change and starts a
 * routine that waits for the hold to end, fades the notice in, counts the figure and fades out
 * again; a newer call stops that routine first.
 */
#include "ui/features/character/view/battle_power_view.h"

#include <cstdlib>

#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "engine/tween/ease.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "ui/features/character/view/count_effect.h"
#include "ui/framework/battle_ui_controller.h"

namespace farland {

FARLAND_COMPONENT(BattlePowerView);

void BattlePowerView::OnCreate() {
  Singleton::OnCreate();
  OnUI(false);
}

void BattlePowerView::SettingView(float target, float current, float delayTime, int32_t changeVlaue) {
  OnUI(false);
  const bool loss = changeVlaue < 0;
  _ChangePower->SetColor(loss ? _MinusColor : _PlusColor);
  // Widened before abs, because the lowest int32_t has no positive counterpart in 32 bits.
  _ChangePower->SetText((loss ? "-" : "+") + Helpers::DrawNumber(std::abs(int64_t{changeVlaue})));
  tempEnumerator.Stop();
  tempEnumerator = StartRoutine(CountEffect(target, current, delayTime));
}

Routine BattlePowerView::CountEffect(float target, float current, float delayTime) {
  // Not even the old figure shows before an enchant or tend result has been revealed.
  co_await Until([] { return !PowerCountHeld(); });
  OnUI(true);
  Publish(HeadUpNoticeShown{&_BaseCanvasGroup->Object()});
  // An earlier fade-out may still be pending, and would work against this fade-in.
  _Fade.Kill();
  _Fade = _BaseCanvasGroup->FadeTo(1, 0.1f).SetEase(Ease::OutQuad);
  co_await farland::CountEffect(_NowPower, target, current, delayTime);
  _Fade = _BaseCanvasGroup->FadeTo(0, 0.5f).SetEase(Ease::OutQuad).SetDelay(1.5f);
  // The delay of 1.5 s and the fade of 0.5 s add up to these 2 s, so the notice is switched off as
  // the fade ends.
  co_await Seconds(2);
  OnUI(false);
}

}  // namespace farland
