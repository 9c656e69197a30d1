// The block list, whose owners' lines and balloons are dropped, and the chat ban that the server imposes.

#include <chrono>

#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "net/client/network_chat.h"
#include "net/client/request.h"
#include "protocol/messages/chat_server.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/chat/chat_rows.h"
#include "ui/features/chat/chatting.h"
#include "ui/framework/bottom_menu_ui.h"
#include "ui/framework/popup_controller.h"

namespace farland {

void Chatting::BindBlocking() {
  _FindBlockBtn->Listen(this, [this] { OnClick_FindBlockBtn(); });
  _FindBlockUserCancel->Listen(this, [this] { OnClick_FindBlockUserCancel(); });
  _BlockBtn->Listen(this, [this] { OnClick_BlockBtn(); });
  _BlockInputField->Listen(this, [this](const std::string& text) { CheckInputBlockUser(text); });
  // Submitting the text reaches the same method as the button, even while the button is disabled
  // for empty text. That is why BlockRefusal tests for an empty name again.
  _BlockInputField->Submitted.Subscribe(this, [this](const std::string&) { OnClick_BlockBtn(); });
  _ToggleBlockOption->Listen(this, [this] { OnValueChanged_ToggleBlockOption(); });
}

// Names are compared whole and case-sensitively, in a scan from the front of the list.
bool Chatting::InBlockList(const std::string& name) {
  const auto& blocked = UserInfo::Instance()->ChatBlockList;
  return std::ranges::find(blocked, name) != blocked.end();
}

// The server's answer names nobody, so each one applies to the oldest request still waiting.
void Chatting::ReqChatBlock(const std::string& name, bool flag) {
  // A name waits only if the chat server is connected, since an entry that never gets an answer
  // would shift all later ones. With A and B waiting, the first answer settles A and the second B.
  if (const auto chat = NetworkChat::Instance(); chat && chat->IsConnected()) _BlockRequests.push_back(name);
  Send(CTCS_CHAT_BLOCK_REQT{.Flag = flag, .BlockNick = name});
}

void Chatting::OnChatBlockAnswered(bool flag) {
  // An answer with nothing waiting has no name to apply to and changes nothing.
  if (_BlockRequests.empty()) return;
  // The name is moved out first because pop_front destroys the element.
  const std::string name = std::move(_BlockRequests.front());
  _BlockRequests.pop_front();
  auto& blocked = UserInfo::Instance()->ChatBlockList;
  if (!flag) {
    if (const auto entry = std::ranges::find(blocked, name); entry != blocked.end()) blocked.erase(entry);
    // A lifted block changes the list and its row only; the popup, the cleared input and the
    // notice marks belong to a new block.
    return RemoveBlockList(name);
  }
  blocked.push_back(name);
  AddBlockList(name);
  BlockInputInit();
  if (const auto popups = PopupController::Instance()) popups->AddMsg("", ToLocales("Chatting_UI_025", name));
  OnBlockNotice(true);
}

// The block list stays as it is, but the oldest name must go to keep the queue in step with the
// answers.
void Chatting::OnChatBlockRefused() {
  if (!_BlockRequests.empty()) _BlockRequests.pop_front();
}

// Names left from an earlier connection would otherwise take the first answers of the new one.
void Chatting::OnChatSignedIn() {
  _BlockRequests.clear();
  _SentWhispers.clear();
}

void Chatting::OnClick_FindBlockBtn() { _FindBlockUserObj->SetActive(true); }

void Chatting::OnClick_FindBlockUserCancel() { _FindBlockUserObj->SetActive(false); }

void Chatting::CheckInputBlockUser(const std::string& text) { _BlockBtn->SetInteractable(!text.empty()); }

std::optional<std::string_view> Chatting::BlockRefusal(const std::string& name) const {
  if (name.empty()) return "Chatting_07";
  // The full list is tested before the duplicate, so a name already on a full list is reported as
  // "Chatting_UI_019". The >= also covers a list longer than the limit.
  if (std::ssize(UserInfo::Instance()->ChatBlockList) >= _BlockMaxCount) return "Chatting_UI_019";
  if (InBlockList(name)) return "Chatting_UI_020";
  return std::nullopt;
}

void Chatting::OnClick_BlockBtn() {
  const std::string name = _BlockInputField->GetText();
  if (const auto refusal = BlockRefusal(name)) return ShowMessage(*refusal);
  ReqChatBlock(name, true);
  // The box closes without waiting for the server. The typed text stays until a block is confirmed
  // and BlockInputInit clears it; a name refused above leaves the box open.
  _FindBlockUserObj->SetActive(false);
}

void Chatting::BlockInputInit() {
  _BlockInputField->SetText("");
  // Called directly, so the button is disabled whether or not SetText notifies the listener.
  CheckInputBlockUser({});
}

void Chatting::AddBlockList(const std::string& name) {
  auto& row = Instantiate<ChattingBlockView>("ui/chat/block_row", &_BlockContent->Content());
  row.SettingView(name);
  _ChattingBlockList.emplace_back(&row);
}

void Chatting::RemoveBlockList(const std::string& name) {
  std::erase_if(_ChattingBlockList, [&](const Ref<ChattingBlockView>& row) {
    // One pass does two jobs: a row whose object is gone returns true and is dropped, a live row
    // with another name returns false and stays. Only a live match goes on to be destroyed.
    if (!row || row->UserName() != name) return !row;
    row->Object().Destroy();
    return true;
  });
}

// The rows follow the list itself, whatever was blocked before the page was first shown.
void Chatting::MakeBlockList() {
  // Old rows go first, or each showing of the page would add the whole list again.
  _BlockContent->Content().DestroyChildren();
  _ChattingBlockList.clear();
  for (const std::string& name : UserInfo::Instance()->ChatBlockList) AddBlockList(name);
}

void Chatting::OnValueChanged_ToggleBlockOption() {
  // The listener also runs when the toggle goes off, which needs no work here.
  if (!_ToggleBlockOption->IsOn()) return;
  MakeBlockList();
  _ChattingOptionCheckbox->SetActive(false);
  _ChattingOptionCheckboxBg->SetActive(false);
  _BlockObj->SetActive(true);
  OnBlockNotice(false);
  if (const auto menu = BottomMenuUI::Instance()) menu->OnChttingNew(false);
}

// Marks the way to the new entry, as far as the player still has to go. With the options hidden,
// both the option button and the block tab are marked; with the options open on another tab, only
// the tab; with the block tab already on, neither. The bottom menu is marked as well when the chat
// itself is closed.
void Chatting::OnBlockNotice(bool value) {
  if (!value) {
    _BlockTapNotice->SetActive(false);
    _OptionBtnNotice->SetActive(false);
    return;
  }
  if (!IsOpen()) {
    if (const auto menu = BottomMenuUI::Instance()) menu->OnChttingNew(true);
  }
  if (!_ChattingOptionObj->ActiveInHierarchy()) {
    _OptionBtnNotice->SetActive(true);
    _BlockTapNotice->SetActive(true);
  } else if (!_ToggleBlockOption->IsOn()) {
    _BlockTapNotice->SetActive(true);
  }
}

void Chatting::UpdateBlockRemainTime() {
  const UserInfo& user = *UserInfo::Instance();
  // Elapsed time is rounded down to whole seconds, so the ban never looks shorter than it is: with
  // 60 seconds imposed and 12.7 passed, 12 are subtracted and 48 remain. Past the end the result
  // turns negative.
  const auto elapsed =
      std::chrono::floor<std::chrono::seconds>(Helpers::GetNowLocalTime() - user.ChattingBlockStartTime);
  m_blockRemainTime = user.ChattingBlockTime - elapsed.count();
}

// Formats the value stored by the last UpdateBlockRemainTime, so that has to run first for a
// current text.
std::string Chatting::GetChattingBlockRemailTime() const {
  return FLM_Extentions::ToRemainTimeString(static_cast<double>(m_blockRemainTime), 1);
}

}  // namespace farland
