/*
 * Drives the collection window by taps and typed text against a scripted server, then compares the
 * window, the client's bag and records, and the server's character. The fixture's helpers build on
 * each other: the book is opened, an entry is looked up in its current list, a slot's registration
 * is asked for, and the fullest helper also waits for the request to end. Each test enters the
 * world and waits until the player is free before anything else. What the server will do with a
 * request is scripted before the step that sends it.
 */
#include "ui/features/items/view/collection_ui.h"

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/collection.h"
#include "protocol/messages/inventory.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

constexpr int kIronIngot = 11050101, kLeatherCap = 10020102, kWardStone = 11060201;

class CollectionScenario : public ItemScenario {
 protected:
  // Looks the window up on each call and dereferences it unchecked, so a test that has destroyed
  // the window must not call this afterwards.
  static CollectionUI& Book() { return *CollectionUI::Instance(); }
  void OpenBook() {
    ui.WaitForHidden("MapBanner");
    Book().OnUI(true);
    ui.Run(0.3);
    // A fatal assertion leaves only this helper, not the calling test, which runs on after a
    // failed opening.
    ASSERT_TRUE(CollectionUI::IsOpen());
  }
  // Finds only what the book lists at this moment: a search that filters the collection out makes
  // this throw, which fails the test. std::cmp_equal compares the two indexes by value even if
  // their signedness differs.
  CollectionListView& Entry(int32_t index) {
    for (const auto& entry : Book().Entries()) {
      if (std::cmp_equal(entry->CollectionItemTable->Index, index)) return *entry;
    }
    throw std::runtime_error("not listed");
  }
  // Chooses the slot and asks to register as many as it still needs.
  void AskToRegister(int32_t collection, int slot) {
    ui.Tap(Entry(collection).CollectionItemSlotList[slot]->Object());
    ui.Run(0.5);
    ui.Tap("BtnCollectionRegist");
    ASSERT_TRUE(ui.IsShown("RegistPopup"));
    // The popup does not have to show this button, so the tap is conditional. For slot 0 of
    // collection 1 the largest amount is five ingots.
    if (ui.IsShown("RegistPopupMaxBtn")) ui.Tap("RegistPopupMaxBtn");
    ui.Tap("RegistPopupYesBtn");
  }
  void Register(int32_t collection, int slot) {
    AskToRegister(collection, slot);
    // Waits for the request to end, not to succeed: a refusal ends it too, so callers check the
    // outcome themselves.
    ui.WaitUntil([] { return !Book().IsServerRequest(); }, "the registration");
  }
};

TEST_F(CollectionScenario, CompletingACollectionAndTakingItsReward) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  // Both baselines are read before anything is registered, because the later checks are
  // differences: five ingots fewer, 50 HP more.
  const int64_t iron = Items().GetItemCountByIndex(kIronIngot);
  const int32_t hp = CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp);
  OpenBook();
  EXPECT_TRUE(ui.IsShown("Recommend")) << "the recruit's kit is for fighters";

  Register(1, 0);
  EXPECT_EQ(Items().GetItemCountByIndex(kIronIngot), iron - 5);
  // One of the two slots is filled, so the slot is complete while the collection is not. The cap
  // in slot 1 completes it.
  EXPECT_TRUE(Entry(1).CollectionItemSlotList[0]->_IsComplete);
  EXPECT_FALSE(Entry(1).IsComplete);
  ExpectSameItems(anna);

  Register(1, 1);
  EXPECT_FALSE(Items().GetItemByIndex(kLeatherCap));
  ASSERT_TRUE(Entry(1).IsComplete);
  EXPECT_TRUE(ui.CanTap("GetBtn"));
  EXPECT_EQ(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp), hp) << "nothing counts before the reward";
  ui.Screenshot("collection");

  const int64_t stones = Items().GetItemCountByIndex(kWardStone);
  ui.Tap("GetBtn");
  ui.WaitUntil([] { return !Book().IsServerRequest(); }, "the reward");
  EXPECT_EQ(Items().GetItemCountByIndex(kWardStone), stones + 1);
  EXPECT_TRUE(Entry(1).IsReward);
  EXPECT_EQ(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp), hp + 50);
  EXPECT_NE(ui.TextOf("BuffLines").find("50"), std::string::npos);
  ExpectSameItems(anna);
  ui.Run(2);
  // Taps a bare screen position to dismiss the reward display, which has to close before the
  // toggle behind it is used.
  ui.TapAt({640, 100});
  ui.WaitUntil([] { return !RewardDisplayer::Instance()->Opened(); }, "the reward display to close");

  ui.Tap("CollectionStateToggle");
  EXPECT_EQ(ui.TextOf("HighRankRegistPercent"), "0.00%");
  EXPECT_NE(ui.TextOf("CollectionRegistCount").find("1/"), std::string::npos);
}

