/*
 * Animates a number on a label as a routine: it waits out the hold and the delay, then moves the
 * value by frame time until the target is reached.
 */
#include "ui/features/character/view/count_effect.h"

#include <cmath>

#include "engine/canvas/text.h"
#include "engine/scene/clock.h"
#include "rules/number_texts.h"
#include "support/numeric.h"
#include "ui/features/character/state/tend_commands.h"
#include "ui/features/items/view/enchant_item_controller.h"

namespace farland {
namespace {

constexpr float kCountSeconds = 0.3f;

void Show(Text& label, float value) {
  const int64_t whole = std::isfinite(value) ? TruncateToInt<int64_t>(value) : 0;
  label.SetText(Helpers::DrawNumber(whole));
}

}  // namespace

bool PowerCountHeld() { return EnchantItemController::IsEnchantRequest() || tend::HoldsBattlePower(); }

Routine CountEffect(Ref<Text> label, float target, float current, float delayTime) {
  co_await Until([] { return !PowerCountHeld(); });
  co_await Seconds(delayTime);
  // From 100 to 400 this is 1000 per second; a fall gives a negative step and so the other loop
  // test.
  const float step = (target - current) / kCountSeconds;
  const bool up = step > 0;
  while (up ? current < target : current > target) {
    current += step * Clock::Delta();
    Show(*label, current);
    co_await NextFrame();
  }
  // The last step can overshoot, so the exact target is written at the end.
  Show(*label, target);
}

}  // namespace farland
