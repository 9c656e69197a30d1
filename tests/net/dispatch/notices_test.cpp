/*
 * Plays the server's part against the client's stores: a test builds a notice, has it encoded and
 * handled as a packet, then reads what the managers and the user record hold. Tests that need
 * static tables load them as JSON before the managers that use them are made and before the notice
 * arrives. The handlers run inside the call that delivers the notice, so results, events and
 * exceptions can be checked on the next line. Several tests send a notice twice or leave records
 * out, because repeats and gaps are where a store could double, lose or half apply something.
 */
#include <gmock/gmock.h>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/pvp.h"
#include "protocol/messages/ranking.h"
#include "protocol/messages/server_move.h"
#include "rules/server_clock.h"
#include "support/absent_error.h"
#include "tests/data/state/store_test.h"
#include "tests/harness/expected_errors.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/state/ranking_handlers.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The table of the server move test spells this index out inside its JSON text, so a change here
// has to be made there too.
constexpr int32_t kScroll = 3001;

class NoticesTest : public StoreTest {
 protected:
  // Encodes the message first and finds the handler by the code of the finished packet, so the
  // encoding and the registration are tested along with the handler. The call is direct: what the
  // handler throws comes out here, which the test for absent records relies on.
  template <class Value>
  static void Receive(const Value& message) {
    const Packet packet = Helper::BUILD(message);
    Register::GETINSTANCE().Find(packet->GetCode())(*packet);
  }

  // Takes a member pointer or a callable, since std::invoke accepts both, and works on lists of
  // objects as well as of pointers. The call to front() stands inside decltype and is not
  // evaluated, so an empty list gives an empty vector.
  static auto Each(const auto& records, auto field) {
    std::vector<std::decay_t<decltype(std::invoke(field, records.front()))>> values;
    for (const auto& record : records) values.push_back(std::invoke(field, record));
    return values;
  }

  // Being a member initialiser, this makes the user record before a test body starts, and so
  // before the managers made there.
  UserInfo& user = Make<UserInfo>();
};

