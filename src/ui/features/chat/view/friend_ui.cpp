// The panel, its two tabs, their rows and the actions on the selected friend.

#include "ui/features/chat/view/friend_ui.h"

#include <fmt/format.h>

#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/framework/bind.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(FriendUI);

// Labels and empty-list marks follow the row counts by themselves: 3 friends with a limit of 50
// read "(3/50)", and a count of 0 shows the empty mark.
void FriendUI::ConfigureExtraObservers() {
  Bind(this, _FriendCount, _FriendContent.Listed(),
       [](int count) { return fmt::format("({}/{})", count, TableManager::Vars()->Friend_FriendListCnt); });
  Bind(this, _EmptyUser, _FriendContent.Listed(), [](int count) { return count == 0; });
  Bind(this, _EmptyAlertUser, _AlretContent.Listed(), [](int count) { return count == 0; });
  _FriendContent.Selected.Subscribe(this, [this] { ShowSelection(); });
  // A friend's new state changes what the buttons allow.
  FriendManager::Instance()->FriendSubject().Subscribe(this, [this](const Shared<FriendInfoData>& record) {
    // A change to a friend who is not selected leaves the buttons as they are.
    if (record == _FriendContent.Selection()) ShowSelection();
  });
}

void FriendUI::OnMessageStart() { _SearchPopupObj->SetActive(false); }

void FriendUI::OnClosed() { _SearchPopupObj->SetActive(false); }

// The toggle is set silently and its handler called by hand, so the friend list is refilled even
// if that toggle was already on from the last opening.
void FriendUI::InitUI() {
  _ToggleFriend->SetOnSilently(true);
  OnValueChanged_ToggleFriend(true);
}

// The tab being left reports here too, with on false, and is ignored; the tab turned on does the
// switching of both pages.
void FriendUI::OnValueChanged_ToggleFriend(bool on) {
  if (!on) return;
  _FriendObj->SetActive(true);
  _AlertObj->SetActive(false);
  _FriendContent.Show(FriendManager::Instance()->FriendDictionary());
  // No friend is preselected when the tab opens.
  _FriendContent.Select(nullptr);
}

void FriendUI::OnValueChanged_ToggleAlret(bool on) {
  if (!on) return;
  _FriendObj->SetActive(false);
  _AlertObj->SetActive(true);
  _AlretContent.Show(FriendManager::Instance()->AlretDictionary());
}

// With nothing selected all three buttons are disabled, and the && keeps the empty selection from
// being dereferenced. Removal needs only a selection, while inviting and whispering also depend on
// the friend's state.
void FriendUI::ShowSelection() {
  const Shared<FriendInfoData>& selected = _FriendContent.Selection();
  _FriendPartyBtn->SetInteractable(selected && FriendManager::MayInvite(*selected));
  _FriendWhisperBtn->SetInteractable(selected && FriendManager::MayWhisper(*selected));
  _FriendDeleteBtn->SetInteractable(static_cast<bool>(selected));
}

void FriendUI::OnClick_FriendPartyBtn() {
  const Shared<FriendInfoData> selected = _FriendContent.Selection();
  const auto party = PartyUI::Instance();
  if (!selected || !party) return;
  if (PartyManager::Instance()->IsExistparty()) return party->ReqInviteParty(selected->CharNick);
  // Without a party, one is made first; the friend is the one chosen at the tap.
  const auto spinner = GlobalPopup::Instance();
  if (spinner) spinner->OnSimpleServerProgress(true);
  // The answer may come after the selection has changed or a window has gone, so the name is
  // captured by copy and both instances are looked up again. The spinner goes away whether or not
  // the party was made; the invitation is sent only if it was.
  party->ReqMakeParty([nick = selected->CharNick](bool created) {
    if (const auto spinner = GlobalPopup::Instance()) spinner->OnSimpleServerProgress(false);
    if (const auto party = PartyUI::Instance(); created && party) party->ReqInviteParty(nick);
  });
}

void FriendUI::OnClick_FriendWhisperBtn() {
  const Shared<FriendInfoData> selected = _FriendContent.Selection();
  if (!selected) return;
  if (const auto chat = Chatting::Instance()) chat->OpenWhisperChat(selected->CharNick);
}

void FriendUI::OnClick_FriendDeleteBtn() {
  if (!_FriendContent.Selection()) return;
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("SystemMsg_DeleteCharacter"), [this](bool yes) {
    // The selection is read again when the player answers, so nothing is removed if it was cleared
    // while the question stood open.
    if (const Shared<FriendInfoData> selected = _FriendContent.Selection(); yes && selected) {
      ReqDeleteFriend(selected->CharNick);
    }
  });
}

}  // namespace farland
