#pragma once

#include <cstdint>
#include <string>

#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/chat/view/friend_list_view.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// The side panel of friends: the friend list and the alert list on two tabs, a popup that looks a player up by name
// and adds them, and a party invitation, a whisper or a removal for the selected friend. Its rows follow the friend
// store from its first opening. The popup and the requests live in friend_search.cpp.
class FriendUI : public Window<FriendUI, UIType::LEFT> {
 public:
  void InitUI();

  // Works whether or not the panel is open, for the other-player popup too.
  void ReqAddFriend(const std::string& nick);
  void ReqSearchFriend(const std::string& nick);
  void ReqDeleteFriend(const std::string& nick);

  void OpenSearchFriend(bool open);
  void OpenSearchAlret(bool open);
  void OpenFoundFriend(bool open, const std::string& nick, int32_t classIndex);
  // The OK button of the search page can be pressed exactly when a name is typed.
  void CheckInputer(const std::string& text);

  const BoundList<FriendListView>& Friends() const { return _FriendContent; }
  const BoundList<FriendAlretListView>& Alerts() const { return _AlretContent; }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override { InitUI(); }
  // Another panel of this side may displace it, popup and all.
  void OnClosed() override;

  // The buttons follow the selected friend.
  void ShowSelection();
  void ShowSearchPage(const char* title, const char* desc1, const char* desc2);

  void OnValueChanged_ToggleFriend(bool on);
  void OnValueChanged_ToggleAlret(bool on);
  void OnClick_FriendPartyBtn();
  void OnClick_FriendWhisperBtn();
  void OnClick_FriendDeleteBtn();
  void OnClick_FriendSearchBtn();
  void OnClick_SearchUserOkBtn();
  void OnClick_SearchUserCancelBtn() { OpenSearchFriend(false); }
  void OnClick_FoundUserOkBtn();
  void OnClick_FoundUserCancelBtn() { OpenFoundFriend(false, "", 0); }

  Control<Text> _FriendCount{this, "FriendCount"};
  Control<Toggle> _ToggleFriend{this, "ToggleFriend", &FriendUI::OnValueChanged_ToggleFriend};
  Control<Toggle> _ToggleAlret{this, "ToggleAlret", &FriendUI::OnValueChanged_ToggleAlret};

  Control<SceneObject> _FriendObj{this, "FriendObj"};
  BoundList<FriendListView> _FriendContent{this, "FriendContent", "ui/chat/friend_row"};
  Control<SceneObject> _EmptyUser{this, "EmptyUser"};
  Control<Button> _FriendPartyBtn{this, "FriendPartyBtn", &FriendUI::OnClick_FriendPartyBtn};
  Control<Button> _FriendWhisperBtn{this, "FriendWhisperBtn", &FriendUI::OnClick_FriendWhisperBtn};
  Control<Button> _FriendDeleteBtn{this, "FriendDeleteBtn", &FriendUI::OnClick_FriendDeleteBtn};
  Control<Button> _FriendSearchBtn{this, "FriendSearchBtn", &FriendUI::OnClick_FriendSearchBtn};

  Control<SceneObject> _AlertObj{this, "AlertObj"};
  BoundList<FriendAlretListView> _AlretContent{this, "AlretContent", "ui/chat/friend_alert_row"};
  Control<SceneObject> _EmptyAlertUser{this, "EmptyAlertUser"};

  Control<SceneObject> _SearchPopupObj{this, "SearchPopupObj"};
  Control<Text> _SearchPopupTitle{this, "SearchPopupTitle"};
  Control<SceneObject> _SearchMenuObj{this, "SearchMenuObj"};
  Control<TextInput> _SearchUserInputField{this, "SearchUserInputField", &FriendUI::CheckInputer};
  Control<Button> _SearchUserOkBtn{this, "SearchUserOkBtn", &FriendUI::OnClick_SearchUserOkBtn};
  Control<Button> _SearchUserCancelBtn{this, "SearchUserCancelBtn", &FriendUI::OnClick_SearchUserCancelBtn};
  Control<Text> _SearchUserDesc1{this, "SearchUserDesc1"};
  Control<Text> _SearchUserDesc2{this, "SearchUserDesc2"};
  Control<SceneObject> _FoundMenuObj{this, "FoundMenuObj"};
  Control<Text> _FoundUserName{this, "FoundUserName"};
  Control<Text> _FoundUserDesc1{this, "FoundUserDesc1"};
  Control<Image> _FoundUserClassImg{this, "FoundUserClassImg"};
  Control<Button> _FoundUserOkBtn{this, "FoundUserOkBtn", &FriendUI::OnClick_FoundUserOkBtn};
  Control<Button> _FoundUserCancelBtn{this, "FoundUserCancelBtn", &FriendUI::OnClick_FoundUserCancelBtn};
};

}  // namespace farland
