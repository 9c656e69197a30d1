/*
 * Pins the results of the fixed-point numbers, packed positions, rectangles, angles, spline and
 * quad meshes, so that a change in rounding shows up. The two number types differ: FixedFloat
 * counts thousandths and cuts toward zero, while FInt counts steps of 1/4096 and its products
 * round down.
 */
#include "foundation/fixed_vector.h"
#include "foundation/game_math.h"
#include "foundation/quad_mesh.h"
#include "foundation/shapes.h"
#include "foundation/vector_xz.h"

namespace farland {
namespace {

using testing::ElementsAre;

TEST(FixedFloat, CutsToThousandthsAndPassesProductsThroughFloats) {
  // 0.7f lies just below 0.7, yet gives 700 because the product with 1000 is rounded to float
  // before the cut; in double it would be 699. Raw 20,000,001 needs more than a float's 24 bits
  // and comes back as 20,000,000. A divisor of 0.0004f cuts to zero, and dividing by zero gives 0.
  const std::pair<FixedFloat, int64_t> cases[] = {
      {0.7f, 700},
      {-0.0015f, -1},
      {12.3456f, 12345},
      {FixedFloat(1.5f) * 2.5f, 3750},
      {FixedFloat(-1) / 3, -333},
      {FixedFloat(2) / 0.003f, 666666},
      {FixedFloat(2) / 0.0004f, 0},
      {FixedFloat::CreateRawData(20'000'001) / 1, 20'000'000},
      {FixedFloat(-7.5f) % 2, -1500},
      {FixedFloat(7.5f) % 0, 0},
      {FixedFloat::Sqrt(2), 1414},
      {FixedFloat::Sqrt(0), 0},
      {FixedFloat(2).Square(), 4000},
      {FixedFloat::Clamp(2, 3, 1), 3000},
  };
  for (const auto& [number, raw] : cases) EXPECT_EQ(number.Value, raw);
  EXPECT_EQ(FixedFloat::CreateRawData(-2999).ToInt32(), -2);
  EXPECT_GT(FixedFloat::CreateRawData(1), 0.0009f);
}

TEST(FInt, ArithmeticAndTrigonometry) {
  // One is 4096 raw. The product of raw -1 and 1 stays -1 because it rounds down, yet -4096 / 3 is
  // cut toward zero to -1365. FromParts adds 500 thousandths to -1, giving -0.5, or -2048.
  const std::pair<FInt, int64_t> cases[] = {
      {FInt::Create(0.5 / 4096), 0},
      {FInt::Create(-1.5 / 4096), -2},
      {FInt::FromParts(-1, 500), -2048},
      {FInt::Raw(-1) * FInt::Raw(1), -1},
      {FInt(-1) / 3, -1365},
      {FInt::Sqrt(2), 5792},
      {FInt::Sqrt(1000), 129526},
      {FInt::Sin(FInt::PI / 2), 4096},
      {FInt::Sin(FInt::PI / 6), 2048},
      {FInt::Sin(FInt::TwoPIF.Inverse()), 0},
      {FInt::Cos(FInt::PI), -4096},
      {FInt::Asin(FInt::Create(-0.5)), -2147},
      {FInt::Atan(100), 6344},
      {FInt::Atan2(-1, -1), -9650},
      {FInt::Atan2(0, -1), 12867},
      {FInt::Atan2(-1, 0), -6434},
  };
  for (const auto& [number, raw] : cases) EXPECT_EQ(number.RawValue, raw);
  for (int raw = -30000; raw < 30000; raw += 37) {
    ASSERT_NEAR(FInt::Sin(FInt::Raw(raw)).ToDouble(), std::sin(raw / 4096.0), 0.0015) << raw;
  }
  EXPECT_THROW(FInt::Sqrt(-1), std::domain_error);
  EXPECT_THROW(FInt::Asin(FInt::Raw(4097)), std::domain_error);
  EXPECT_THROW(FInt(1) / 0, std::domain_error);
}

TEST(FixedVector, WorksComponentByComponent) {
  EXPECT_EQ(FixedVector3::Normalized(FixedVector3::One()).ToString(), "(0.577, 0.577, 0.577)");
  EXPECT_TRUE(FixedVector3::Normalized(Vec3(0, 0.0004f, 0)).IsZero());
  EXPECT_EQ(FixedVector3::Distance(Vec3(0), Vec3(3, 4, 0)), 5);
  EXPECT_EQ(FixedVector3::Angle(FixedVector3::Right(), FixedVector3::Up()), 90);
  EXPECT_EQ(FixedVector3::Lerp(Vec3(0), Vec3(10, 0, 0), 1.5f), Vec3(10, 0, 0));
  EXPECT_EQ(FixedVector3(6, 8, 10) / Vec3(2, 0, 5), Vec3(3, 0, 2));
  EXPECT_EQ(FPoint::ToPoint({FInt::Raw(-1), FInt::Raw(8191)}).X, -1);
}

TEST(PackedPosition, TruncatesInFloatAndWraps) {
  // x goes into the low 16 bits and z into the high 16, both in hundredths: 150 and -225 give -225
  // * 65536 + 150 = -14745450. At 327.68 the count reaches 32768 and wraps to -32768.
  EXPECT_EQ(VectorXZ::ToInt(1.5f, -2.25f), -14745450);
  EXPECT_EQ(VectorXZ::ToInt(-0.29f, 10.07f), 0x03EFFFE3);
  EXPECT_EQ(VectorXZ::ToInt(19.97f, 0), 1996);
  EXPECT_EQ(VectorXZ::ToVector3(-14745450), Vec3(1.5f, 0, -2.25f));
  EXPECT_FLOAT_EQ(VectorXZ(Vec3(327.68f, 9, 0)).ToVector3().x, -327.68f);
  EXPECT_EQ(Vector3XZExtention::ToVector3Rotation({1, 0, -1}, 200).ToRotation(), 200);
}

TEST(PackedPosition, AStepAndItsCodeAgree) {
  using namespace FLM_NetworlUtilHelper;
  const Vec3 origin(10, 2, 10);
  EXPECT_EQ(MoveToDirection(origin, 1), Vec3(11, 2, 9));
  for (uint8_t code = 0; code <= 8; ++code) EXPECT_EQ(GetDirection(origin, MoveToDirection(origin, code)), code);
  // Code 8 means no step on the ground: a millionth in x is too small, and height is not compared.
  EXPECT_EQ(GetDirection({1, 0, 1}, {1.000001f, 5, 1}), 8);
}

TEST(Shapes, TheCornerTestMissesWhatEnclosesOrCrosses) {
  const RectangleI square{{0, 0}, {10, 10}};
  // The corner test asks whether a corner of the other rectangle lies inside, edges included, so
  // it misses a larger one around the square and a bar across it.
  const std::tuple<RectangleI, bool, bool> cases[] = {{{{10, 0}, {5, 5}}, true, true},
                                                      {{{-5, -5}, {20, 20}}, false, true},
                                                      {{{-5, 2}, {20, 2}}, false, true},
                                                      {{{11, 0}, {5, 5}}, false, false}};
  for (const auto& [other, corner, overlap] : cases) {
    EXPECT_EQ(square.IntersectsWith(other), corner);
    EXPECT_EQ(square.IntersectsWith2(other), overlap);
  }
  RectangleF merged{{5, 5}, {1, 1}};
  merged.Merge({{0, 0}, {1, 1}});
  EXPECT_EQ(merged, (RectangleF{{0, 0}, {6, 6}}));
}

TEST(GameMath, AnglesTurnRightAndSightWrapsAround) {
  const Vec3 ahead(0, 0, 1);
  EXPECT_FLOAT_EQ(Math::ContAngle(ahead, {-1, 0, 0}), 270);
  EXPECT_EQ(Math::ContAngle(ahead, Vec3(0)), 0);
  // AngleTo turns the other way from ContAngle: here +x is 270, there -x is.
  EXPECT_FLOAT_EQ(Utility::AngleTo(Vec3(0), {1, 0, 0}), 270);
  // 30 is the whole width of view, 15 to each side: 1 in 10 is about 5.7 degrees off, 3 in 10
  // about 16.7.
  EXPECT_TRUE(Math::InSight(Vec3(0), ahead, {1, 0, 10}, 30));
  EXPECT_TRUE(Math::InSight(Vec3(0), ahead, {-1, 0, 10}, 30));
  EXPECT_FALSE(Math::InSight(Vec3(0), ahead, {-3, 0, 10}, 30));
}

TEST(GameMath, TheSplineRepeatsItsEnds) {
  const Vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
  // Halfway along the first of two segments, with the first point doubled, the cubic gives 4.375
  // where a straight line would give 5.
  EXPECT_EQ(Math::Interpolate(0.25f, points).x, 4.375f);
  EXPECT_EQ(Math::Interpolate(1, points).x, 20);
  EXPECT_THROW(Math::Interpolate(1.1f, points), std::out_of_range);
  EXPECT_EQ(Math::ArrayDistance(points), 200);
}

TEST(QuadMesh, PlacesPlanesAndDigits) {
  using namespace Utility;
  const QuadMesh plane = GeneratorPlane({2, 1}, PlaneAxis::XZ, Utility::Align::MIN);
  // MIN starts the x side at zero and leaves z centred, hence 2 and 0.5.
  EXPECT_LT(glm::distance(plane.vertices[2], Vec3(2, 0, 0.5f)), 1e-5f);
  EXPECT_THAT(plane.uvs, ElementsAre(Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)));

  const QuadMesh text = GeneratorText(BattleTextType::EXP, "12", 42);
  ASSERT_EQ(text.vertices.size(), 12u);
  EXPECT_FLOAT_EQ(text.vertices[4].x, 57 - 19);
  EXPECT_EQ(text.uvs[8], Vec2(76 / 512.f, 1 - 126 / 256.f));
  EXPECT_THAT(std::vector(text.triangles.begin() + 12, text.triangles.end()), ElementsAre(10, 9, 8, 10, 8, 11));
}

}  // namespace
}  // namespace farland
