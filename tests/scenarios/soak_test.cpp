#include <gmock/gmock.h>

#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// The long run in small, which the benchmarks play for two game hours, composing every frame. With this seed a cut
// falls on the walk to a portal whose request has not gone out yet, and back from it the player stands in the portal
// and is taken through.
TEST(Soak, AHuntThroughMapChangesAndCutsLeavesNothingBehind) {
  Soak soak({.gameMinutes = 6, .mapChanges = 4, .cuts = 3, .seed = 82, .markMinutes = 1, .everyFrame = false});
  const SoakResult result = soak.Play();
  EXPECT_THAT(result.faults, testing::IsEmpty());
  EXPECT_EQ(result.mapChanges, 4);
  EXPECT_EQ(result.cuts, 3);
  EXPECT_GE(result.cutsOnTheWay, 1);
  EXPECT_GT(result.expGained, 0);
  // What stays after the mark is a leak: the heap may grow by little, and the device's textures not at all.
  EXPECT_LE(result.GrowthPercent(), SoakResult::kMostGrowthPercent) << result.heapAtMark << " -> " << result.heapAtEnd;
  EXPECT_GT(result.texturesAtMark, 0);
  EXPECT_LE(result.TextureGrowthPercent(), SoakResult::kMostGrowthPercent)
      << result.texturesAtMark << " -> " << result.texturesAtEnd;
}

}  // namespace
}  // namespace farland
