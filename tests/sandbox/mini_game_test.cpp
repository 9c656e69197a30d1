// The sandbox's payment of the runner mini-game's reward.

#include <gtest/gtest.h>

#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/mail.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"
#include "tests/scenarios/other_player.h"

namespace farland {
namespace {

constexpr int kFighter = 10001;
constexpr auto kSystemMail = static_cast<int8_t>(TBL::MailType_System);

TEST(SandboxMiniGameTest, AClaimIsMailedAsMoneyUpToTheMostTheGamePays) {
  UiDriver ui;
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  Lockstep lockstep{sandbox};
  OtherPlayer ann{ui, sandbox, kFighter, "Anna"};
  ann.EnterWorld();
  const auto& vars = sandbox.World().Vars();
  const int32_t zen = static_cast<int32_t>(vars.SellItem_RewardZenId);
  const int64_t most = vars.Minigame_MaxZen;
  ASSERT_EQ(most, 50000) << "as the runner promises";

  // Claims of nothing bring no mail; the next ones are mailed in their order, as the Zen the runner showed for them:
  // 1000 for every 100 banked, and never more than the most, even for a claim past what the runner banks.
  for (const int32_t score : {0, -5, 300, 9000}) ann.Send(CTS_MINI_GAME_MAIL_REWARD_REQT{.Score = score});
  for (const int64_t paid : {int64_t{3000}, most}) {
    const STC_MAIL_NEW_NTFT mailed = ann.Await<STC_MAIL_NEW_NTF>();
    ASSERT_TRUE(mailed.NewMail);
    EXPECT_EQ(mailed.NewMail->MailType, kSystemMail);
    EXPECT_EQ(mailed.NewMail->MailMessage, "Mail_System_Minigame");
    EXPECT_EQ(mailed.NewMail->MailItemIndex, zen);
    EXPECT_EQ(mailed.NewMail->MailItemCount, paid);
    EXPECT_GT(mailed.NewMail->MailKeepTime, 0);
  }
  ui.Run(0.3, 0.1);
  const auto mailed = ann.Received<STC_MAIL_NEW_NTF>();
  ASSERT_EQ(mailed.size(), 2U);

  // Taking the mail pays the money into the purse, as a new total.
  const int64_t before = ann.Character().inventory.CountOf(zen);
  ann.Send(CTS_MAIL_ITEM_GET_REQT{.MailType = kSystemMail, .GetItemMailSeq = mailed[1].NewMail->MailSeq});
  const STC_MAIL_ITEM_GET_ACKT taken = ann.Await<STC_MAIL_ITEM_GET_ACK>();
  ASSERT_EQ(taken.GetItemList.size(), 1U);
  EXPECT_EQ(taken.GetItemList[0]->ItemIndex, zen);
  EXPECT_EQ(taken.GetItemList[0]->ItemCount, before + most);
  EXPECT_EQ(ann.Character().inventory.CountOf(zen), before + most);
}

}  // namespace
}  // namespace farland
