#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace farland {

// A number with three decimals. Sums, remainders and comparisons are exact; products, quotients and roots pass
// through floats. An int or a float converts implicitly, cut to thousandths toward zero.
struct FixedFloat {
  // The number times 1000.
  int64_t Value = 0;

  constexpr FixedFloat() = default;
  FixedFloat(float f);
  FixedFloat(int n) : FixedFloat(static_cast<float>(n)) {}

  static FixedFloat Create(FixedFloat number) { return number; }
  static constexpr FixedFloat CreateRawData(int64_t raw) {
    FixedFloat number;
    number.Value = raw;
    return number;
  }
  static constexpr FixedFloat Zero() { return {}; }
  // `min` is tested first.
  static FixedFloat Clamp(FixedFloat v, FixedFloat min, FixedFloat max) { return v < min ? min : v > max ? max : v; }
  static FixedFloat Sqrt(FixedFloat number) { return number.Sqrt(); }

  double ToDouble() const;
  float ToFloat() const { return static_cast<float>(ToDouble()); }
  // Toward zero.
  int32_t ToInt32() const;
  std::string ToString() const;

  FixedFloat Sqrt() const;
  constexpr FixedFloat Square() const { return CreateRawData(Value * Value / 1000); }
  constexpr FixedFloat ToOtherMark() const { return CreateRawData(-Value); }
  constexpr int CompareTo(FixedFloat other) const { return (Value > other.Value) - (Value < other.Value); }

  friend constexpr FixedFloat operator+(FixedFloat a, FixedFloat b) { return CreateRawData(a.Value + b.Value); }
  friend constexpr FixedFloat operator-(FixedFloat a, FixedFloat b) { return CreateRawData(a.Value - b.Value); }
  friend FixedFloat operator*(FixedFloat a, FixedFloat b) { return a.ToFloat() * b.ToFloat(); }
  // Both give zero for a zero divisor.
  friend FixedFloat operator/(FixedFloat a, FixedFloat b) { return a.DividedBy(b); }
  friend constexpr FixedFloat operator%(FixedFloat a, FixedFloat b) {
    return CreateRawData(b.Value == 0 || b.Value == -1 ? 0 : a.Value % b.Value);
  }
  friend constexpr auto operator<=>(const FixedFloat&, const FixedFloat&) = default;

 private:
  FixedFloat DividedBy(FixedFloat divisor) const;
};

}  // namespace farland

template <>
struct std::hash<farland::FixedFloat> {
  size_t operator()(farland::FixedFloat number) const {
    return static_cast<uint32_t>(number.Value ^ number.Value >> 32);
  }
};
