// The block page of the options (the list itself is the chat store's), whose owners' lines and balloons are dropped,
// and the chat ban that the server imposes.

#include <chrono>

#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/view/chat_rows.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/framework/bottom_menu_ui.h"
#include "ui/framework/popup_controller.h"

namespace farland {

// Connects the block page's controls to ChatManager, which holds the list and can refuse a name. A
// name typed into the entry window goes to that store, and the store's Blocked event, not the
// click, clears the field, shows the message and raises the notice marks. Its Banned event takes a
// separate path: it sets the ban flag and works out the seconds left from UserInfo.
void Chatting::BindBlocking() {
  _FindBlockBtn->Listen(this, [this] { OnClick_FindBlockBtn(); });
  _FindBlockUserCancel->Listen(this, [this] { OnClick_FindBlockUserCancel(); });
  _BlockBtn->Listen(this, [this] { OnClick_BlockBtn(); });
  _BlockInputField->Listen(this, [this](const std::string& text) { CheckInputBlockUser(text); });
  _BlockInputField->Submitted.Subscribe(this, [this](const std::string&) { OnClick_BlockBtn(); });
  _ToggleBlockOption->Listen(this, [this] { OnValueChanged_ToggleBlockOption(); });
  const ChatManager& store = *ChatManager::Instance();
  _BlockContent.Show(store.Blocks());
  store.Blocked.Subscribe(this, [this](const std::string& name) { OnChatBlocked(name); });
  store.Banned.Subscribe(this, [this] {
    SetBlockChatting(true);
    UpdateBlockRemainTime();
  });
}

bool Chatting::InBlockList(const std::string& name) { return ChatManager::Instance()->IsBlocked(name); }

void Chatting::ReqChatBlock(const std::string& name, bool flag) { ChatManager::Instance()->ReqChatBlock(name, flag); }

void Chatting::OnChatBlocked(const std::string& name) {
  BlockInputInit();
  if (const auto popups = PopupController::Instance()) popups->AddMsg("", ToLocales("Chatting_UI_025", name));
  OnBlockNotice(true);
}

void Chatting::OnClick_FindBlockBtn() { _FindBlockUserObj->SetActive(true); }

void Chatting::OnClick_FindBlockUserCancel() { _FindBlockUserObj->SetActive(false); }

void Chatting::CheckInputBlockUser(const std::string& text) { _BlockBtn->SetInteractable(!text.empty()); }

void Chatting::OnClick_BlockBtn() {
  const std::string name = _BlockInputField->GetText();
  // Submitting the field also lands here, even while the button is disabled for empty text, so the
  // name is judged again at this point. A refusal leaves the entry window open with the text as
  // typed.
  if (const auto refusal = ChatManager::Instance()->BlockRefusal(name)) return ShowMessage(*refusal);
  ReqChatBlock(name, true);
  _FindBlockUserObj->SetActive(false);
}

void Chatting::BlockInputInit() {
  _BlockInputField->SetText("");
  CheckInputBlockUser({});
}

void Chatting::OnValueChanged_ToggleBlockOption() {
  if (!_ToggleBlockOption->IsOn()) return;
  _ChattingOptionCheckbox->SetActive(false);
  _ChattingOptionCheckboxBg->SetActive(false);
  _BlockObj->SetActive(true);
  OnBlockNotice(false);
  if (const auto menu = BottomMenuUI::Instance()) menu->OnChttingNew(false);
}

void Chatting::OnBlockNotice(bool value) {
  if (!value) {
    _BlockTapNotice->SetActive(false);
    _OptionBtnNotice->SetActive(false);
    return;
  }
  if (!Opened()) {
    if (const auto menu = BottomMenuUI::Instance()) menu->OnChttingNew(true);
  }
  // With the option panel hidden, both the option button and the block tab are marked. With the
  // panel up on another tab only the tab is marked, and with the block tab selected neither is.
  if (!_ChattingOptionObj->ActiveInHierarchy()) {
    _OptionBtnNotice->SetActive(true);
    _BlockTapNotice->SetActive(true);
  } else if (!_ToggleBlockOption->IsOn()) {
    _BlockTapNotice->SetActive(true);
  }
}

void Chatting::UpdateBlockRemainTime() {
  const UserInfo& user = *UserInfo::Instance();
  const auto elapsed =
      std::chrono::floor<std::chrono::seconds>(Helpers::GetNowLocalTime() - user.ChattingBlockStartTime);
  // A ban of 600 seconds that began 90.7 seconds ago gives 600 - 90 = 510. This is a snapshot,
  // which GetChattingBlockRemailTime formats as it stands, so call this first for a current text.
  // Past the end of the ban the value goes negative.
  m_blockRemainTime = user.ChattingBlockTime - elapsed.count();
}

std::string Chatting::GetChattingBlockRemailTime() const {
  return FLM_Extentions::ToRemainTimeString(static_cast<double>(m_blockRemainTime), 1);
}

}  // namespace farland
