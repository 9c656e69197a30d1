#include "support/portable_math.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace farland {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSqrt3 = std::numbers::sqrt3;
constexpr double kTan15 = 2 - kSqrt3;

// The arctangent on [-tan 15°, tan 15°] by its series, which has fallen below 1e-16 by the twelfth term.
double AtanNearZero(double x) {
  const double square = x * x;
  double sum = 0;
  for (int denominator = 23; denominator >= 1; denominator -= 2) sum = 1.0 / denominator - square * sum;
  return x * sum;
}

// The arctangent on [0, 1]. Above tan 15° it is 30° plus the arctangent of a value back below tan 15°.
double AtanUpToOne(double a) {
  return a <= kTan15 ? AtanNearZero(a) : kPi / 6 + AtanNearZero((a * kSqrt3 - 1) / (a + kSqrt3));
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const double across = std::abs(x), up = std::abs(y);
  double angle;
  if (std::isinf(across) && std::isinf(up)) {
    angle = kPi / 4;
  } else if (up == 0) {
    angle = 0;
  } else if (up <= across) {
    angle = AtanUpToOne(up / across);
  } else {
    angle = kPi / 2 - AtanUpToOne(across / up);
  }
  if (std::signbit(x)) angle = kPi - angle;
  return std::copysign(angle, y);
}

}  // namespace

float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }

float Asin(float x) {
  const double value = x;
  return static_cast<float>(Atan2(value, std::sqrt((1 - value) * (1 + value))));
}

float Acos(float x) {
  const double value = x;
  return static_cast<float>(Atan2(std::sqrt((1 - value) * (1 + value)), value));
}

float Hypot(float x, float y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
  const double across = x, up = y;
  return static_cast<float>(std::sqrt(across * across + up * up));
}

}  // namespace farland
