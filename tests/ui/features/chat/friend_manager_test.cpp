/*
 * Exercises the friend list and the alert list, two dictionaries keyed by nickname that share one
 * pattern. Adding an unknown name inserts a record and tells of an addition, while adding a known
 * one merges into the stored record and tells of an update. The refusal checks and the rules for
 * inviting and whispering only answer questions and change neither list. Listed names are matched
 * by exact case, but the player's own name in any case.
 */
#include "ui/features/chat/state/friend_manager.h"

#include <string>

#include "data/state/user_info.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using FriendManagerTest = StoreTest;

TEST_F(FriendManagerTest, ARepeatedListDoesNotSendAFriendOffline) {
  auto& friends = Make<FriendManager>();
  const auto ann = Share(FriendInfoData{.CharNick = "Ann", .OnLine = true});
  friends.AddFriendInfo(ann);
  // The second record says nothing of being on line. It is merged into the first, so the pointer
  // held here sees the new Answer and keeps its OnLine.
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
    // The side is captured by value because it is a parameter of watch and is gone when the
    // handlers run; the event text is shared by reference.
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
  // The name is listed as "Bo", so this lower-case one matches nothing: no event follows, and the
  // record is still there below.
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
  // The subscriptions outlive Init, and Bo is told as added and not updated, which shows that the
  // old record is really gone.
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Bo"}));
  EXPECT_EQ(events, "friend added Bo, ");
}

// A full list refuses any name, one already listed is refused, and the player's own name is never looked up.
TEST_F(FriendManagerTest, AnAdditionOrALookUpIsRefusedBeforeItIsSent) {
  // A limit of two lets one friend leave room and the second fill the list.
  Table("FLM_Vars", R"({"Friend_FriendListCnt": 2})");
  auto& friends = Make<FriendManager>();
  Make<UserInfo>().SelectCharName = "Anna";
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Bo"}));
  // A null answer means that the name may be added; otherwise the answer is the key of the message
  // to show.
  EXPECT_EQ(friends.AddRefusal("Cy"), nullptr);
  EXPECT_STREQ(friends.AddRefusal("Bo"), "Friend_UI_023");
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Cy"}));
  EXPECT_STREQ(friends.AddRefusal("Di"), "Friend_UI_024");
  EXPECT_STREQ(friends.AddRefusal("Bo"), "Friend_UI_024") << "a full list says so first";
  // Only the whole name counts as the player's own: "aNNA" is refused, while "Annabel", which
  // merely begins with it, passes.
  EXPECT_STREQ(FriendManager::SearchRefusal("aNNA"), "Friend_UI_022");
  EXPECT_EQ(FriendManager::SearchRefusal("Annabel"), nullptr);
}

TEST(FriendRules, OnlyAFriendWhoListsThePlayerAndIsOnLineIsInvitedAndOnlyOneKnownOffLineIsNotWhispered) {
  struct Case {
    bool answer, online, invite, whisper;
  };
  // Without an answer the friend's on-line state is not relied on, so a whisper is allowed either
  // way but an invitation is not. With an answer, both follow the on-line state.
  for (const Case& each : {Case{false, false, false, true}, Case{false, true, false, true},
                           Case{true, false, false, false}, Case{true, true, true, true}}) {
    const FriendInfoData record{.CharNick = "Bo", .Answer = each.answer, .OnLine = each.online};
    EXPECT_EQ(FriendManager::MayInvite(record), each.invite) << each.answer << each.online;
    EXPECT_EQ(FriendManager::MayWhisper(record), each.whisper) << each.answer << each.online;
  }
}

}  // namespace
}  // namespace farland
