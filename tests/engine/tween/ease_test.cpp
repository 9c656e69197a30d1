/*
 * Compares single points of several easings, and of a curve built from keys, with fixed numbers.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace farland {
namespace {

TEST(EaseTest, KnownValues) {
  const std::tuple<Ease, float, float> cases[] = {
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutBack, 0.5f, 1.0877f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutElastic, 0.15f, 1.35355f}, {Ease::OutExpo, 1, 1},
  };
  // The last case needs an exact end: 1 - 2^-10 is about 0.9990, which would miss 1 by more than
  // the tolerance.
  for (const auto& [ease, time, value] : cases)
    EXPECT_NEAR(Evaluate(ease, time), value, 1e-4) << static_cast<int>(ease);
}

TEST(CurveTest, PassesThroughItsKeysAlongTheirTangents) {
  const Curve curve{{0, 0, 0, 1}, {0.7f, 1.2f, 1, 1}, {1, 1, 1, 0}};
  // Before the first key and after the last one the curve holds the value at that end.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.7f), 1.2f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
  // The slope is measured across a span of 0.001 around the middle key, whose tangents are both 1.
  EXPECT_NEAR((curve.Evaluate(0.7005f) - curve.Evaluate(0.6995f)) / 0.001f, 1, 0.05);
}

}  // namespace
}  // namespace farland
