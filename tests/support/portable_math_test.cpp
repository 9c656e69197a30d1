/*
 * Compares the portable float functions with exact expected bits, with a wider type's arctangent
 * and with the standard library on special values. Same() does the strict comparison, so a result
 * off by one unit in the last place, or a zero of the wrong sign, fails wherever it is used.
 */
#include "support/portable_math.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace farland {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Equal to the bit, signed zeros and NaN included.
testing::AssertionResult Same(float got, float expected) {
  // NaN never equals itself and 0 equals -0, so plain equality would fail the first and miss the
  // second; hence the separate tests for NaN and sign.
  if (std::isnan(got) ? std::isnan(expected) : got == expected && std::signbit(got) == std::signbit(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << std::hexfloat << got << " in place of " << expected;
}

// The correctly rounded angles. The C library is a unit in the last place off for each of these, on both processors.
TEST(PortableMath, GivesTheCorrectlyRoundedAngle) {
  struct Case {
    float y, x, angle;
  };
  const Case cases[] = {
      {0x1.cccp+4f, 0x1.b538p+6f, 0x1.07c8b8p-2f},  {-0x1.8a8p+3f, 0x1.87ep+3f, -0x1.93d53cp-1f},
      {-0x1.19bp+5f, -0x1.2fp+2f, -0x1.b456fcp+0f}, {-0x1.8304p+6f, -0x1.728p+3f, -0x1.b09d02p+0f},
      {-0x1.8b4p+6f, 0x1.f2p+4f, -0x1.440142p+0f},  {-0x1.f87p+5f, 0x1.aecp+6f, -0x1.0f36c6p-1f},
  };
  for (const auto& [y, x, angle] : cases) EXPECT_TRUE(Same(Atan2(y, x), angle)) << std::hexfloat << y << ", " << x;

  // Round the whole circle, against the wider type's arctangent.
  for (int step = 0; step < 20000; ++step) {
    // 20000 steps of 0.000314 reach about 6.28, just short of a full turn.
    const float turn = static_cast<float>(step) * 0.000314f;
    const float y = std::sin(turn) * 7.3f, x = std::cos(turn) * 7.3f;
    const float wide = static_cast<float>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
    const float got = Atan2(y, x);
    // Accepts the rounded wide result or either float next to it, which is looser than Same().
    EXPECT_TRUE(got == wide || got == std::nextafter(wide, -kInfinity) || got == std::nextafter(wide, kInfinity))
        << std::hexfloat << y << ", " << x << ": " << got << " against " << wide;
  }

  EXPECT_TRUE(Same(Asin(0x1.333334p-2f), 0x1.38015ap-2f));
  EXPECT_TRUE(Same(Acos(-0x1.666666p-1f), 0x1.2c5014p+1f));
  EXPECT_TRUE(Same(Acos(0x1.ff7ceep-1f), 0x1.6e62b4p-5f));
  EXPECT_TRUE(Same(Hypot(3.1f, -4.7f), 0x1.68566ep+2f));
}

TEST(PortableMath, AgreesWithTheStandardOnEverySpecialValue) {
  // Each value is paired with each, itself included, since the signs of zeros and infinities
  // choose the quadrant.
  const float values[] = {0.f, -0.f, 1.f, -1.f, 1e-30f, kInfinity, -kInfinity, kNaN};
  for (const float y : values) {
    for (const float x : values) EXPECT_TRUE(Same(Atan2(y, x), std::atan2(y, x))) << y << ", " << x;
  }
  // 1.5 and minus infinity lie outside the domain of both functions, so NaN is expected there.
  for (const float x : {0.f, -0.f, 1.f, -1.f, 1.5f, -kInfinity, kNaN}) {
    EXPECT_TRUE(Same(Asin(x), std::asin(x))) << x;
    EXPECT_TRUE(Same(Acos(x), std::acos(x))) << x;
  }
  // The squares would leave a float's range.
  EXPECT_TRUE(Same(Hypot(0x3p-100f, -0x4p-100f), 0x5p-100f));
  // The true length is about 2.12 times 2^127, beyond the largest float, so infinity is right
  // here. For the line above, 3-4-5 scaled by 2^-100, the squares would vanish to zero although
  // the result fits.
  EXPECT_TRUE(Same(Hypot(0x1.8p+127f, 0x1.8p+127f), kInfinity));
  // An infinite side makes the length infinite whatever the other is, even NaN; with a finite side
  // NaN wins.
  EXPECT_TRUE(Same(Hypot(kNaN, -kInfinity), kInfinity));
  EXPECT_TRUE(Same(Hypot(kNaN, 1), kNaN));
}

}  // namespace
}  // namespace farland
