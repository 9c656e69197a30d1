// The moves that the roads make beside their way still work after the client was killed and started again.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/device.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/road_moves.h"
#include "tests/scenarios/scenario.h"

namespace farland {
namespace {

class RoadMoves : public Scenario {
 protected:
  RoadMoves() { Device::SetDataFolder(_Phone.Path()); }

  TempFolder _Phone;
};

TEST_F(RoadMoves, APlayerWhoInvitedBeforeARestartComesBackAsHimselfAndInvitesAgain) {
  PlayAs(kFighter, "Anna");
  Inviter inviter(ui, sandbox);
  inviter.InviteAndBeRefused("Anna");

  inviter.Leave();
  KillAndStartAgain(ui, sandbox, _Phone.Path(), "Anna");
  inviter.InviteAndBeRefused("Anna");
  const auto named = [](const sandbox::Character& character) { return character.nick == "Bobby"; };
  EXPECT_EQ(std::ranges::count_if(World().AccountOf("account of Bobby").characters, named), 1);
}

}  // namespace
}  // namespace farland
