// The popup that looks a player up by name, and the friend requests.

#include "engine/canvas/widgets.h"
#include "net/dispatch/refusal.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/chat/view/friend_list_view.h"
#include "ui/features/chat/view/friend_ui.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {

// The tab that is on decides which page opens; with neither on, the tap does nothing.
void FriendUI::OnClick_FriendSearchBtn() {
  if (_ToggleFriend->IsOn()) {
    OpenSearchFriend(true);
  } else if (_ToggleAlret->IsOn()) {
    OpenSearchAlret(true);
  }
}

// Both search tabs share this page, so each opening resets it: the found page is hidden and the
// typed name cleared. desc2 may be empty but not null, since its first character is read.
void FriendUI::ShowSearchPage(const char* title, const char* desc1, const char* desc2) {
  _SearchPopupObj->SetActive(true);
  _SearchMenuObj->SetActive(true);
  _FoundMenuObj->SetActive(false);
  _SearchPopupTitle->SetKey(title);
  _SearchUserDesc1->SetKey(desc1);
  const bool second = *desc2 != '\0';
  second ? _SearchUserDesc2->SetKey(desc2) : _SearchUserDesc2->SetText("");
  _SearchUserDesc2->SetActive(second);
  _SearchUserOkBtn->SetKey("Friend_UI_014");
  _SearchUserInputField->SetText("");
}

// Closing leaves _FoundMenuObj alone; ShowSearchPage hides it at the next opening.
void FriendUI::OpenSearchFriend(bool open) {
  if (open) {
    SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
    ShowSearchPage("Friend_UI_012", "Friend_UI_013", "Friend_UI_015");
    return;
  }
  // Tested before the popup is hidden, so closing one that is not visible makes no sound, for
  // example when a look-up fails after the player has already closed it.
  if (_SearchPopupObj->ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  _SearchPopupObj->SetActive(false);
  _SearchMenuObj->SetActive(false);
}

void FriendUI::OpenSearchAlret(bool open) {
  if (open) {
    ShowSearchPage("Friend_UI_018", "Friend_UI_019", "");
    return;
  }
  _SearchPopupObj->SetActive(false);
  _SearchMenuObj->SetActive(false);
}

// When closing, nick and classIndex are ignored, which is why callers pass "" and 0.
void FriendUI::OpenFoundFriend(bool open, const std::string& nick, int32_t classIndex) {
  _SearchPopupObj->SetActive(open);
  _FoundMenuObj->SetActive(open);
  if (!open) return;
  _SearchMenuObj->SetActive(false);
  _SearchPopupTitle->SetKey("Friend_UI_012");
  _FoundUserDesc1->SetKey("Friend_UI_016");
  _FoundUserOkBtn->SetKey("Friend_UI_017");
  _FoundUserName->SetText(nick);
  ShowClassMark(_FoundUserClassImg, classIndex);
}

void FriendUI::CheckInputer(const std::string& text) { _SearchUserOkBtn->SetInteractable(!text.empty()); }

// The alert tab has no look-up of its own yet.
void FriendUI::OnClick_SearchUserOkBtn() {
  if (!_ToggleFriend->IsOn()) return;
  const std::string& nick = _SearchUserInputField->GetText();
  if (nick.empty()) return ShowMessage("Friend_UI_012");
  ReqSearchFriend(nick);
}

// The name comes from the search field, which still holds it because OpenFoundFriend does not
// touch that field. The request goes out before the popup closes.
void FriendUI::OnClick_FoundUserOkBtn() {
  if (!_ToggleFriend->IsOn()) return;
  const std::string nick = _SearchUserInputField->GetText();
  if (nick.empty()) return ShowMessage("Friend_UI_012");
  ReqAddFriend(nick);
  OpenFoundFriend(false, "", 0);
}

// A name refused locally never reaches the server. Otherwise there are three outcomes: a match
// swaps the search page for the found page, a refusal shows its reason and empties the field for
// another try, and a failure closes the popup.
void FriendUI::ReqSearchFriend(const std::string& nick) {
  if (const char* refused = FriendManager::SearchRefusal(nick)) return ShowMessage(refused);
  FriendManager::Instance()->ReqSearchFriend(
      nick, this,
      {.shown =
           [this](const STC_FRIEND_NICK_SEARCH_ACK& ack) { OpenFoundFriend(true, ack.CharNick(), ack.CharClass()); },
       .refused =
           [this](ErrorCode code) {
             ShowRefusal(code);
             _SearchUserInputField->SetText("");
           },
       .failed = [this] { OpenSearchFriend(false); }});
}

// The callback holds its own copy of nick, because the caller's string may be gone when the answer
// arrives.
void FriendUI::ReqAddFriend(const std::string& nick) {
  FriendManager& friends = *FriendManager::Instance();
  if (const char* refused = friends.AddRefusal(nick)) return ShowMessage(refused);
  // The line names the friend as asked.
  friends.ReqAddFriend(nick, this, [nick] { ShowMessage("Friend_UI_021", nick); });
}

void FriendUI::ReqDeleteFriend(const std::string& nick) { FriendManager::Instance()->ReqDeleteFriend(nick); }

}  // namespace farland
