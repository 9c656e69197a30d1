/*
 * Opens one window after another, lets the character fall while it is up, restarts in town and
 * checks that no waiting sign or full window remains. All rounds share one session, so each must
 * leave the screen clear for the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "field/battle.h"
#include "net/client/network_client.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

// A fall with a window open: the death window is what the player sees, and back in town nothing is left up.
class MapChangeScenario : public FieldScenario {
 protected:
  void FromMenu(std::string_view text) {
    ui.Tap("ExtendBtn");
    ui.Run(0.4);
    ui.TapText(text);
    ui.Run(0.6);
  }
  void ExpectNothingLeftUp(std::string_view window) {
    for (const std::string_view waiting : {"SimpleServerProgress", "ServerProgress", "Progress", "SimpleProgress"})
      EXPECT_FALSE(ui.IsShown(waiting)) << window << ": " << waiting;
    // Only windows of the FULL type must be gone; others may stay open and are closed by the back
    // presses at the end of the round.
    EXPECT_FALSE(WindowBase::AnyOpen(UIType::FULL)) << window;
  }
};

TEST_F(MapChangeScenario, AFallWithAWindowOpenLeavesNothingStuck) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.level = 20;  // the cash shop's level
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();

  struct Opening {
    std::string name;
    std::function<void()> open;
    std::string_view shows;  // a control of the window
  };
  // The openers capture the fixture by reference and run later, inside the loop, where the first
  // starts in the meadow and the rest in the town the restart leads to.
  const std::vector<Opening> windows = {
      {"bag", [&] { ui.Tap("InventoryBtn"); }, "SlotCount"},
      {"character", [&] { ui.Tap("UnitStateBtn"); }, "BattlePower"},
      {"quests", [&] { ui.Tap("QuestBtn"); }, "QuestTabs"},
      {"map", [&] { ui.Tap("MiniMap/Map"); }, "FullScreenBtn"},
      {"options", [&] { FromMenu("Options"); }, "OptionTabs"},
      {"market", [&] { FromMenu("Market"); }, "BuyToggle"},
      {"cash_shop", [&] { ui.Tap("ShopBtn"); }, "MyMileageText"},
      {"merchant", [&] { Battle::Instance()->NpcClickProcess(kMerchant, 7, false); }, "ShopTabs"},
  };
  for (const auto& [name, open, shows] : windows) {
    SCOPED_TRACE(name);
    open();
    ui.Run(1);
    // Without this a window that failed to open would let the round pass with nothing tested.
    ASSERT_TRUE(ui.IsShown(shows));
    staging.SetHp(0);
    ui.WaitForShown("Restart", 30);
    ui.Run(1);
    ui.Screenshot("fall_with_" + name + "_open");
    ui.Tap("Restart");
    ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town");
    // From the second round on the map index may already be the town's, so these waits are what
    // hold the test until the player can act again.
    ui.WaitForField();
    WaitUntilFree();
    ui.Run(1);
    ExpectNothingLeftUp(name);
    // What stayed open closes as ever, and the menu answers.
    for (int press = 0; press < 3; ++press) {
      ui.PressBack();
      ui.Run(0.4);
    }
    ui.Tap("InventoryBtn");
    ui.WaitForShown("Inventory/Base");
    ui.PressBack();
    ui.Run(0.6);
  }
}

}  // namespace
}  // namespace farland
