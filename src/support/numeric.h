#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace farland {

// Truncates toward zero. NaN gives 0 and a value out of range the nearest limit, on every processor.
template <std::integral To = int32_t, std::floating_point From>
constexpr To TruncateToInt(From value) {
  if (value != value) return 0;
  if (value <= static_cast<From>(std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (value >= static_cast<From>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

template <std::floating_point T>
T RoundHalfEven(T value) {
  return std::nearbyint(value);
}

inline double RoundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

// Halves go to the even neighbour.
template <std::integral To = int32_t, std::floating_point From>
To RoundToInt(From value) {
  return TruncateToInt<To>(RoundHalfEven(value));
}

template <std::integral To = int32_t, std::floating_point From>
To FloorToInt(From value) {
  return TruncateToInt<To>(std::floor(value));
}

template <std::integral To = int32_t, std::floating_point From>
To CeilToInt(From value) {
  return TruncateToInt<To>(std::ceil(value));
}

}  // namespace farland
