#include "data/state/user_info.h"
#include "engine/canvas/widgets.h"
#include "foundation/safe_player_prefs.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "startup/loading/loading_ui.h"
#include "tests/scenarios/scenario.h"

namespace farland {
namespace {

using ::testing::HasSubstr;

class StartUp : public Scenario {};

TEST_F(StartUp, AFirstLaunchLeadsToACreatedCharacter) {
  ui.Launch();
  ui.Tap("Toggle_Agreement");
  EXPECT_FALSE(ui.Get<Button>("Button_Start").Interactable());
  ui.Tap("Toggle_Privacy");
  ui.Screenshot("agreement");
  ui.Tap("Button_Start");
  ui.WaitUntil([&] { return ui.IsShown("GlobalYes") || ui.IsShown("MiniGame"); });
  if (ui.IsShown("GlobalYes")) ui.Tap("GlobalYes");
  ui.WaitForText("files)");
  ui.Screenshot("patch");
  ui.WaitForTitle();
  ui.Screenshot("sign_in");
  ui.SignInAsGuest();
  ui.Run(2);
  ui.Screenshot("title");
  ui.Tap("ChangeServer");
  ui.Screenshot("server_list");
  ui.Tap("Connect");
  ui.WaitForScene(scene_names::kSelectCharacter);
  ui.Tap("Class4");
  ui.Run(2);
  ui.Screenshot("character_create");
  ui.Tap("MakeCharacterOK");
  ui.Type("NickInput", "Anna");
  ui.Tap("MakeNickNameOk");
  ui.WaitForShown("Details");
  ui.Run(2);
  ui.Screenshot("character_select");
  ui.Tap("SelectAcceptBtn");
  ui.Step(2);
  ui.Screenshot("loading");
}

}  // namespace
}  // namespace farland
