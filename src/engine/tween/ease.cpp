/*
 * Turns time into progress, by a named ease or by a curve through keys. The eases share a table
 * with one function per family, and the other forms are mirrored from it; Linear and both ends are
 * answered before the table is used. A curve sorts its keys once, and its lookup relies on that
 * order.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace farland {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at the height 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1.
float BounceOut(float t) {
  const auto arc = [t](float centre, float top) { return 7.5625f * (t - centre / 2.75f) * (t - centre / 2.75f) + top; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

// The "in" form of each family, in the order of Ease. The other two forms are its mirror images.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075f) * 2 * kPi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return 1 - BounceOut(1 - t); },
};

}  // namespace

float Evaluate(Ease ease, float time) {
  // Put this way round so that a NaN gives 0 too.
  if (!(time > 0)) return 0;
  if (time >= 1) return 1;
  if (ease == Ease::Linear) return time;

  // OutCubic is 7 places after InSine: 7 / 3 picks family 2, the cubic, and 7 % 3 = 1 its "out"
  // form.
  const int number = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = kFamilies[number / 3];
  switch (number % 3) {
    case 0: return in(time);
    case 1: return 1 - in(1 - time);
    default: return time < 0.5f ? in(2 * time) / 2 : 1 - in(2 - 2 * time) / 2;
  }
}

Curve::Curve(std::vector<Key> keys) : _Keys(std::move(keys)) {
  std::stable_sort(_Keys.begin(), _Keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

float Curve::Evaluate(float time) const {
  if (_Keys.empty()) return 0;
  // Of keys at the same time the last one is the start, so the curve can jump there and the span
  // is never 0.
  const auto next = std::find_if(_Keys.begin(), _Keys.end(), [time](const Key& key) { return key.Time > time; });
  if (next == _Keys.begin()) return next->Value;
  if (next == _Keys.end()) return _Keys.back().Value;

  // Cubic Hermite interpolation.
  const Key& from = next[-1];
  const float span = next->Time - from.Time;
  const float t = (time - from.Time) / span;
  const float u = 1 - t;
  return u * u * ((1 + 2 * t) * from.Value + t * span * from.OutTangent) +
         t * t * ((1 + 2 * u) * next->Value - u * span * next->InTangent);
}

}  // namespace farland
