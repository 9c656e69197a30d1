#include "ui/features/chat/friend_manager.h"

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

}  // namespace
}  // namespace farland
