// The way to the test grounds: the developers' row of the bottom menu, the move that its balance button offers, and the
// testers' panel that the same button opens there.

#include <gtest/gtest.h>

#include "data/tables/groups/stage_table.h"
#include "field/field_scene.h"
#include "tests/scenarios/field_scenario.h"
#include "tools/balance_tool_ui.h"
#include "ui/framework/bottom_menu_ui.h"

namespace farland {
namespace {

TEST_F(FieldScenario, TheBalanceButtonTakesADeveloperToTheTestGrounds) {
  PlayAs(kFighter);
  WaitUntilFree();
  BottomMenuUI::Instance()->OnTempMenu(true);
  ui.Run(0.2);
  ui.Tap("BalanceToolBtn");
  ui.Run(0.3);
  ui.Tap("YesOrNotWindow/Button_OK");
  ui.WaitUntil([] { return FieldScene::Stage() && FieldScene::Stage()->Index == 2102; }, "the test grounds", 30);
  WaitUntilFree();
  EXPECT_EQ(FieldScene::Stage()->ModeType, TBL::ModeType_QaTest);
  ui.Run(1);
  ui.Screenshot("test_grounds");

  EXPECT_FALSE(BalanceToolUI::IsOpen());
  BottomMenuUI::Instance()->OnTempMenu(true);
  ui.Run(0.2);
  ui.Tap("BalanceToolBtn");
  ui.WaitUntil([] { return BalanceToolUI::IsOpen(); }, "the testers' panel", 10);
}

}  // namespace
}  // namespace farland
