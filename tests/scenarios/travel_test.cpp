/*
 * Takes a fighter between the town and the meadow by taps on the screen, and checks where she ends
 * up, what she paid and what the screen shows. The tests share one way to cross: she is placed a
 * few steps short of a portal, the portal's ground is tapped, and WaitForMap holds the test until
 * she can act on the other side. The later tests break something first, the map's files on the
 * phone or the connection, so the damage must be done before the step that meets it.
 */
#include "assets/vessa_bundle_util.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/patch_folder.h"
#include "net/client/network_client.h"
#include "rules/directions.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/framework/global_popup.h"
#include "world/map/path_guider_controller.h"

namespace farland {
namespace {

constexpr int kZen = 11040101;

class Travel : public FieldScenario {
 protected:
  // The map's index changes before the field is ready, so all three waits are needed before a test
  // may tap or place again.
  void WaitForMap(int stage) {
    ui.WaitUntil([&] { return NetworkClient::Instance()->MapIndex == stage; }, "another map", 20);
    ui.WaitForField();
    WaitUntilFree();
  }
};

TEST_F(Travel, ThroughAPortalAlongAGuidedWalkAndBackByItsIcon) {
  sandbox::Character& anna = PlayAs(kFighter);
  sandbox::Staging stage(World(), anna);
  ui.Run(4);
  ui.Screenshot("travel_town");
  EXPECT_EQ(ui.TextOf("MapName"), "Emberfall");

  // A portal walked into costs nothing, and asks nothing.
  const int64_t purse = anna.inventory.CountOf(kZen);
  stage.Place({11.5f, 0, 0.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
  WaitForMap(kMeadow);
  EXPECT_FALSE(ui.IsShown("NeedResourceWindow"));
  EXPECT_EQ(anna.inventory.CountOf(kZen), purse);
  stage.ClearMonsters();
  EXPECT_EQ(ui.TextOf("MapName"), "Whisperwood");
  const std::string camp = ui.TextOf("ZoneText");

  // Long enough for two legs.
  const Vec3 goal{-2.5f, 0, 1.5f};
  PathGuiderController& guide = *PathGuiderController::Instance();
  guide.Create(goal, false, true);
  ui.Run(2);
  ui.Screenshot("travel_guided");
  EXPECT_TRUE(ui.IsShown("MoveNotice"));
  // The guide's present target is not the goal itself, which shows that the walk goes by legs.
  EXPECT_NE(guide.PathGuiderPos, goal);
  ui.WaitUntil([&] { return !guide.IsMove(); }, "the end of the walk", 20);
  EXPECT_LT(Helpers::GetDistanceXZ(Me().Position(), goal), 2.3f);
  EXPECT_FALSE(ui.IsShown("MoveNotice"));
  EXPECT_NE(ui.TextOf("ZoneText"), camp);
  // The arrow stays within one unit of the small map's middle after the walk, so the map has moved
  // under it.
  EXPECT_LT(glm::distance(RectTransform::Of(ui.Find("Map/Arrow")).ScreenPosition(),
                          RectTransform::Of(ui.Find("MiniMap/Map")).ScreenPosition()),
            1);

  stage.Place({-24.5f, 0, -1.5f});
  ui.Run(1);
  ui.TapAt(OnScreen(SceneObject::FindAnywhere("ScaleIcon")->Position()));
  WaitForMap(kTown);
  // She arrives four units short of the portal at x 16.5 that she left by, not on it.
  EXPECT_EQ(FLM_Extentions::ToGridPosition(Me().Position()), Vec3(12.5f, 0, 0.5f));
  EXPECT_EQ(anna.inventory.CountOf(kZen), purse);
}

// The meadow's bundle is damaged on the phone, and the server cannot send it again: a map without its bundle is never
// entered. A dialog says so, and the start-up runs again, whose patch brings it once the server can.
TEST_F(Travel, AMapWhoseBundleCannotBeHadAgainIsNotEntered) {
  sandbox::Character& anna = PlayAs(kFighter);
  const std::filesystem::path meadow = PatchFolder() / "map_field.bundle";
  const std::string whole = ReadFile(meadow).value();
  std::string bytes = whole;
  // Inverting a byte always changes it, so 64 bytes in the middle differ while the file keeps its
  // length.
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = static_cast<char>(~bytes[i]);
  ASSERT_TRUE(WriteFileAtomically(meadow, bytes));
  sandbox.Patch().Http().Replace("/Android/map_field", {.Status = 503});
  ExpectLoggedError("damaged in the bundle map_field");
  AllowLoggedError("DownloadAndSaveAssetOnDisk");

  sandbox::Staging(World(), anna).Place({11.5f, 0, 0.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
  ui.WaitForText("files could not be loaded or downloaded again", 30);
  ui.Run(0.5);
  ui.Screenshot("map_unavailable");
  // The file must be on offer again before the dialog is answered, since the answer starts the
  // patch that fetches it.
  sandbox.Patch().Http().Restore("/Android/map_field");
  ui.Tap("GlobalOk");
  ui.WaitForTitle();
  EXPECT_EQ(ReadFile(meadow), whole);
}

TEST_F(Travel, TheConnectionCutJustAfterATapOnAPortalLeavesThePlayerFreeToMove) {
  sandbox::Character& anna = PlayAs(kFighter);
  sandbox::Staging stage(World(), anna);
  stage.Place({11.5f, 0, 0.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
  // One frame lets the tap be taken up before the connection goes.
  ui.Step();
  Script().Cut();
  ui.TapWhenReady("GlobalOk");
  ui.WaitUntil([&] { return anna.IsOnline() && !GlobalPopup::Instance()->IsWaiting(); }, "the connection back", 60);
  ui.WaitForField();
  WaitUntilFree();

  // The walk asked for before the cut was lost with it, so the same tap must ask again.
  if (NetworkClient::Instance()->MapIndex == kTown) {
    ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
    WaitForMap(kMeadow);
  }
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, kMeadow);
}

TEST_F(Travel, TheLoadingScreenLiftsOverAMapWhoseFilesAreDamaged) {
  // Staged without entering, so that the files are already damaged when EnterWorld comes to need
  // them.
  sandbox::Character& anna = Stage(kFighter, "Anna");
  for (const char* file : {"map_town_zone.json", "map_town_arrange.json", "map_town.bundle"}) {
    const std::string path = VessaBundleUtil::GetLocalBundleFilePath(file, "");
    ASSERT_TRUE(WriteFileAtomically(path, "damaged"));
  }
  ExpectLoggedError("map_town");

  EnterWorld(anna);
  ui.Run(1);
  EXPECT_TRUE(ui.CanTap("Joystick"));
}

}  // namespace
}  // namespace farland
