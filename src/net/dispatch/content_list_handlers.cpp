// The lists of quests, mail, shops and friends that follow a login. They add and update, and never remove.

#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "rules/classifications.h"
#include "rules/server_clock.h"
#include "ui/features/chat/friend_manager.h"
#include "ui/features/events/mail_manager.h"
#include "ui/features/quest/quest_manager.h"
#include "ui/features/shop/shop_manager.h"

namespace farland {
namespace {

using QuestRow = QuestManager::QuestRow;

// Only these three quest types can wait for a hand-in, and reaching the goal is enough: with a
// ChallengeValue of 10, progress of 10 passes and 9 does not.
bool AwaitsHandIn(const QuestRow& row, int64_t progress) {
  return FLM_Extentions::IsOneOf(row.QuestType, TBL::QuestType_Main, TBL::QuestType_Story, TBL::QuestType_Sub) &&
         progress >= row.ChallengeValue;
}

// Builds the entry of a finished quest from its table row alone. The progress is set to the goal,
// so a row with a ChallengeValue of 10 shows 10, and both the completed and the reward flag are
// set.
Shared<QuestInfo> Finished(const QuestRow& row) {
  return Share(QuestInfo{.QuestIndex = static_cast<int32_t>(row.Index),
                         .ProgresValue = row.ChallengeValue,
                         .CompletedState = true,
                         .Reward = true});
}

// Only the first successor counts, and 0 there means none. An empty list or {0} ends the chain,
// while {7} continues it.
bool EndsItsChain(const QuestRow& row) { return row.NextQuestIndex.empty() || row.NextQuestIndex.front() == 0; }

}  // namespace

FARLAND_HANDLER(STC_QUEST_RUN_LIST_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const auto& entry : packet.QuestRunList()) {
    quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = entry.QuestIndex(),
                                         .ProgresValue = entry.ProgresValue(),
                                         .CompletedState = entry.CompletedState()}));
    // The row is needed only for the hand-in check, so a running quest that the table lacks has
    // still been added above.
    const auto row = TableManager::GetQuest(entry.QuestIndex());
    if (row && AwaitsHandIn(*row, entry.ProgresValue())) quests->AddCompleteQuestList(entry.QuestIndex());
  }
}

FARLAND_HANDLER(STC_QUEST_COM_LIST_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const auto& entry : packet.QuestComList()) {
    // The goal comes from the row, so a finished quest without one cannot be built and is passed
    // over.
    if (const auto row = KnownRow(TableManager::GetQuest, "quest", entry.QuestIndex())) {
      quests->AddQuestInfo(Finished(*row));
    }
  }
  // Asked after the loop, so that the answer can take in the finished quests just added.
  UserInfo::Instance()->IsEndTutorial = quests->IsTutorialClear();
}

// An achievement whose chain goes on is represented by its running successor.
FARLAND_HANDLER(STC_ACHIEVEMENT_COM_LIST_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const int32_t index : packet.AchievementComList()) {
    // An entry that the manager already holds is kept, so a finished copy does not overwrite its
    // progress.
    if (quests->GetQuestInfo(index)) continue;
    const auto row = KnownRow(TableManager::GetQuest, "achievement", index);
    // In a chain 1, 2, 3, finished steps 1 and 2 add nothing, because each names a successor. Step
    // 3 names none and is added as finished.
    if (row && EndsItsChain(*row)) quests->AddQuestInfo(Finished(*row));
  }
}

FARLAND_HANDLER(STC_MAIL_LIST_NTF, packet) {
  for (const auto& mail : packet.MailList()) {
    // The keep time is stored as sent and also as an end date worked out on arrival, because a
    // span of seconds alone does not tell when it began.
    MailManager::Instance()->AddMailDataInfo(
        Share(MailDataInfo{.MailSeq = mail.MailSeq(),
                           .MailRead = mail.MailRead(),
                           .MailMessage = mail.MailMessage(),
                           .MailKeepTime = mail.MailKeepTime(),
                           .MailKeepDate = Helpers::GetEndDateByAddSecond(static_cast<double>(mail.MailKeepTime())),
                           .MailType = mail.MailType(),
                           .MailItemIndex = mail.MailItemIndex(),
                           .MailItemCount = mail.MailItemCount(),
                           .MailItemParam = mail.MailItemParam()}));
  }
}

FARLAND_HANDLER(STC_MAIL_COUNT_NTF, packet) {
  // The marks are only raised here. A count of zero leaves a mark as it was, so this message
  // cannot clear one.
  if (packet.NewMailCount() > 0) MailManager::Instance()->NewMail.Set(true);
  if (packet.NewPVPRewardCount() > 0) MailManager::Instance()->NewPvp.Set(true);
}

