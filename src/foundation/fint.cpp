/*
 * Computes roots and trigonometric functions on the raw integers. Sin reduces its angle to a table
 * lookup, and Cos is a shifted Sin. Asin combines a polynomial with Sqrt, and Atan2 builds on Asin
 * through Atan, so a change to Sqrt shifts the inverse functions too.
 */
#include "foundation/fint.h"

#include <array>
#include <stdexcept>

#include "support/numeric.h"
#include "support/text_format.h"

namespace farland {
namespace {

// The raw sines of the whole degrees.
constexpr std::array<int32_t, 91> SIN_TABLE = {0,    71,   142,  214,  285,  357,  428,  499,  570,  641,   //
                                               711,  781,  851,  921,  990,  1060, 1128, 1197, 1265, 1333,  //
                                               1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985,  //
                                               2048, 2109, 2170, 2230, 2290, 2349, 2407, 2464, 2521, 2577,  //
                                               2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995, 3043, 3091,  //
                                               3137, 3183, 3227, 3271, 3313, 3355, 3395, 3434, 3473, 3510,  //
                                               3547, 3582, 3616, 3649, 3681, 3712, 3741, 3770, 3797, 3823,  //
                                               3849, 3872, 3895, 3917, 3937, 3956, 3974, 3991, 4006, 4020,  //
                                               4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095,  //
                                               4096};

constexpr FInt kHalfPi = FInt::PI >> 1;

// The sine of 0 to 90 degrees, given in tenths of a degree.
FInt sin_lookup(int64_t tenths) {
  const int64_t degrees = tenths / 10, rest = tenths % 10;
  const FInt below = FInt::Raw(SIN_TABLE[degrees]);
  // Besides saving work, this keeps 90 degrees from reading past the table's last entry.
  if (rest == 0) return below;
  // Linear interpolation; the scales of the two raw factors cancel out. For 305 tenths, the
  // entries 2048 and 2109 differ by 61, half of which rounds down to 30, giving raw 2078.
  return below + (FInt::Raw(SIN_TABLE[degrees + 1]) - below) / FInt::Raw(10) * FInt::Raw(rest);
}

}  // namespace

FInt FInt::Create(double d) { return Raw(RoundToInt(d * OneI)); }

int64_t FInt::Divide(int64_t dividend, int64_t divisor) {
  if (divisor == 0) throw std::domain_error("division by zero");
  return divisor == -1 ? -dividend : dividend / divisor;
}

FInt FInt::Sqrt(FInt f, int NumberOfIterations) {
  if (f < 0) throw std::domain_error("Input Error");
  // Given enough iterations, a zero would halve k down to 0 and then divide by it.
  if (f == 0) return 0;
  FInt k = (f + 1) >> 1;
  // Newton's method: the mean of k and f / k closes in on the root. For f = 4, k starts at 2.5 and
  // its raw value runs 10240, 8396, 8194, 8192, which is 2.
  for (int i = 0; i < NumberOfIterations; ++i) k = (k + f / k) >> 1;
  if (k < 0) throw std::domain_error("Overflow");
  return k;
}

// The first guess is about f / 2, further from the root for a larger f, hence more rounds.
FInt FInt::Sqrt(FInt f) { return Sqrt(f, f <= 100 ? 8 : f <= 1000 ? 12 : 16); }

FInt FInt::Sin(FInt i) {
  const int64_t turn = TwoPIF.RawValue;
  // % keeps the sign of the dividend, so adding a turn and reducing again brings negative angles
  // into the range from 0 up to one turn.
  const int64_t angle = (i.RawValue % turn + turn) % turn;
  // Rounds to the nearest tenth of a degree, so 3600 itself can occur; the last case maps it to 0.
  // A raw angle of -6434 becomes 19302, then 2700 tenths, and yields -1.
  const int64_t tenths = (angle * 3600 + turn / 2) / turn;
  if (tenths <= 900) return sin_lookup(tenths);
  if (tenths <= 1800) return sin_lookup(1800 - tenths);
  if (tenths <= 2700) return sin_lookup(tenths - 1800).Inverse();
  return sin_lookup(3600 - tenths).Inverse();
}

FInt FInt::Cos(FInt i) { return Sin(i + Raw(6435)); }

FInt FInt::Asin(FInt F) {
  const FInt a = Abs(F);
  if (a > 1) throw std::domain_error("Bad Asin Input:" + FormatNumber(a.ToDouble()));
  FInt polynomial = Raw(35);
  // Horner's scheme. The polynomial serves magnitudes from 0 to 1, so the sign is put back at the
  // end. For F = 1 the root is 0 and the angle is exactly kHalfPi.
  for (const int coefficient : {-146, 346, -877, 6433}) polynomial = polynomial * a + Raw(coefficient);
  const FInt angle = kHalfPi - Sqrt(1 - a) * polynomial;
  return F < 0 ? angle.Inverse() : angle;
}

FInt FInt::Atan2(FInt F1, FInt F2) {
  if (F2 > 0) return Atan(F1 / F2);
  if (F1 == 0 && F2 == 0) return 0;
  // Finds the angle's size first and gives it the sign of F1 afterwards. F2 = 0 is split off
  // because the division would throw: (-1, 0) gives -kHalfPi.
  const FInt angle = F2 == 0 ? kHalfPi : PI - Atan(Abs(F1 / F2));
  return F1 < 0 ? angle.Inverse() : angle;
}

}  // namespace farland
