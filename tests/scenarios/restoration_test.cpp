/*
 * Plays the restoration window against the sandbox server. One test puts a lost-experience record
 * into a character before she enters the world and buys it back through the window; the other
 * pushes loss packets from a script and checks that the rows, the counter and the selection
 * follow. The first compares the client's experience with the server's as well, so a window that
 * merely looks right would still fail.
 */
#include "ui/features/character/view/restoration_ui.h"

#include "data/state/character_info.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/login_info.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/messages/restoration.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/state/restoration_manager.h"

namespace farland {
namespace {

RestorationUI& Window() { return *RestorationUI::Instance(); }

TEST_F(ItemScenario, ALossIsRestored) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.exp = 50;
  sandbox::SheetOf(anna).ResetExpFreeCount = 0;
  // Kept for three hours, an hour ago.
  anna.Get<sandbox::ExpLosses>().kept.push_back(
      {.loss = {.Seq = 7, .RemainSec = 3 * 3600, .LossExp = 30, .RestoreCost = 40},
       .endsAt = sandbox::World::UnixNow() + 2 * 3600});
  // The loss has to be in place by now, since nothing in this test pushes it to the client later.
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  ui.WaitForShown("RestorationBtn");
  ui.Tap("RestorationBtn");
  ui.Run(0.4);
  ASSERT_TRUE(Window().Opened());
  ASSERT_EQ(Window().RowCount(), 1);
  EXPECT_EQ(ui.TextOf("ListCnt"), "1/20");
  EXPECT_FALSE(ui.Get<Button>("RestoreBtn").Interactable());
  // The stored end lies two hours ahead and a few seconds have gone by, hence 1h 59m; the record's
  // own three hours are not what counts. Reaching this line more than a minute after the staging
  // would fail it.
  EXPECT_TRUE(ui.TextOf("RemainTime").starts_with("1h 59m")) << ui.TextOf("RemainTime");

  ui.TapText("30");
  EXPECT_EQ(ui.TextOf("CostCnt"), "40");
  ui.Screenshot("restore");
  ui.Tap("RestoreBtn");
  ui.WaitForText("Restore the lost experience?");
  ui.Run(0.3);
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return Window().RowCount() == 0; }, "the restore");
  // The 50 she had and the 30 restored make 80.
  EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharExp.Get(), 80u);
  EXPECT_EQ(anna.exp, 80);
  EXPECT_FALSE(RestorationManager::Instance()->HasLoss());
  EXPECT_EQ(ui.TextOf("ListCnt"), "0/20");
  ExpectSameItems(anna);
}

// An experience loss and an item loss may share a sequence; each removal takes only its own kind.
TEST_F(ItemScenario, RemovingALossKeepsTheOtherKind) {
  PlayAs(kFighter);
  WaitUntilFree();
  Script().Push(STC_LOSS_EXP_LIST_NTFT{
      .LossExpList = {LossExpInfoT{.Seq = 3, .RemainSec = 60, .LossExp = 10, .RestoreCost = 1}}});
  Script().Push(
      STC_LOSS_ITEM_LIST_NTFT{.LossItemList = {LossItemInfoT{
                                  .Seq = 3,
                                  .RemainSec = 60,
                                  .LossItem = ServerItemInfoT{.ItemSeq = 900, .ItemIndex = kPotion, .ItemCount = 1}}}});
  ui.Run(0.3);
  Window().Open();
  ui.Run(0.3);
  ui.Tap("ItemToggle");
  ASSERT_EQ(Window().RowCount(), 1);
  ui.TapText("Healing Potion");
  // The selected potion also has sequence 3, so a removal that matched the sequence alone would
  // drop its row or its selection.
  Script().Push(STC_LOSS_EXP_DELETE_NTFT{.Seq = 3});
  ui.Run(0.2);
  EXPECT_EQ(Window().RowCount(), 1);
  EXPECT_TRUE(Window().SelectLossInfo());

  // A loss that arrives while its tab is shown is counted at once.
  Script().Push(
      STC_LOSS_ITEM_LIST_NTFT{.LossItemList = {LossItemInfoT{
                                  .Seq = 4,
                                  .RemainSec = 60,
                                  .LossItem = ServerItemInfoT{.ItemSeq = 901, .ItemIndex = kPotion, .ItemCount = 1}}}});
  ui.Run(0.2);
  EXPECT_EQ(ui.TextOf("ListCnt"), "2/20");
  Script().Push(STC_LOSS_ITEM_DELETE_NTFT{.Seq = {3}});
  ui.Run(0.2);
  EXPECT_EQ(Window().RowCount(), 1);
  // Loss 4 still has its row, but the selection was on 3 and must not slide to the survivor.
  EXPECT_FALSE(Window().SelectLossInfo());
  EXPECT_EQ(ui.TextOf("CostCnt"), "0");
}

}  // namespace
}  // namespace farland