TEST_F(NoticesTest, TheServersZoneDatesTheInventoryWhichKeepsItsSlotOrder) {
  Table("FLM_Item", R"({"Item": [{"Index": 5, "TradeCheatPeriod": 3600}]})");
  Make<RestorationManager>();
  Make<QuestManager>();
  Make<GuildManager>();
  const PvpManager& pvp = Make<PvpManager>();
  // The two stats have different values so that the check can tell them apart: StatExCha of the
  // store is expected to hold 3, which arrived as StatWealth, and not 7.
  Receive(STC_CHARACTER_SUB_INFO_NTFT{.StatExCha = 7,
                                      .StatWealth = 3,
                                      .PrisonEscapeRemainSec = 86400,
                                      .ServerTimeStamp = 1'600'000'000,
                                      .ServerLocalTimeUtcTimeDiff = 9});
  EXPECT_EQ(user.CharExStats->StatExCha, 3);
  // The 86400 s are one day counted from the epoch, hence 2 January 1970 at midnight. The zone of
  // 9 hours is not added here; with it the time would be 09:00.
  EXPECT_EQ(pvp.PrisonEndDate, DateTime(1970, 1, 2));
  EXPECT_EQ(Helpers::GetNowTime().UnixSeconds(), 1'600'000'000);

  // The third item has no count and must be left out. The others arrive with slots 5 and 1 and are
  // expected by slot, so sequence 2 comes before sequence 1.
  Receive(STC_INVENTORY_NTFT{.ItemList = {DBLoadItemInfoT{.ItemSeq = 1, .ItemIndex = 5, .ItemCount = 1, .ItemSlot = 5},
                                          DBLoadItemInfoT{.ItemSeq = 2, .ItemIndex = 6, .ItemCount = 1, .ItemSlot = 1},
                                          DBLoadItemInfoT{.ItemSeq = 3, .ItemIndex = 5, .ItemSlot = 3}}});
  EXPECT_THAT(Each(user.ItemList, &ItemInfo::ItemSeq), ElementsAre(2, 1));
  // Both times start at the epoch plus the 9 hours of the server's zone set by the earlier notice.
  // Item 6 has no table row and stays at 09:00; item 5 adds its period of 3600 s and gets 10:00.
  EXPECT_THAT(Each(user.ItemList, &ItemInfo::ItemTradeLimitTime),
              ElementsAre(DateTime(1970, 1, 1, 9), DateTime(1970, 1, 1, 10)));
}

TEST_F(NoticesTest, ARepeatedPetListReplacesTheRecentPets) {
  Table("FLM_Pet", R"({"Pet": [{"Index": 20, "IsView": true}, {"Index": 10, "IsView": true}, {"Index": 30}]})");
  // The same list comes twice with a different count. If the second were appended, the recent pets
  // would be doubled; if it were ignored, pet 20 would still show 1 instead of 4.
  for (const int32_t count : {1, 4}) {
    Receive(STC_PET_LIST_NTFT{
        .PetList = {UserPetInfoT{.PetIndex = 20, .PetCount = count}, UserPetInfoT{.PetIndex = 30, .PetCount = 1}},
        .LatelyPetList = {10, 30, 20}});
  }
  // Pet 10 is listed although the user owns none, because the table marks it for view. Pet 30 is
  // owned but lacks that mark, so it is missing here and among the recent pets.
  EXPECT_THAT(Each(user.PetList, &PetInfo::PetIndex), ElementsAre(10, 20));
  // The recent pets come out in the reverse of the order sent: 10, 30, 20 becomes 20, 10 once 30
  // is dropped.
  EXPECT_THAT(Each(user.LastPetList, &PetInfo::PetIndex), ElementsAre(20, 10));
  EXPECT_THAT(Each(user.LastPetList, &PetInfo::PetCount), ElementsAre(4, 0));
}

TEST_F(NoticesTest, QuestsAreMarkedByProgressAndOnlyAChainsLastAchievementIsKept) {
  Table("FLM_Quest", R"({"Quest": [
    {"Index": 1, "QuestType": "QuestType_Main", "ChallengeValue": 10},
    {"Index": 2, "QuestType": "QuestType_Sub", "ChallengeValue": 10},
    {"Index": 3, "QuestType": "QuestType_Achievement", "ChallengeValue": 10},
    {"Index": 4, "ChallengeValue": 6, "NextQuestIndex": [5]}, {"Index": 5, "NextQuestIndex": [0]}, {"Index": 6}]})");
  const QuestManager& quests = Make<QuestManager>();
  Receive(STC_QUEST_RUN_LIST_NTFT{
      .QuestRunList = {QuestRunInfoT{.QuestIndex = 1, .CompletedState = false, .ProgresValue = 10},
                       QuestRunInfoT{.QuestIndex = 2, .CompletedState = true, .ProgresValue = 9},
                       QuestRunInfoT{.QuestIndex = 3, .CompletedState = false, .ProgresValue = 10}}});
  // Quest 1 has reached 10 of 10 and is not yet completed, so it is listed. Quest 2 is already
  // completed and stands at 9; quest 3 has reached its goal too, but is an achievement.
  EXPECT_THAT(quests.completeQuestList, ElementsAre(1));

  // Of these, 99 has no table row and 4 leads on to 5, so neither is kept. Quest 5 names 0 as its
  // next quest, which counts as the end of the chain, and 6 names none.
  Receive(STC_ACHIEVEMENT_COM_LIST_NTFT{.AchievementComList = {3, 4, 99, 5, 6}});
  EXPECT_THAT(quests.QuestDictionary().Keys(), ElementsAre(1, 2, 3, 5, 6));
  // Quest 3 was already there from the run list, and the achievement list does not turn that
  // running entry into a finished one. Quest 6 is new and does arrive finished.
  EXPECT_FALSE(quests.GetQuestInfo(3)->IsFinished());
  EXPECT_TRUE(quests.GetQuestInfo(6)->IsFinished());
}

TEST_F(NoticesTest, AnUnknownProductCostsOnlyItsOwnEntry) {
  Table("FLM_Shop", R"({"Shop": [{"Index": 1}, {"Index": 3}]})");
  const ShopManager& shops = Make<ShopManager>();
  // Product 2 has no table row and stands between two that have one, so the check on key 3 shows
  // that the handler goes on after the unknown entry.
  Receive(
      STC_SHOP_BUY_LIMIT_LIST_NTFT{.ShopBuyLimitList = {ShopBuyLimitInfoT{.CharSeq = 0, .ShopIndex = 1, .BuyCount = 1},
                                                        ShopBuyLimitInfoT{.CharSeq = 0, .ShopIndex = 2, .BuyCount = 1},
                                                        ShopBuyLimitInfoT{.CharSeq = 0, .ShopIndex = 3, .BuyCount = 1}},
                                   .CashShopViewHot = {7, 8, 9},
                                   .CashShopViewMonth = {4}});
  EXPECT_THAT(shops.ShopLimitDictionary().Keys(), ElementsAre(1, 3));
  // The hot list fills the best products by position: the second of 7, 8, 9 is 8.
  EXPECT_EQ(shops.ShopBestProduct02().Get(), 8);
  EXPECT_THAT(shops.ShopMontlyDictionary().Keys(), ElementsAre(4));
  EXPECT_THAT(LoggedText(), HasSubstr("unknown product 2"));

  const auto sold = [](int64_t seq) { return ReBuyItemInfoT{.Seq = seq, .ReBuyItem = ServerItemInfoT{}}; };
  // Entry 2 has no item and is passed over in this full list, whereas the notice that adds entries
  // throws for such a gap. The keys come back in reverse, 3 before 1.
  Receive(STC_REBUY_ITEM_LIST_NTFT{.ReBuyInfoList = {sold(1), ReBuyItemInfoT{.Seq = 2}, sold(3)}});
  EXPECT_THAT(shops.ShopRebuyDictionary().Keys(), ElementsAre(3, 1));
}

