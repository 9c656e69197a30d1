#include <gmock/gmock.h>

#include "field/field_scene.h"
#include "net/client/network_client.h"
#include "tests/scenarios/field_scenario.h"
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

// A heap that climbs a kilobyte a game hour, measured on leaving the town, with one stay whose atlas was emptied.
TEST(Soak, TheClimbIsTheHeapsSteadyGrowthAndNotOneDip) {
  SoakResult result;
  for (int stay = 0; stay < 9; ++stay) {
    const double minute = 20 + 30.0 * stay;
    result.heapOnLeaving.emplace_back(minute, 60'000'000 + static_cast<size_t>(minute * 1024 / 60));
  }
  result.heapOnLeaving[7].second -= 7'000'000;
  EXPECT_NEAR(result.ClimbPerHour(), 1024, 1);
  EXPECT_EQ(SoakResult{}.ClimbPerHour(), 0);
}

class SoakTravel : public FieldScenario {
 protected:
  void WaitForMap(int stage) {
    ui.WaitUntil([&] { return NetworkClient::Instance()->MapIndex == stage; }, "another map", 20);
    ui.WaitForField();
    WaitUntilFree();
  }
};

// Late in a long run the bag is too heavy to take what falls, and a tap on loot walks to it and not through the gate
// under it: the run taps the gate out of the crypt beside it. Before, it waited in vain there for another map.
TEST_F(SoakTravel, TheWayOutOfTheCryptIsTappedBesideLootLyingOnItsGate) {
  constexpr int kCrypt = 1003;
  constexpr Vec3 kGate{-16.5f, 0, -12.5f};
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging stage(World(), anna);
  stage.SetLevel(30);
  EnterWorld(anna);
  WaitUntilFree();
  stage.Place({0.5f, 0, 12.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({0.5f, 0, 16.5f}));
  WaitForMap(kCrypt);
  stage.ClearMonsters();

  stage.Place({-14.5f, 0, -12.5f});
  stage.DropItem(kPotion, 1, kGate - Vec3(-14.5f, 0, -12.5f));
  ui.Run(1);
  ASSERT_TRUE(FieldScene::Pick(OnScreen(kGate))->Object->GetInParents<Entity>()) << "no loot over the gate";
  ui.TapAt(ClearSpotOn(kGate, 0.4f));
  WaitForMap(kTown);
}

}  // namespace
}  // namespace farland
