/*
 * Moves a count of thousandths to and from floating point; roots and quotients pass through the
 * float constructor too.
 */
#include "foundation/fixed_float.h"

#include "foundation/game_math.h"
#include "support/numeric.h"
#include "support/text_format.h"

namespace farland {
namespace {

constexpr int kSqrtSteps = 30;

double RoundDecimals(double value, int decimals) {
  // Doubles of 1e16 and more have no fraction left to round.
  return std::abs(value) < 1e16 ? RoundHalfEven(value, decimals) : value;
}

}  // namespace

// The rounding absorbs the float's representation error: 0.7f is 0.69999998..., and must give 700.
FixedFloat::FixedFloat(float f) : Value(TruncateToInt<int64_t>(RoundDecimals(f * 1000.0, 4))) {}

double FixedFloat::ToDouble() const { return RoundDecimals(static_cast<double>(Value) * 0.001, 3); }

int32_t FixedFloat::ToInt32() const { return TruncateToInt(ToDouble()); }

std::string FixedFloat::ToString() const { return FormatNumber(ToFloat()); }

FixedFloat FixedFloat::Sqrt() const { return Utility::SimpleSqrtFloat(ToFloat(), kSqrtSteps); }

FixedFloat FixedFloat::DividedBy(FixedFloat divisor) const {
  if (divisor.Value == 0) return Zero();
  // Feeding the raw count to the constructor multiplies it by 1000 once more, which the division
  // takes out again: 1.5 / 0.5 becomes 1500000 / 500 = 3000, or 3.0.
  const FixedFloat scaled(static_cast<float>(Value));
  return divisor.Value == -1 ? scaled.ToOtherMark() : CreateRawData(scaled.Value / divisor.Value);
}

}  // namespace farland