TEST_F(NoticesTest, AMoveOnThisServerEmptiesAUsedUpStackButMakesNoEmptyOne) {
  Table("FLM_Item", R"({"Item": [{"Index": 3001, "IsViewInventory": true}]})");
  Make<NetworkClient>();
  Make<PvpManager>();
  ItemManager& items = Make<ItemManager>();
  items.Create(1, kScroll, 1, 0, 0, false);
  // Items 1 and 2 carry no total count. Item 1 exists with an amount of 1 and has to disappear;
  // item 2 does not exist and must not be created just to hold nothing. Item 3 is unknown as well,
  // but its total of 4 makes it a real stack.
  STC_MOVE_SERVER_NTFT move{
      .UpdateItemInfoList = {UpdateItemInfoT{.ItemSeq = 1, .ItemIndex = kScroll},
                             UpdateItemInfoT{.ItemSeq = 2, .ItemIndex = kScroll},
                             UpdateItemInfoT{.ItemSeq = 3, .ItemIndex = kScroll, .ItemTotCount = 4}}};
  move.MapIndex = 1002;
  Receive(move);
  EXPECT_FALSE(items.GetItemBySeq(1));
  EXPECT_FALSE(items.GetItemBySeq(2));
  EXPECT_EQ(items.GetItemBySeq(3)->ItemAmount, 4);
}

TEST_F(NoticesTest, OnlyANewMailRaisesItsMark) {
  MailManager& mail = Make<MailManager>();
  // Mail of type 3 raises the PvP mark and leaves the general one down; type 1, sent later, does
  // the opposite.
  const STC_MAIL_LIST_NTFT settlement{.MailList = {MailInfoT{.MailSeq = 1, .MailType = 3}}};
  Receive(settlement);
  EXPECT_TRUE(mail.NewPvp.Get());
  EXPECT_FALSE(mail.NewMail.Get());

  // The mark is lowered by hand, as if the mail had been seen. The same list then brings sequence
  // 1 again, which is already known, so the mark has to stay down.
  mail.NewPvp.Set(false);
  Receive(settlement);
  Receive(STC_MAIL_LIST_NTFT{.MailList = {MailInfoT{.MailSeq = 2, .MailType = 1}}});
  // A count notice with nothing filled in must not lower the mark that mail 2 has just raised.
  Receive(STC_MAIL_COUNT_NTFT{});
  EXPECT_FALSE(mail.NewPvp.Get());
  EXPECT_TRUE(mail.NewMail.Get());
  // Mail 2 is what raised the general mark, so deleting it lowers the mark again.
  mail.DeleteMailDataInfo(2);
  EXPECT_FALSE(mail.NewMail.Get());
}

TEST_F(NoticesTest, AKillLandsInTheHistoryWholeWithTheDateItsRevengeEnds) {
  const PvpManager& pvp = Make<PvpManager>();
  // Read before the notice is handled, because the handler turns the remaining 600 s into a date
  // by a clock that has moved on a little by then; the tolerance of one second below covers the
  // gap.
  const DateTime before = Helpers::UtcNow();
  Receive(STC_PVP_HISTORY_ADD_NTFT{.AddInfo = PVPHistoryInfoT{.PVPHistorySeq = 9,
                                                              .TargetCharNick = "Vex",
                                                              .TagerCharGuildEmblem = 4,
                                                              .RemainRevenge = 2,
                                                              .RevengeEndTime = 600,
                                                              .LossItemSeq5 = 77}});
  const auto kill = pvp.PvpHistoryDictionary().At(9);
  EXPECT_EQ(kill->TargetCharNick, "Vex");
  EXPECT_EQ(kill->TagerCharGuildEmblem, 4);
  EXPECT_EQ(kill->RemainRevenge, 2);
  EXPECT_EQ(kill->LossItemSeq5, 77);
  EXPECT_NEAR(TotalSeconds(kill->RevengeEndDate - before), 600, 1);
}

