#include "ui/features/chat/view/friend_ui.h"

#include <fmt/format.h>

#include "engine/canvas/widgets.h"
#include "protocol/messages/field_social.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/chat/view/friend_list_view.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

class FriendScenario : public FieldScenario {
 protected:
  // Anna in town, and Bobby somewhere in the world.
  OtherPlayer& Meet() {
    _Anna = &Stage(kFighter, "Anna");
    EnterWorld(*_Anna);
    _Bobby.emplace(ui, sandbox, kGunner, "Bobby");
    _Bobby->EnterWorld();
    return *_Bobby;
  }
  // The menu stays unfolded until something folds it.
  void OpenFriends() {
    if (ui.IsShown("ExtendBtn")) ui.Tap("ExtendBtn");
    ui.TapText("Friends");
    ui.WaitForShown("FriendContent");
  }
  void Find(const std::string& nick) {
    ui.Tap("FriendSearchBtn");
    ui.Type("SearchUserInputField", nick);
    ui.Tap("SearchUserOkBtn");
  }
  // The menu's buttons have rows named alike.
  void SelectFirstRow() { ui.Tap(*RowOf(Window().Friends().Items().front()).Find("SelectBtn")); }
  static SceneObject& RowOf(const Shared<FriendInfoData>& record) { return Window().Friends().RowOf(record)->Object(); }
  static FriendUI& Window() { return *FriendUI::Instance(); }
  bool CanTap(std::string_view button) const { return ui.Get<Button>(button).Interactable(); }
  template <class Message>
  size_t Sent() {
    return sandbox.Script().Received<Message>().size();
  }

  sandbox::Character& anna() const { return *_Anna; }

  sandbox::Character* _Anna = nullptr;
  std::optional<OtherPlayer> _Bobby;
};

TEST_F(FriendScenario, AFriendIsFoundAddedConfirmedAndRemoved) {
  OtherPlayer& bobby = Meet();
  OpenFriends();
  EXPECT_TRUE(ui.IsShown("EmptyUser"));
  EXPECT_EQ(ui.TextOf("FriendCount"), "(0/50)");

  Find("Bobby");
  ui.WaitForShown("FoundMenuObj");
  EXPECT_FALSE(ui.IsShown("SearchMenuObj"));
  EXPECT_EQ(ui.TextOf("FoundUserName"), "Bobby");
  ui.Screenshot("friends_found");
  ui.Tap("FoundUserOkBtn");
  ui.WaitForText("Bobby is now on your friend list.");
  EXPECT_FALSE(ui.IsShown("SearchPopupObj"));
  ASSERT_EQ(Window().Friends().Count(), 1);
  EXPECT_EQ(ui.TextOf("OnLineText"), "Waiting for them to add you");
  EXPECT_FALSE(ui.IsShown("EmptyUser"));
  EXPECT_EQ(ui.TextOf("FriendCount"), "(1/50)");

  // Not yet confirmed: a whisper may find him, a party invitation may not.
  SelectFirstRow();
  EXPECT_TRUE(ui.IsShown("SelectObj"));
  EXPECT_FALSE(CanTap("FriendPartyBtn"));
  EXPECT_TRUE(CanTap("FriendWhisperBtn"));
  EXPECT_TRUE(CanTap("FriendDeleteBtn"));

  // Bobby adds her back, and the row that she has selected follows.
  bobby.Send(CTS_FRIEND_SET_REQT{.CharNick = "Anna"});
  EXPECT_TRUE(bobby.Await<STC_FRIEND_SET_ACK>().ResultFriendInfo->Answer);
  ui.WaitUntil([this] { return ui.TextOf("OnLineText") == "Online"; }, "Bobby online");
  EXPECT_TRUE(ui.IsShown("YouConnectImg"));
  EXPECT_TRUE(CanTap("FriendPartyBtn"));
  EXPECT_TRUE(Chatting::Instance()->Box(TBL::ChattingType_All).Text().find("Your friend Bobby is online.") !=
              std::string::npos);
  ui.Screenshot("friends");

  // He drops her while still on line: the line says that he has gone, not that he is off line; then he is back.
  bobby.Send(CTS_FRIEND_DELETE_REQT{.CharNick = "Anna"});
  bobby.Await<STC_FRIEND_DELETE_ACK>();
  ui.WaitUntil([this] { return ui.TextOf("OnLineText") == "Waiting for them to add you"; }, "Bobby gone");
  const std::string said = Chatting::Instance()->Box(TBL::ChattingType_All).Text();
  EXPECT_NE(said.find("Your friend Bobby has left."), std::string::npos) << said;
  EXPECT_EQ(said.find("offline"), std::string::npos) << said;
  bobby.Send(CTS_FRIEND_SET_REQT{.CharNick = "Anna"});
  bobby.Await<STC_FRIEND_SET_ACK>();
  ui.WaitUntil([this] { return ui.TextOf("OnLineText") == "Online"; }, "Bobby back");

  // A whisper goes through the chat window, which takes the panel's side.
  ui.Tap("FriendWhisperBtn");
  ui.WaitForShown("ChattingInputField");
  EXPECT_EQ(Chatting::Instance()->SelectWhisperTarget(), "Bobby");
  ui.WaitForHidden("FriendContent");
  OpenFriends();
  EXPECT_EQ(Window().Friends().Selection(), nullptr);
  SelectFirstRow();

  // Gone for the night: only the removal is left.
  World().LeaveWorld(bobby.Character().account);
  ui.WaitUntil([this] { return ui.TextOf("OnLineText") == "Offline"; }, "Bobby offline");
  EXPECT_TRUE(ui.IsShown("OffLineObj"));
  EXPECT_FALSE(CanTap("FriendPartyBtn"));
  EXPECT_FALSE(CanTap("FriendWhisperBtn"));
  EXPECT_TRUE(CanTap("FriendDeleteBtn"));

  ui.Tap("FriendDeleteBtn");
  ui.WaitForText("Remove this friend from your list?");
  ui.Tap("Button_OK");
  ui.WaitForShown("EmptyUser");
  EXPECT_TRUE(Window().Friends().Empty());
  EXPECT_EQ(Window().Friends().Selection(), nullptr);
  EXPECT_FALSE(CanTap("FriendDeleteBtn"));
  EXPECT_EQ(ui.TextOf("FriendCount"), "(0/50)");
  EXPECT_FALSE(FriendManager::Instance()->IsExistFriend("Bobby"));
}

