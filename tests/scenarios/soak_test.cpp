#include <gmock/gmock.h>

#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// The long run in small, which the benchmarks play for two game hours. With this seed a cut falls on the walk to a
// portal whose request has not gone out yet, and back from it the player stands in the portal and is taken through.
TEST(Soak, AHuntThroughMapChangesAndCutsLeavesNothingBehind) {
  Soak soak({.gameMinutes = 6, .mapChanges = 4, .cuts = 3, .seed = 82, .markMinutes = 1});
  const SoakResult result = soak.Play();
  EXPECT_THAT(result.faults, testing::IsEmpty());
  EXPECT_EQ(result.mapChanges, 4);
  EXPECT_EQ(result.cuts, 3);
  EXPECT_GE(result.cutsOnTheWay, 1);
  EXPECT_GT(result.expGained, 0);
}

}  // namespace
}  // namespace farland