// A revenge that cost no item is counted and told like one that did; one that cost an item also updates it.
TEST_F(NoticesTest, ARevengeIsCountedWithOrWithoutAPrice) {
  PvpManager& pvp = Make<PvpManager>();
  ItemManager& items = Make<ItemManager>();
  items.Create(4, kScroll, 6, 0, 0, false);
  // The answers below name history entry 9 and give the new number of revenges, so the entry has
  // to exist first. It starts at 3 and goes to 2, then 1.
  pvp.AddPvpHistoryInfo(Share(PvpHistoryInfo{PVPHistoryInfoT{.PVPHistorySeq = 9, .RemainRevenge = 3}}));
  int told = 0;
  pvp.Revenged().Subscribe(&engine, [&] { ++told; });

  Receive(STC_PVP_REVENGE_ACKT{.PVPHistorySeq = 9, .RemainRevenge = 2});
  EXPECT_EQ(pvp.PvpHistoryDictionary().At(9)->RemainRevenge, 2) << "a revenge without a price was not counted";
  EXPECT_EQ(told, 1);
  EXPECT_EQ(items.GetItemBySeq(4)->ItemAmount, 6);

  // The stack of 6 takes the total of 5 from the answer. Adding the change of -1 gives the same
  // number here, so the two values must be kept consistent.
  Receive(STC_PVP_REVENGE_ACKT{
      .PVPHistorySeq = 9,
      .RemainRevenge = 1,
      .UseItem = UpdateItemInfoT{.ItemSeq = 4, .ItemIndex = kScroll, .ItemAddCount = -1, .ItemTotCount = 5}});
  EXPECT_EQ(pvp.PvpHistoryDictionary().At(9)->RemainRevenge, 1);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(items.GetItemBySeq(4)->ItemAmount, 5);
}

TEST_F(NoticesTest, FriendsComeAndGoWithoutAChatWindow) {
  const FriendManager& friends = Make<FriendManager>();
  const STC_FRIEND_LIST_ACKT list{.FriendList = {FriendInfoT{.CharNick = "Bob"}}};
  Receive(list);
  // Held across the following notices: the changes to Answer and OnLine are read through this one
  // pointer, so the notices have to alter the record in place.
  const auto bob = friends.FriendDictionary().At("Bob");
  Receive(STC_FRIEND_COMPLETE_NTFT{.FriendCharNick = "Bob"});
  Receive(STC_FRIEND_OFFLINE_NTFT{.OfflineCharNick = "Bob"});
  EXPECT_TRUE(bob->Answer && !bob->OnLine);

  // The unknown name comes first, so Bob only gets online if the handler skips it and carries on.
  Receive(STC_FRIEND_ONLINE_NTFT{
      .OnlineCharNickList = {StringListInfoT{.StringValue = "Nobody"}, StringListInfoT{.StringValue = "Bob"}}});
  // Sending the list again must not add a second Bob, hence the count of 1 below.
  Receive(list);
  EXPECT_TRUE(bob->OnLine);
  EXPECT_EQ(friends.GetFriendCount(), 1);
}

// A notice that lacks a record that it needs throws before it changes a store, even when the record that is missing is
// not the first that it reads, or belongs to a later entry of a list.
TEST_F(NoticesTest, ANoticeThatLacksARecordChangesNothing) {
  ShopManager& shops = Make<ShopManager>();
  ItemManager& items = Make<ItemManager>();
  RankingManager& rankings = Make<RankingManager>();
  // Gives the buy-back answer an entry 7 to find, so its first look-up succeeds and the failure
  // comes from a later record. Entry 7 must still be there afterwards.
  shops.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = 7, .ItemIndex = kScroll, .ItemCount = 1}));
  // An empty Boxed stands for a record that the server left out, while the rest of the entry is
  // filled in.
  const auto entry = [](int64_t seq, bool whole) {
    return ReBuyItemInfoT{
        .Seq = seq,
        .ReBuyItem = whole ? ServerItemInfoT{.ItemSeq = seq, .ItemIndex = kScroll} : Boxed<ServerItemInfoT>()};
  };
  const auto row = [](std::string nick, bool whole) {
    return PVPRankingInfoT{.BaseRankingData =
                               whole ? BaseRankingInfoT{.CharacterNick = std::move(nick)} : Boxed<BaseRankingInfoT>()};
  };

  // Each notice begins with something usable, so a handler that stored while it read would leave a
  // trace: item 1 created, entry 8 added or Ann ranked. The checks below look for exactly these.
  EXPECT_THROW(Receive(STC_REBUY_ITEM_ACKT{.TableSeq = 7, .UpdateItem = UpdateItemInfoT{.ItemSeq = 1}}), AbsentError);
  EXPECT_THROW(Receive(STC_REBUY_ITEM_ADD_NTFT{.ReBuyList = {entry(8, true), entry(9, false)}}), AbsentError);
  EXPECT_THROW(Receive(STC_PVP_RANKING_LIST_NTFT{.RankingList = {row("Ann", true), row("Bob", false)}}), AbsentError);
  EXPECT_THAT(shops.ShopRebuyDictionary().Keys(), ElementsAre(7));
  EXPECT_EQ(items.GetItemBySeq(1), nullptr);
  EXPECT_TRUE(rankings.PvpRankingInfoList.empty());
}

