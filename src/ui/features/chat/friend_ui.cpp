// The panel, its two tabs, their rows and the actions on the selected friend.

#include "ui/features/chat/friend_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/chat/chatting.h"
#include "ui/features/chat/friend_list_view.h"
#include "ui/features/chat/friend_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(FriendUI);

void FriendUI::ConfigureExtraObservers() {
  const FriendManager& friends = *FriendManager::Instance();
  friends.FriendDictionary().Added.Subscribe(
      this, [this](const std::string&, const Shared<FriendInfoData>& record) { AddFriend(record); });
  friends.FriendDictionary().Removed.Subscribe(
      this, [this](const std::string&, const Shared<FriendInfoData>& record) { RemoveFriend(*record); });
  friends.FriendSubject().Subscribe(this, [this](const Shared<FriendInfoData>& record) { UpdateFriend(record); });
  friends.AlretDictionary().Added.Subscribe(
      this, [this](const std::string&, const Shared<FriendInfoData>& record) { AddAlret(record); });
  friends.AlretDictionary().Removed.Subscribe(
      this, [this](const std::string&, const Shared<FriendInfoData>& record) { RemoveAlret(*record); });
}

void FriendUI::OnMessageStart() { _SearchPopupObj->SetActive(false); }

void FriendUI::OnClosed() { _SearchPopupObj->SetActive(false); }

void FriendUI::InitUI() {
  _ToggleFriend->SetOnSilently(true);
  OnValueChanged_ToggleFriend(true);
}

void FriendUI::OnValueChanged_ToggleFriend(bool on) {
  if (!on) return;
  _FriendObj->SetActive(true);
  _AlertObj->SetActive(false);
  MakeFriendList();
  SelectFriendView(nullptr);
}

void FriendUI::OnValueChanged_ToggleAlret(bool on) {
  if (!on) return;
  _FriendObj->SetActive(false);
  _AlertObj->SetActive(true);
  MakeAlretList();
}

namespace {

// The row that shows `nick`, if any.
template <class Row>
Ref<Row> RowOf(const std::vector<Ref<Row>>& rows, const std::string& nick) {
  const auto found = std::ranges::find_if(rows, [&](const Ref<Row>& row) { return row && row->Shows(nick); });
  return found == rows.end() ? nullptr : *found;
}

// Removes every row that shows `nick`, newest first.
template <class Row>
void RemoveRows(std::vector<Ref<Row>>& rows, const std::string& nick) {
  for (auto row = rows.size(); row-- > 0;) {
    if (rows[row] && !rows[row]->Shows(nick)) continue;
    if (rows[row]) rows[row]->Object().Destroy();
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
  }
}

// Sets up the row that shows the record's name, or else a new one; true when it is new.
template <class Row>
bool ShowInRow(std::vector<Ref<Row>>& rows, ScrollView& list, std::string_view layout,
               const Shared<FriendInfoData>& record) {
  if (const auto row = RowOf(rows, record->CharNick)) {
    row->SettingView(record);
    return false;
  }
  auto& row = Instantiate<Row>(layout, &list.Content());
  row.SettingView(record);
  rows.emplace_back(&row);
  return true;
}

template <class Row>
void ClearRows(std::vector<Ref<Row>>& rows, ScrollView& list) {
  rows.clear();
  list.Content().DestroyChildren();
}

}  // namespace

void FriendUI::MakeFriendList() {
  ClearFriendList();
  for (const auto& record : FriendManager::Instance()->FriendDictionary().Values()) AddFriend(record);
  CheckEmptyFriendList();
}

void FriendUI::MakeAlretList() {
  ClearAlretList();
  for (const auto& record : FriendManager::Instance()->AlretDictionary().Values()) AddAlret(record);
  CheckEmptyAlretList();
}

void FriendUI::ClearFriendList() { ClearRows(_FriendViewList, *_FriendContent); }

void FriendUI::ClearAlretList() { ClearRows(_AlretViewList, *_AlretContent); }

void FriendUI::AddFriend(const Shared<FriendInfoData>& record) {
  if (ShowInRow(_FriendViewList, *_FriendContent, "ui/chat/friend_row", record)) CheckEmptyFriendList();
}

void FriendUI::AddAlret(const Shared<FriendInfoData>& record) {
  if (ShowInRow(_AlretViewList, *_AlretContent, "ui/chat/friend_alert_row", record)) CheckEmptyAlretList();
}

// A removed row is no longer selected, so its buttons grey out with it.
void FriendUI::RemoveFriend(const FriendInfoData& record) {
  if (_selectFriendListView && _selectFriendListView->Shows(record.CharNick)) SelectFriendView(nullptr);
  RemoveRows(_FriendViewList, record.CharNick);
  CheckEmptyFriendList();
}

void FriendUI::RemoveAlret(const FriendInfoData& record) {
  RemoveRows(_AlretViewList, record.CharNick);
  CheckEmptyAlretList();
}

void FriendUI::UpdateFriend(const Shared<FriendInfoData>& record) {
  const auto row = RowOf(_FriendViewList, record->CharNick);
  if (!row) return;
  row->SettingView(record);
  // Once more, for the buttons follow the friend's new state.
  if (_selectFriendListView && _selectFriendListView->Shows(record->CharNick)) SelectFriendView(row);
}

void FriendUI::CheckEmptyFriendList() {
  _EmptyUser->SetActive(_FriendViewList.empty());
  if (_FriendViewList.empty()) SelectFriendView(nullptr);
  UpdateFriendCount();
}

void FriendUI::CheckEmptyAlretList() { _EmptyAlertUser->SetActive(_AlretViewList.empty()); }

void FriendUI::UpdateFriendCount() {
  _FriendCount->SetText(
      fmt::format("({}/{})", FriendManager::Instance()->GetFriendCount(), TableManager::Vars()->Friend_FriendListCnt));
}

// Only a confirmed friend known to be off line can't be whispered to, and only one on line can be invited.
void FriendUI::SelectFriendView(Ref<FriendListView> view) {
  _selectFriendListView = std::move(view);
  const FriendListView* selected = _selectFriendListView.Get();
  const bool answer = selected && selected->Record()->Answer;
  const bool online = selected && selected->IsOnLine();
  _FriendPartyBtn->SetInteractable(answer && online);
  _FriendWhisperBtn->SetInteractable(selected && (!answer || online));
  _FriendDeleteBtn->SetInteractable(selected != nullptr);
  for (const auto& row : _FriendViewList) {
    if (row) row->OnSelect(selected && row->Shows(selected->Nick()));
  }
}

void FriendUI::OnClick_FriendPartyBtn() {
  if (!_selectFriendListView) return;
  // TODO(party): with PartyManager::IsExistparty, PartyUI::ReqInviteParty(nick); without a party, show
  // GlobalPopup::OnSimpleServerProgress, PartyUI::ReqMakeParty, and once the party store holds a party invite the
  // nick taken at the tap (not the row selected later); end the wait and hide the spinner on a refusal or an error.
}

void FriendUI::OnClick_FriendWhisperBtn() {
  if (!_selectFriendListView) return;
  if (const auto chat = Chatting::Instance()) chat->OpenWhisperChat(_selectFriendListView->Nick());
}

void FriendUI::OnClick_FriendDeleteBtn() {
  if (!_selectFriendListView) return;
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("SystemMsg_DeleteCharacter"), [this](bool yes) {
    if (yes && _selectFriendListView) ReqDeleteFriend(_selectFriendListView->Nick());
  });
}

}  // namespace farland
