/*
 * Drives the mailbox through its buttons against the sandbox server: taking one mail, taking all
 * of a tab, a refusal, and a reward that arrives as mail. Mails are sent or cleared on the sandbox
 * side, the window is opened and tapped, and the row count, the mail manager and the recorded
 * requests are checked. Each scenario ends by comparing the client's items with the sandbox
 * character's.
 */
#include "protocol/messages/mail.h"
#include "data/state/runner_reward.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/battle_system.h"
#include "sandbox/messages/mail.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/events/view/mail_ui.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

class MailScenario : public ItemScenario {
 protected:
  static MailUI& Mailbox() { return *MailUI::Instance(); }

  void OpenMailbox() {
    ui.WaitForHidden("MapBanner");
    ui.Tap("ExtendBtn");
    ui.Run(0.5);
    ui.TapText("Mail");
    ui.Run(0.5);
    ASSERT_TRUE(MailUI::IsOpen());
  }
};

TEST_F(MailScenario, OneMailThenAllOfATabWhileAnotherExpires) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  EXPECT_TRUE(MailManager::Instance()->NewMail.Get());
  OpenMailbox();
  ASSERT_EQ(Mailbox().RowCount(), 1);
  ui.Screenshot("mailbox");
  ui.Tap("GetMailBtn");
  ui.WaitUntil([] { return Mailbox().RowCount() == 0; }, "the welcome mail");
  ui.Run(2);
  // The tap dismisses the reward display, and the wait keeps later taps from coming while it is
  // still up.
  ui.TapAt({640, 100});
  ui.WaitUntil([] { return !RewardDisplayer::Instance()->Opened(); }, "the reward display to close");
  ExpectSameItems(anna);
  EXPECT_TRUE(ui.Shows("Healing Potion"));
  // The tab is empty now, and says so.
  EXPECT_EQ(ui.TextOf("MailCount"), "0");
  EXPECT_TRUE(ui.IsShown("EmptyObj"));
  EXPECT_FALSE(ui.Get<Button>("AllReceiveBtn").Interactable());

  // Its sequence puts it last in the list, which runs from the top.
  sandbox::SendMail(
      World(), anna,
      {.MailSeq = 1, .MailMessage = "Mail_System_BagFull", .MailType = 1, .MailItemIndex = kPotion, .MailItemCount = 2},
      1);
  ui.Run(0.3);
  ui.Tap("SystemToggle");
  ui.Run(0.3);
  // Two mails were in this tab from the start, and the one just sent makes three.
  ASSERT_EQ(Mailbox().RowCount(), 3);
  // The answers take their time, so that the short-lived mail runs out during the run.
  for (int i = 0; i < 3; ++i) Script().Delay(PacketID::CTS_MAIL_ITEM_GET_REQ, 1.5);
  // About 0.6 seconds have run since the mail was sent with a lifetime of 1, and the first answer
  // takes 1.5, so the mail expires within that wait.
  ui.Tap("AllReceiveBtn");
  ui.WaitUntil([] { return !Mailbox().IsAllReceiveMode(); }, "the run", 20);
  ui.Run(0.5);
  EXPECT_EQ(Mailbox().RowCount(), 0);
  EXPECT_EQ(MailManager::Instance()->GetMailCount(), 0);
  EXPECT_FALSE(MailManager::Instance()->NewMail.Get());
  // It ran out while the first answer was on its way; that neither sent the first again nor stopped the run.
  const auto asked = Script().Received<CTS_MAIL_ITEM_GET_REQ>();
  // The record covers the whole scenario: entry 0 is the welcome mail taken singly, entries 1 and
  // 2 belong to the run. The expired mail, sequence 1, must not be among them.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_NE(asked[1].GetItemMailSeq, asked[2].GetItemMailSeq);
  EXPECT_NE(asked[2].GetItemMailSeq, 1);
  ExpectSameItems(anna);
}

TEST_F(MailScenario, ANewMailIsListedAndARefusalKeepsIt) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenMailbox();
  ui.Tap("SystemToggle");
  ui.Run(0.3);
  ASSERT_EQ(Mailbox().RowCount(), 2);
  // The item parameter is text that is no number; the mail must be listed all the same, and
  // without reopening the window.
  sandbox::SendMail(World(), anna,
                    {.MailMessage = "Mail_System_BagFull",
                     .MailType = 1,
                     .MailItemIndex = kPotion,
                     .MailItemCount = 1,
                     .MailItemParam = "not a level"},
                    600);
  ui.Run(0.3);
  EXPECT_EQ(Mailbox().RowCount(), 3);
  // The refusal has to be in place before the tap sends the first request. It must end the run, or
  // the wait below would time out.
  Script().Refuse(PacketID::CTS_MAIL_ITEM_GET_REQ, ErrorCode::State_Error);
  ui.Tap("AllReceiveBtn");
  ui.WaitUntil([] { return !Mailbox().IsAllReceiveMode(); }, "the refusal");
  EXPECT_EQ(Mailbox().RowCount(), 3);
  ExpectSameItems(anna);
}

// The runner's reward, kept on the phone, is claimed once on entering the world and comes back as a mail of money.
TEST_F(MailScenario, TheRunnersRewardArrivesAsMailAndIsTaken) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  // With the mailbox emptied before entering, the counts of 1 further down can only mean the
  // reward.
  anna.Get<sandbox::Mailbox>().mails.clear();
  RunnerReward::AddCachedReward(300);
  EnterWorld(anna);
  ui.WaitUntil([this] { return !Script().Received<CTS_MINI_GAME_MAIL_REWARD_REQ>().empty(); }, "the claim");
  // The extra time lets a second claim show itself, if one were sent, before the claims are
  // counted.
  ui.Run(0.5);
  const auto claims = Script().Received<CTS_MINI_GAME_MAIL_REWARD_REQ>();
  ASSERT_EQ(claims.size(), 1U);
  EXPECT_EQ(claims[0].Score, 300);
  EXPECT_EQ(RunnerReward::GetCachedReward(), 0);
  ASSERT_EQ(MailManager::Instance()->GetSystmMailCount(), 1);

  const int32_t zen = static_cast<int32_t>(TableManager::Vars()->SellItem_RewardZenId);
  // Read while the reward still lies in the mail, so the difference at the end is what taking it
  // brought.
  const int64_t before = anna.inventory.CountOf(zen);
  OpenMailbox();
  ui.Tap("SystemToggle");
  ui.Run(0.3);
  ASSERT_EQ(Mailbox().RowCount(), 1);
  EXPECT_TRUE(ui.Shows("Your run's reward"));
  ui.Screenshot("mailbox_runner_reward");
  ui.Tap("GetMailBtn");
  ui.WaitUntil([] { return Mailbox().RowCount() == 0; }, "the reward mail");
  // 300 points give 3000, ten for each point. This checks the sandbox's side; the comparison after
  // it checks that the client agrees.
  EXPECT_EQ(anna.inventory.CountOf(zen), before + 3000) << "the Zen that the runner showed for three hundred points";
  ExpectSameItems(anna);
}

}  // namespace
}  // namespace farland