TEST_F(NoticesTest, RankingPagesAddUpAndTheLastOneSortsThem) {
  RankingManager& rankings = Make<RankingManager>();
  std::vector<RankingTapType> listed;
  rankings.Listed.Subscribe(engine, [&](RankingTapType tab) { listed.push_back(tab); });
  user.SelectCharName = "Ann";
  const auto row = [](std::string nick, int32_t rank) {
    return BaseRankingInfoT{.CharacterNick = std::move(nick), .Ranking = rank};
  };
  // Continue announces another page, so these rows are kept but no listener is told. The next page
  // lacks the flag, which ends the list, sorts it and raises the event once.
  Receive(STC_COLOSSEUM_RANKING_LIST_NTFT{.Continue = true, .RankingList = {row("Ann", 3), row("Bob", 2)}});
  EXPECT_TRUE(listed.empty());
  Receive(STC_COLOSSEUM_RANKING_LIST_NTFT{.RankingList = {row("Cy", 2), row("Di", 1)}});
  EXPECT_THAT(listed, ElementsAre(RankingTapType::COLOSSEUM));
  // Ranks are 1, 2, 2, 3. Bob and Cy share rank 2 and keep the order in which their pages came, so
  // the sort has to be stable across pages.
  EXPECT_THAT(
      Each(rankings.ColosseumRankingInfoList, [](const auto& entry) { return entry.BaseRankingData.CharacterNick; }),
      ElementsAre("Di", "Bob", "Cy", "Ann"));
  // The user's own rank is found by the selected character's name: Ann has 3.
  EXPECT_EQ(rankings.RankingColosseum.Get(), 3);

  const Packed page(STC_LEVEL_RANKING_LIST_NTFT{.RankingList = {row("Ann", 2), row("Bob", 1)}});
  StoreLevelRankingPage(*page, TBL::RankSubTabType_ChaLevel_Gunner);
  EXPECT_EQ(rankings.RankingLevel.Get(), 2);
  // The kill tab has no level list to fill, so the gunner rows stay at two and the general list
  // stays empty. The page still counts as finished, which is why LEVEL is heard a second time.
  StoreLevelRankingPage(*page, TBL::RankSubTabType_PvPKill);
  EXPECT_THAT(Each(rankings.LevelRankingGunnerInfoList, &LevelRankingInfo::Ranking), ElementsAre(1, 2));
  EXPECT_TRUE(rankings.LevelRankingInfoList.empty());
  EXPECT_THAT(listed, ElementsAre(RankingTapType::COLOSSEUM, RankingTapType::LEVEL, RankingTapType::LEVEL));

  // A refused level request leaves the next answer to the tab that asked for it.
  rankings.ReqLevelRanking(TBL::RankSubTabType_ChaLevel_Doctor, 10003);
  rankings.ReqLevelRanking(TBL::RankSubTabType_ChaLevel_Police, 10005);
  // Neither answer names a tab, so they are matched to the requests in the order asked. The
  // refusal has to use up the doctor request; otherwise Eve would land in the doctor list instead
  // of the police one.
  Receive(STC_LEVEL_RANKING_LIST_NAKT{.Code = ErrorCode::DB_Error});
  Receive(STC_LEVEL_RANKING_LIST_NTFT{.RankingList = {row("Eve", 1)}});
  EXPECT_TRUE(rankings.LevelRankingDoctorInfoList.empty());
  EXPECT_THAT(Each(rankings.LevelRankingPoliceInfoList, &LevelRankingInfo::CharacterNick), ElementsAre("Eve"));
}

}  // namespace
}  // namespace farland