TEST_F(FriendScenario, LookUpsAndAddsThatAreTurnedDown) {
  Meet();
  OpenFriends();
  Find("ANNA");
  ui.WaitForText("You cannot add yourself.");
  ui.Screenshot("friends_search");
  EXPECT_EQ(Sent<CTS_FRIEND_NICK_SEARCH_REQ>(), 0u);

  ui.Type("SearchUserInputField", "Nobody");
  ui.Tap("SearchUserOkBtn");
  ui.WaitForText("No character has that name.");
  EXPECT_EQ(ui.Get<TextInput>("SearchUserInputField").GetText(), "");
  EXPECT_FALSE(CanTap("SearchUserOkBtn"));
  ui.Tap("SearchUserCancelBtn");
  EXPECT_FALSE(ui.IsShown("SearchPopupObj"));

  // A full list turns away even a friend who is on it already; nothing is sent either way.
  FriendManager& friends = *FriendManager::Instance();
  // Among them a name that looks like markup, and is shown as it is.
  const std::string markup = "<color=red>{0}</b>";
  for (int i = 0; i < 50; ++i) {
    const std::string nick = i == 49 ? markup : fmt::format("Friend{}", i);
    friends.AddFriendInfo(Share(FriendInfoData{.CharNick = nick, .CharClass = kDancer}));
  }
  ui.Step();
  EXPECT_EQ(Window().Friends().Count(), 50);
  EXPECT_EQ(RowOf(Window().Friends().Items().back()).Find("FriendName")->Get<Text>()->PlainText(), markup);
  EXPECT_EQ(ui.TextOf("FriendCount"), "(50/50)");
  Window().ReqAddFriend("Friend7");
  ui.WaitForText("Your friend list is full.");
  Window().ReqAddFriend("Bobby");
  friends.DeleteFriend("Friend0");
  Window().ReqAddFriend("Friend7");
  ui.WaitForText("That player is already your friend.");
  EXPECT_EQ(Sent<CTS_FRIEND_SET_REQ>(), 0u);
  EXPECT_EQ(Window().Friends().Count(), 49);

  // The selected friend goes, and the buttons with him.
  ui.Step();  // for the removed row to leave the layout
  SelectFirstRow();
  EXPECT_TRUE(CanTap("FriendDeleteBtn"));
  friends.DeleteFriend("Friend1");
  EXPECT_EQ(Window().Friends().Selection(), nullptr);
  EXPECT_FALSE(CanTap("FriendDeleteBtn"));
  EXPECT_EQ(Window().Friends().Count(), 48);

  // The alert tab has its own empty list; the friend tab comes back built afresh.
  ui.Tap("ToggleAlret");
  EXPECT_TRUE(ui.IsShown("EmptyAlertUser"));
  ui.Screenshot("friends_alerts");
  EXPECT_FALSE(ui.IsShown("FriendContent"));
  ui.Tap("ToggleFriend");
  EXPECT_EQ(Window().Friends().Count(), 48);

  // The menu's button closes the panel that it opened.
  TopMenuController::Instance()->Open(TBL::MenuBtnType_Friend);
  ui.WaitForHidden("FriendContent");
  EXPECT_FALSE(Window().Opened());
}

}  // namespace
}  // namespace farland
