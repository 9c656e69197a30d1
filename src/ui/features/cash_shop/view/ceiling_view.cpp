/*
 * Drives a point gauge in two ways: SettingCeilingGauge writes a state at once, while
 * GetCeilingPoint adds a gain and lets a routine count the text and bar up to it. The stored total
 * moves ahead immediately, so only the display lags behind. The reward button and its effect
 * follow in CheckCeilingState, which the routine calls when the count ends.
 */
#include "ui/features/cash_shop/view/ceiling_view.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "support/numeric.h"
#include "ui/features/cash_shop/view/slot_machine_system.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"

namespace farland {
namespace {

// A maximum at or above this value replaces the numbers with the completion text and fills the
// bar.
constexpr int32_t kClaimed = 30000;
constexpr float kCountSeconds = 0.3f;

}  // namespace

FARLAND_COMPONENT(CeilingView);

void CeilingView::SettingCeilingGauge(int32_t nowValue, int32_t maxValue) {
  _nowCeilingPoint = nowValue;
  _maxCeilingPoint = maxValue;
  if (maxValue >= kClaimed) {
    _gauge->SetValue(1);
    _gaugeText->SetKey("CashShop_CeilingComplete");
    return;
  }
  // With 0 of 0 the full branch is taken, so nothing is divided by zero.
  _gauge->SetValue(nowValue < maxValue ? static_cast<float>(nowValue) / static_cast<float>(maxValue) : 1.f);
  _gaugeText->SetText(Helpers::DrawNumber(std::min(nowValue, maxValue)) + "/" + Helpers::DrawNumber(maxValue));
}

void CeilingView::GetCeilingPoint(int32_t point) {
  if (_nowCeilingPoint >= _maxCeilingPoint) return;
  // The gain is capped at the maximum: 95 of 100 plus 10 counts to 100.
  const int32_t target = std::min(_maxCeilingPoint, _nowCeilingPoint + point);
  RestartRoutine(_Count, CountEffect(static_cast<float>(target), static_cast<float>(_nowCeilingPoint), 1));
  _nowCeilingPoint = target;
}

Routine CeilingView::CountEffect(float target, float current, float delayTime) {
  co_await Seconds(delayTime);
  // The speed fits the distance: 20 to 50 runs at 100 points a second, and a smaller gain takes
  // just as long.
  const float rate = (target - current) / kCountSeconds;
  while ((rate > 0 && current < target) || (rate <= 0 && current > target)) {
    current += rate * Clock::Delta();
    Show(current);
    co_await NextFrame();
  }
  // The last step may pass the target, so the exact value is written once more.
  Show(target);
  CheckCeilingState();
}

void CeilingView::Show(float points) {
  // Counted in whole points, written as the gauge's other numbers are.
  _gaugeText->SetText(Helpers::DrawNumber(TruncateToInt<int64_t>(points)) + "/" +
                      Helpers::DrawNumber(_maxCeilingPoint));
  _gauge->SetValue(_maxCeilingPoint > 0 ? points / static_cast<float>(_maxCeilingPoint) : 0.f);
}

// A full gauge leads from the results to the summon shop's own claim.
void CeilingView::OnClick_Btn_GetReward() {
  if (const auto presenter = SlotMachineSystem::Instance()) presenter->Hide();
  if (const auto shop = SpecialCashShopUI::Instance(); shop && shop->Opened()) shop->ClaimCeiling();
}

void CeilingView::CheckCeilingState() {
  const bool full = _nowCeilingPoint >= _maxCeilingPoint;
  _getRewardBtn->SetInteractable(full);
  _ceilingGetEffectInst.ShowWhile(*_getRewardEffectParent, full);
}

}  // namespace farland
