#include "data/tables/groups/quest_table.h"
#include "tests/scenarios/scenario.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

TEST_F(Scenario, TheMenuListsWhatWindowsOffer) {
  PlayAs(kFighter);
  TopMenuController& menu = *TopMenuController::Instance();
  std::string opened;
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  EXPECT_FALSE(ui.Shows("Market"));
  TopMenuController::Offer(menu, TBL::MenuBtnType_Trade, [&] { opened += "market "; });
  TopMenuController::Offer(menu, TBL::MenuBtnType_Shop, [&] { opened += "shop "; });
  menu.CheckNewEvent(TBL::MenuBtnType_Trade, true);
  ui.Step();
  ui.Screenshot("top_menu");
  ui.TapText("Market");
  ui.Tap("ShopBtn");
  ui.WaitForText("The shop opens at level 16.");
  EXPECT_EQ(opened, "market ");

  // Displaced by another window, it can be unfolded again.
  BattleUIController::Instance()->OpenUIProcess(UIType::RIGHT);
  EXPECT_FALSE(ui.IsShown("ExtendMenu"));
  EXPECT_TRUE(ui.IsShown("ExtendNew"));
  ui.Tap("ExtendBtn");
  ui.PressBack();
  ui.WaitForHidden("ExtendMenu");

  BattleUIController::Instance()->PlayLevelEffect(2, 1);
  ui.Run(0.8);
  EXPECT_EQ(ui.TextOf("LevelBanner"), "Level Up 2");
  ui.Screenshot("level_up");
}

}  // namespace
}  // namespace farland