FARLAND_HANDLER(STC_SHOP_AUTO_LIST_NTF, packet) {
  ShopManager& shops = *ShopManager::Instance();
  for (const auto& entry : packet.InfoList()) {
    const auto count = static_cast<int32_t>(entry.ItemCount());
    // The type decides which of the three automatic lists takes the item. An entry of any other
    // type is skipped without ending the loop.
    switch (entry.AutoType()) {
      case ShopAutoType::AutoBuy: shops.AddAutoInfo(entry.ItemIndex(), count); break;
      case ShopAutoType::AutoSell: shops.AddAutoSellInfo(entry.ItemIndex(), count, false); break;
      case ShopAutoType::AutoDismantle: shops.AddAutoDecomposeInfo(entry.ItemIndex(), count, false); break;
      default: break;
    }
  }
}

FARLAND_HANDLER(STC_SHOP_BUY_LIMIT_LIST_NTF, packet) {
  ShopManager& shops = *ShopManager::Instance();
  for (const auto& entry : packet.ShopBuyLimitList()) {
    // The packet entry supplies the counts, but the reset type comes from the shop table. A
    // product without a row is therefore left out.
    const auto row = KnownRow(TableManager::GetShop, "product", entry.ShopIndex());
    if (!row) continue;
    shops.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = entry.ShopIndex(),
                                           .buyAmount = entry.BuyCount(),
                                           .charSeq = entry.CharSeq(),
                                           .ResetType = row->ResetTimeType}));
  }
  // The best products are added as a pair, so a list of none or one adds nothing, and entries
  // after the second are ignored.
  if (const auto hot = packet.CashShopViewHot(); hot.size() > 1) shops.AddBestProduct(hot[0], hot[1]);
  for (const int32_t index : packet.CashShopViewMonth()) shops.AddMontlyProduct(index);
}

FARLAND_HANDLER(STC_SHOP_HIDE_OPEN_BUY_LIST_NTF, packet) {
  for (const auto& entry : packet.ShopHideOpenBuyList()) {
    // Unlike a buy limit, an entry whose product has no row is still added, with a default reset
    // type.
    const auto row = TableManager::GetShop(entry.ShopIndex());
    ShopManager::Instance()->AddHideInfo(Share(
        ShopHideInfo{.ShopIndex = entry.ShopIndex(), .ResetType = row ? row->ResetTimeType : TBL::ResetTimeType{}}));
  }
}

FARLAND_HANDLER(STC_REBUY_ITEM_LIST_NTF, packet) {
  const auto sold = packet.ReBuyInfoList();
  // Goes from the last entry to the first, so three entries reach the manager as 2, 1, 0. The
  // index must be signed: an empty list starts it at -1, and the loop does not run.
  for (int i = sold.size() - 1; i >= 0; --i) {
    const auto item = sold[i].ReBuyItem();
    // The nested item can be absent from an entry. Such an entry is logged by its sequence number,
    // and the remaining ones are still added.
    if (!item) {
      LogSkipped("buy-back entry", sold[i].Seq());
      continue;
    }
    ShopManager::Instance()->AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = sold[i].Seq(),
                                                              .ItemIndex = item->ItemIndex(),
                                                              .ItemLevel = item->ItemLevel(),
                                                              .ItemCount = item->ItemCount()}));
  }
}

FARLAND_HANDLER(STC_FRIEND_LIST_ACK, packet) {
  for (const auto& entry : packet.FriendList()) {
    // Friends are added one by one to what the manager holds; nothing is emptied first, so a
    // friend absent from this list is not taken out.
    FriendManager::Instance()->AddFriendInfo(
        Share(FriendInfoData{.CharNick = entry.CharNick(), .CharClass = entry.CharClass(), .Answer = entry.Answer()}));
  }
}

FARLAND_REFUSAL_HANDLER(STC_FRIEND_LIST_NAK);

FARLAND_EMPTY_HANDLER(STC_SHOP_FREE_BUY_LIST_NTF);
// These matter only to the request that they answer.
FARLAND_EMPTY_HANDLER(STC_ACCOUNT_STORE_ITEM_LIST_NTF);
// These refusals have empty handlers so that they put no line in the message list, as
// FARLAND_REFUSAL_HANDLER would.
FARLAND_EMPTY_HANDLER(STC_ACCOUNT_STORE_ITEM_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_SHOP_INFO_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_REBUY_ITEM_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_ACHIEVEMENT_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_MISSION_LIST_NAK);

}  // namespace farland
