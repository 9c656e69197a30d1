#include <gmock/gmock.h>

#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// The long run in small, which the benchmarks play for two game hours. This seed puts one of the cuts in a step
// through a portal.
TEST(Soak, AHuntThroughMapChangesAndCutsLeavesNothingBehind) {
  Soak soak({.gameMinutes = 6, .mapChanges = 4, .cuts = 3, .seed = 69, .markMinutes = 1});
  const SoakResult result = soak.Play();
  EXPECT_THAT(result.faults, testing::IsEmpty());
  EXPECT_EQ(result.mapChanges, 4);
  EXPECT_EQ(result.cuts, 3);
  EXPECT_EQ(result.cutsOnTheWay, 1);
  EXPECT_GT(result.expGained, 0);
}

}  // namespace
}  // namespace farland
