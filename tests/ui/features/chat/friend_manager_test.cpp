#include "ui/features/chat/state/friend_manager.h"

#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using FriendManagerTest = StoreTest;

TEST_F(FriendManagerTest, ARepeatedListDoesNotSendAFriendOffline) {
  auto& friends = Make<FriendManager>();
  const auto ann = Share(FriendInfoData{.CharNick = "Ann", .OnLine = true});
  friends.AddFriendInfo(ann);
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Ann", .Answer = true}));
  EXPECT_TRUE(ann->OnLine && ann->Answer);
  EXPECT_FALSE(friends.IsExistFriend("ann"));

  friends.DeleteFriend(ann->CharNick);
  EXPECT_EQ(friends.GetFriendCount(), 0);
}

// Both lists publish alike; the window redraws a row from these events alone.
TEST_F(FriendManagerTest, EachListTellsOfAddsUpdatesAndRemovalsOnce) {
  auto& friends = Make<FriendManager>();
  std::string events;
  const auto watch = [&](const FriendManager::Dictionary& list, const Subject<Shared<FriendInfoData>>& updates,
                         std::string side) {
    list.Added.Subscribe(&engine, [&, side](const std::string& nick, const Shared<FriendInfoData>&) {
      events += side + " added " + nick + ", ";
    });
    list.Removed.Subscribe(&engine, [&, side](const std::string& nick, const Shared<FriendInfoData>&) {
      events += side + " removed " + nick + ", ";
    });
    updates.Subscribe(&engine, [&, side](const Shared<FriendInfoData>& record) {
      events += side + " updated " + record->CharNick + ", ";
    });
  };
  watch(friends.FriendDictionary(), friends.FriendSubject(), "friend");
  watch(friends.AlretDictionary(), friends.AlretSubject(), "alert");

  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Bo"}));
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Bo", .CharClass = 10004}));
  friends.DeleteFriend("Nobody");
  friends.DeleteFriend("bo");
  friends.AddAlretInfo(Share(FriendInfoData{.CharNick = "Cy"}));
  friends.AddAlretInfo(Share(FriendInfoData{.CharNick = "Cy", .Answer = true}));
  friends.DeleteAlret("Nobody");
  EXPECT_EQ(events, "friend added Bo, friend updated Bo, alert added Cy, alert updated Cy, ");
  EXPECT_EQ(friends.FriendDictionary().At("Bo")->CharClass, 10004);
  EXPECT_TRUE(friends.AlretDictionary().At("Cy")->Answer);

  // A new character starts with empty lists, which is not the removal of each friend.
  events.clear();
  friends.Init();
  EXPECT_EQ(friends.GetFriendCount(), 0);
  EXPECT_EQ(friends.AlretDictionary().Count(), 0);
  EXPECT_EQ(events, "");
  friends.DeleteAlret("Cy");
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Bo"}));
  EXPECT_EQ(events, "friend added Bo, ");
}

}  // namespace
}  // namespace farland
