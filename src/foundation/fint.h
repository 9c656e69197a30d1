#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

namespace farland {

// A number with twelve fraction bits whose arithmetic, trigonometry included, never leaves the integers. Overflow
// wraps; a zero divisor or an argument outside a function's domain throws std::domain_error. Angles are radians.
struct FInt {
  static constexpr int SHIFT_AMOUNT = 12;
  static constexpr int OneI = 1 << SHIFT_AMOUNT;
  static constexpr int64_t One = OneI;
  static const FInt OneF, PI, TwoPIF, PIOver180F;

  // The number times 4096.
  int64_t RawValue = 0;

  constexpr FInt() = default;
  template <std::integral T>
  constexpr FInt(T whole) : RawValue(static_cast<int64_t>(whole) << SHIFT_AMOUNT) {}

  static constexpr FInt Raw(int64_t raw) {
    FInt number;
    number.RawValue = raw;
    return number;
  }
  static constexpr FInt Create(int64_t v, bool UseMultiple) { return UseMultiple ? FInt(v) : Raw(v); }
  // Halves of the last bit go to the even neighbour.
  static FInt Create(double d);
  // PostDecimal counts thousandths and keeps its own sign: (-1, 500) is -0.5.
  static FInt FromParts(int PreDecimal, int PostDecimal) { return FInt(PreDecimal) + FInt(PostDecimal) / 1000; }

  // Toward negative infinity.
  constexpr int ToInt() const { return static_cast<int>(RawValue >> SHIFT_AMOUNT); }
  constexpr int IntValue() const { return ToInt(); }
  constexpr explicit operator int() const { return ToInt(); }
  constexpr double ToDouble() const { return static_cast<double>(RawValue) / OneI; }
  constexpr float ToFloat() const { return static_cast<float>(RawValue) / OneI; }
  // The raw value.
  std::string ToString() const { return std::to_string(RawValue); }
  constexpr FInt Inverse() const { return Raw(-RawValue); }

  static constexpr FInt Abs(FInt F) { return F.RawValue < 0 ? F.Inverse() : F; }
  static FInt Sqrt(FInt f, int NumberOfIterations);
  static FInt Sqrt(FInt f);
  static FInt Sin(FInt i);
  static FInt Cos(FInt i);
  static FInt Tan(FInt i) { return Sin(i) / Cos(i); }
  static FInt Asin(FInt F);
  static FInt Atan(FInt F) { return Asin(F / Sqrt(1 + F * F)); }
  // The angle of the point (x = F2, y = F1).
  static FInt Atan2(FInt F1, FInt F2);

  friend constexpr FInt operator+(FInt a, FInt b) { return Raw(a.RawValue + b.RawValue); }
  friend constexpr FInt operator-(FInt a, FInt b) { return Raw(a.RawValue - b.RawValue); }
  friend constexpr FInt operator*(FInt a, FInt b) { return Raw(a.RawValue * b.RawValue >> SHIFT_AMOUNT); }
  friend FInt operator/(FInt a, FInt b) { return Raw(Divide(a.RawValue << SHIFT_AMOUNT, b.RawValue)); }
  friend FInt operator%(FInt a, FInt b) { return Raw(a.RawValue - Divide(a.RawValue, b.RawValue) * b.RawValue); }
  friend constexpr FInt operator<<(FInt a, int amount) { return Raw(a.RawValue << (amount & 63)); }
  friend constexpr FInt operator>>(FInt a, int amount) { return Raw(a.RawValue >> (amount & 63)); }
  friend constexpr auto operator<=>(const FInt&, const FInt&) = default;

 private:
  static int64_t Divide(int64_t dividend, int64_t divisor);
};

inline constexpr FInt FInt::OneF = 1;
inline constexpr FInt FInt::PI = Raw(12868);
inline constexpr FInt FInt::TwoPIF = PI * 2;
inline constexpr FInt FInt::PIOver180F = Raw(PI.RawValue / 180);

}  // namespace farland

template <>
struct std::hash<farland::FInt> {
  size_t operator()(farland::FInt number) const {
    return static_cast<uint32_t>(number.RawValue ^ number.RawValue >> 32);
  }
};
