#include "engine/canvas/look_raster.h"

#include <gtest/gtest.h>

namespace farland {
namespace {

constexpr Color kTop = Color::Bytes(250, 220, 130), kBottom = Color::Bytes(60, 40, 20);

struct Uneven {
  const char* what;
  Look look;
  bool acrossRows;  // top against bottom, or else left against right
};

// Looks that differ from one side to the other keep that difference: none of them may be drawn as a mirror of its
// other half.
TEST(LookRaster, ALookThatChangesAcrossASideKeepsBothSidesApart) {
  const Uneven cases[] = {
      {"a shading from top to bottom", {.From = kTop, .To = kBottom, .Radius = 6}, true},
      {"a shading from left to right", {.From = kTop, .To = kBottom, .Horizontal = true, .Radius = 6}, false},
      {"a shine inside the top edge", {.From = kBottom, .To = kBottom, .Radius = 6, .Shine = kTop}, true},
      {"a shadow that falls downwards",
       {.From = kTop, .To = kTop, .Radius = 6, .Shadow = 8, .ShadowColor = Color::Bytes(0, 0, 0, 200)},
       true},
  };
  for (const Uneven& uneven : cases) {
    const Bitmap image = RasterizeLook(uneven.look, LookPlan(uneven.look, {120, 120}, 1));
    bool differs = false;
    for (int row = 0; row < image.height; ++row) {
      for (int column = 0; column < image.width; ++column) {
        const Pixel& mirrored =
            uneven.acrossRows ? image.At(column, image.height - 1 - row) : image.At(image.width - 1 - column, row);
        differs = differs || !(image.At(column, row) == mirrored);
      }
    }
    EXPECT_TRUE(differs) << uneven.what;
  }
}

// A round glow is as wide as it is high and even all round: its rows read as its columns.
TEST(LookRaster, ARoundGlowIsEvenAllRound) {
  const Look glow{.Radius = 999, .Shadow = 24, .ShadowColor = kWhite};
  const Bitmap image = RasterizeLook(glow, LookPlan(glow, {281, 281}, 1));
  ASSERT_EQ(image.width, image.height);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      ASSERT_EQ(image.At(column, row), image.At(row, column)) << column << "," << row;
    }
  }
  EXPECT_EQ(image.At(image.width / 2, image.height / 2).a, 255);
  EXPECT_EQ(image.At(0, 0).a, 0);
}

}  // namespace
}  // namespace farland
