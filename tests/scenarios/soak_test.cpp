#include <gmock/gmock.h>

#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// The long run in small; the benchmarks play it for eight game hours with 200 cuts, and measure the heap's growth,
// which a run this short cannot tell from the first sight of each map and window. With this seed a cut falls in the
// middle of an errand, and one on the way through a portal.
TEST(Soak, ADayOfPlayThroughMapChangesAndCutsLeavesNothingBehind) {
  Soak soak({.gameMinutes = 4,
             .mapChanges = 4,
             .cuts = 12,
             .midnights = 2,
             .mails = 2,
             .seed = 4,
             .markMinutes = 1,
             .everyFrame = false});
  const SoakResult result = soak.Play();
  SCOPED_TRACE(result.Summary());
  EXPECT_THAT(result.errors, testing::IsEmpty());
  EXPECT_THAT(result.faults, testing::IsEmpty());
  EXPECT_EQ(result.mapChanges, 4);
  EXPECT_EQ(result.cuts, 12);
  EXPECT_GE(result.cutsOnTheWay, 1);
  EXPECT_GE(result.cutsOnARequest, 1);
  EXPECT_GE(result.errandsCut, 1);
  EXPECT_GT(result.expGained, 0);
  EXPECT_GT(result.purchases, 0);
  EXPECT_GT(result.sales, 0);
  EXPECT_GT(result.mailsTaken, 0);
  EXPECT_GT(result.attendanceDays, 0);
  EXPECT_GT(result.questsClaimed, 0);
  EXPECT_GT(result.partiesJoined, 0);
}

}  // namespace
}  // namespace farland