TEST_F(CollectionScenario, ARegistrationLandsAlthoughTheBookIsGone) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  const int64_t iron = Items().GetItemCountByIndex(kIronIngot);
  const UserInfo& user = *UserInfo::Instance();
  OpenBook();
  AskToRegister(1, 0);
  // The window goes while its request is still unanswered. From here the test reads only the bag
  // and the user's records, which must take the answer without it.
  Book().Object().Destroy();
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kIronIngot) == iron - 5; }, "the registration");
  // With one slot of two filled, the collection belongs in the running list, its first count at 5,
  // and the completed list stays empty.
  ASSERT_EQ(user.ItemCollectionRunInfoList.size(), 1u);
  EXPECT_EQ(user.ItemCollectionRunInfoList[0].CollectionIndex, 1);
  EXPECT_EQ(user.ItemCollectionRunInfoList[0].Count_1, 5);
  EXPECT_TRUE(user.ItemCollectionComInfoList.empty());
  ExpectSameItems(anna);
}

TEST_F(CollectionScenario, PagesSearchAndRefusals) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenBook();
  EXPECT_EQ(Book().TotalPage(), 1);
  EXPECT_EQ(ui.TextOf("PageText"), "1 / 1");
  ui.Type("Search", "Jelly");
  ui.Tap("SearchBtn");
  ASSERT_EQ(Book().Entries().size(), 1u);
  EXPECT_EQ(Book().Entries().front()->CollectionItemTable->Index, 2u);
  ui.Type("Search", "nothing of the sort");
  ui.Tap("SearchBtn");
  EXPECT_TRUE(Book().Entries().empty());
  // With no match the page number stays at 1 while the total drops to 0, and neither arrow may be
  // usable.
  EXPECT_EQ(ui.TextOf("PageText"), "1 / 0");
  EXPECT_FALSE(ui.Find("LeftPageBtn").Get<Button>()->Interactable());
  EXPECT_FALSE(ui.Find("RightPageBtn").Get<Button>()->Interactable());
  // An empty search brings the whole list back; without it the lookup of collection 1 below would
  // throw.
  ui.Type("Search", "");
  ui.Tap("SearchBtn");

  Script().Refuse(PacketID::CTS_ITEM_COLLECTION_REGISTE_REQ, ErrorCode::eFailure_Item_NotUsable);
  Register(1, 0);
  EXPECT_FALSE(Entry(1).CollectionItemSlotList[0]->_IsComplete);
  EXPECT_FALSE(Book().IsServerRequest());
  ExpectSameItems(anna);

  // This time the connection is cut on the request. Register returns only if the window lets its
  // request go without a normal answer.
  Script().CutOn(PacketID::CTS_ITEM_COLLECTION_REGISTE_REQ);
  Register(1, 1);
  EXPECT_FALSE(Book().IsServerRequest());
}

