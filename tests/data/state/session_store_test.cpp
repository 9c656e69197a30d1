#include "data/state/session_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/user_info.h"
#include "tests/data/state/store_test.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

std::vector<std::string>& Resets() {
  static std::vector<std::string> resets;
  return resets;
}

template <char Name>
class Store : public SessionSingleton<Store<Name>> {
 public:
  void Init() override { Resets().push_back(std::string(1, Name)); }
};

class SessionStoreTest : public StoreTest {
 protected:
  SessionStoreTest() { Resets().clear(); }
};

TEST_F(SessionStoreTest, ChoosingACharacterResetsEachLiveStoreOnceInTheOrderMade) {
  Make<Store<'b'>>();
  Make<Store<'a'>>();
  Make<Store<'a'>>();  // a second one is refused and never registered
  Make<Store<'c'>>().Object().DestroyNow();
  Make<Store<'d'>>();
  engine.Tick(0.1);

  SessionStore::InitAll();
  EXPECT_EQ(Resets(), (std::vector<std::string>{"b", "a", "d"}));
  SessionStore::InitAll();
  EXPECT_EQ(Resets().size(), 6u);
}

// Each store is made after those it names, and among those free to come next the first by name comes first.
TEST(SessionStoreOrder, EachComesAfterThoseItNamesAndOtherwiseByName) {
  using Names = std::vector<std::string_view>;
  struct Case {
    std::vector<SessionStoreKind> kinds;
    Names order;
  };
  const std::vector<Case> cases = {
      {{{"b"}, {"a"}, {"c"}}, {"a", "b", "c"}},
      {{{"a", {"c"}}, {"b"}, {"c", {"b"}}}, {"b", "c", "a"}},
      {{{"user"}, {"quest", {"user"}}, {"board", {"quest", "event"}}, {"event", {"user"}}, {"art", {"user"}}},
       {"user", "art", "event", "quest", "board"}},
  };
  for (const Case& each : cases) EXPECT_EQ(MakingOrder(each.kinds), each.order);

  using ::testing::HasSubstr;
  using ::testing::ThrowsMessage;
  EXPECT_THAT([] { MakingOrder({{"a", {"ghost"}}}); }, ThrowsMessage<std::logic_error>(HasSubstr("ghost")));
  EXPECT_THAT(
      [] {
        MakingOrder({{"a", {"b"}}, {"b", {"a"}}, {"c"}});
      },
      ThrowsMessage<std::logic_error>(HasSubstr("a, b wait for each other")));
}

// The order in which the game makes its stores, and so the order in which a character choice resets them: the user's
// first, then the quests, shops, restoration, PvP, mail, party, guild, friends and events in the order that the choice
// resets them, which also offers the mail's badges to the top menu before the guild's; the test feature's store stands
// among them.
TEST(SessionStoreOrder, TheGameMakesAndResetsItsStoresInThisOrder) {
  EXPECT_THAT(SessionStoreOrder(),
              ::testing::ElementsAre("UserInfo", "BossDungeonMatchManager", "CashShopManager", "ChatManager",
                                     "CollectionManager", "EventRewardManager", "LanternStore", "QuestManager",
                                     "RankingManager", "ShopManager", "RestorationManager", "PvpManager", "MailManager",
                                     "PartyManager", "GuildManager", "FriendManager", "EventManager",
                                     "EventQuestManager", "SpecialDungeonManager", "StatAllocationStore"));
}

// The stores that a player's previous character filled: every one is empty once another is chosen.
TEST_F(SessionStoreTest, TheFeatureStoresForgetThePreviousCharacter) {
  UserInfo& user = Make<UserInfo>();
  QuestManager& quests = Make<QuestManager>();
  RestorationManager& restoration = Make<RestorationManager>();
  ShopManager& shops = Make<ShopManager>();
  RankingManager& rankings = Make<RankingManager>();
  rankings.LevelRankingInfoList.resize(2);
  rankings.LevelRankingGunnerInfoList.resize(1);
  user.IsFirstConnect = true;
  user.SelectCharName = "kept";
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 1}));
  restoration.AddExpLossInfo(Share(LossInfo{.LossSeq = 3}));
  restoration.ResetExpFreeCount.Set(2);
  shops.AddAutoInfo(5, 1);

  SessionStore::InitAll();
  EXPECT_FALSE(user.IsFirstConnect);
  EXPECT_EQ(user.SelectCharName, "kept");
  EXPECT_FALSE(quests.GetQuestInfo(1));
  EXPECT_EQ(restoration.LossExpDictionary().Count(), 0);
  EXPECT_EQ(restoration.ResetExpFreeCount.Get(), 2) << "the free counts are the account's";
  EXPECT_EQ(shops.ShopAutoBuyDictionary().Count(), 0);
  EXPECT_TRUE(rankings.LevelRankingInfoList.empty());
  EXPECT_EQ(rankings.LevelRankingGunnerInfoList.size(), 1u) << "a class's own tab is kept";
}

}  // namespace
}  // namespace farland