// The store sends one collection request at a time, and lets it go with its answer whoever asked: a request whose
// asker has gone is released by its refusal all the same, and the next one goes out.
TEST_F(CollectionScenario, TheStoreHoldsOneCollectionRequestAtATime) {
  PlayAs(kFighter);
  WaitUntilFree();
  const auto iron = Items().GetItemByIndex(kIronIngot);
  ASSERT_TRUE(iron);
  Script().Refuse(PacketID::CTS_ITEM_COLLECTION_REGISTE_REQ, ErrorCode::eFailure_Item_NotUsable);
  // Called on the store directly, with no window taking part. The pending flag must already be set
  // when the call returns, as no frame runs before the check.
  Items().ReqCollectionRegist(iron->ItemSeq, 1, 1, 0, nullptr, {});
  EXPECT_TRUE(Items().CollectionRequestPending());
  // Asked while the first request is pending, this one is dropped rather than queued: its count is
  // still 0 once the first is released.
  Items().ReqCollectionCompleteReward(1, nullptr, {});
  ui.WaitUntil([&] { return !Items().CollectionRequestPending(); }, "the refusal");
  EXPECT_EQ(Script().Count(PacketID::CTS_ITEM_COLLECTION_COMPLETE_REQ), 0) << "not sent while the first waited";

  Script().Refuse(PacketID::CTS_ITEM_COLLECTION_COMPLETE_REQ, ErrorCode::eFailure_Item_NotUsable);
  Items().ReqCollectionCompleteReward(1, nullptr, {});
  ui.WaitUntil([&] { return !Items().CollectionRequestPending(); }, "the second refusal");
  EXPECT_EQ(Script().Count(PacketID::CTS_ITEM_COLLECTION_COMPLETE_REQ), 1);
}

TEST_F(CollectionScenario, ARewardAnswerWithoutItsItemStillReleases) {
  PlayAs(kFighter);
  WaitUntilFree();
  // Written straight into the client's records before the book opens, so that collection 3 is
  // complete with its reward not yet taken.
  UserInfo::Instance()->ItemCollectionComInfoList.push_back({3, false});
  OpenBook();
  Script().Answer(PacketID::CTS_ITEM_COLLECTION_COMPLETE_REQ,
                  [](sandbox::Call& call) { call.Reply(STC_ITEM_COLLECTION_COMPLETE_ACKT{.ItemCollectionIndex = 3}); });
  ExpectLoggedError("without its item");
  Book().ReqCollectionCompleteReward(3);
  ui.WaitUntil([] { return !Book().IsServerRequest(); }, "the answer");
  // The reward counts as taken although the answer named no item, so the collection does not offer
  // it again.
  EXPECT_TRUE(CollectionUI::IsGetRewardCollection(3));
}

TEST_F(CollectionScenario, WhatLeavesTheBagCanNoLongerBeRegistered) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenBook();
  CollectionItemSlot& cap = *Entry(1).CollectionItemSlotList[1];
  const auto held = [&] { return cap.Object().Find("Held")->ActiveSelf(); };
  ASSERT_TRUE(held());
  ui.Tap(cap.Object());
  ui.Run(0.5);
  // Establishes that the button worked while the cap was held, so that its later refusal can only
  // come from the loss.
  ASSERT_TRUE(ui.Find("BtnCollectionRegist").Get<Button>()->Interactable());

  // The server announces the expiry unasked. The sequence number is read now, while the cap is
  // still in the bag.
  Script().Push(STC_TERM_ITEM_TIMEOVER_NTFT{.ItemSeq = Items().GetItemByIndex(kLeatherCap)->ItemSeq});
  ui.WaitUntil([] { return !Items().GetItemByIndex(kLeatherCap); }, "the cap to go");
  ui.Run(0.1);
  EXPECT_FALSE(held()) << "no dot for what is not held";
  const auto canRegister = [&] {
    // The button may be hidden or merely disabled after the loss; either counts as unable to
    // register, and a hidden one is not looked up.
    return ui.IsShown("BtnCollectionRegist") && ui.Find("BtnCollectionRegist").Get<Button>()->Interactable();
  };
  EXPECT_FALSE(canRegister());
  ui.Tap(cap.Object());
  ui.Run(0.5);
  // Requires the button to be visible, so that the next check proves it disabled and not just
  // absent.
  ASSERT_TRUE(ui.IsShown("BtnCollectionRegist"));
  EXPECT_FALSE(canRegister());
  ui.Screenshot("collection_not_held");
}

}  // namespace
}  // namespace farland
