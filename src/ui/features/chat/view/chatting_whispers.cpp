// Whispers: the partner list of the whisper tab, finding a partner, sending, and the unread marks.

#include "engine/canvas/rich_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "net/client/network_chat.h"
#include "net/client/request.h"
#include "protocol/messages/chat_server.h"
#include "support/utf16.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/framework/bottom_menu_ui.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// Manages whisper partners, the whispers sent to them and the marks for unread ones. _WhisperNames
// and the dropdown share their indexes, and _SelectWhisperTarget names the partner who gets the
// next whisper. A partner comes from a received whisper, from a search answered by the server, or
// directly through SetWhisperUser. A sent whisper waits in _SentWhispers until ChatManager reports
// an answer, and just a delivered one is shown. The signals bound in BindWhispers drive most of
// this.
bool ChatConnected() {
  const auto chat = NetworkChat::Instance();
  return chat && chat->IsConnected();
}

// Lower-casing both sides makes "Anna" and "anna" the same name.
bool SameFolded(const std::string& a, const std::string& b) { return LowerUnits(ToUtf16(a)) == LowerUnits(ToUtf16(b)); }

// A name as an option label: shown as written, even when it looks like a text key or markup.
std::string OptionLabel(const std::string& name) { return (name.starts_with('@') ? "@" : "") + EscapeRichText(name); }

}  // namespace

void Chatting::BindWhispers() {
  _WhisperDropdown->Listen(this, [this](int option) { SelectWhisperUser(option); });
  Watch(
      this, [this] { return _WhisperDropdown->IsOpen(); }, [this](bool expanded) { DropDownExtendWhisper(expanded); });
  _FindWhisperBtn->Listen(this, [this] { OnClick_FindWhisperBtn(); });
  _FindWhisperUserOk->Listen(this, [this] { OnClick_FindWhisperUserOk(); });
  _FindWhisperUserCancel->Listen(this, [this] { OnClick_FindWhisperUserCancel(); });
  _FindWhisperInputField->Listen(this, [this](const std::string& text) { CheckInputWhisperUser(text); });
  _FindWhisperInputField->Submitted.Subscribe(this, [this](const std::string&) { OnClick_FindWhisperUserOk(); });
  const ChatManager& store = *ChatManager::Instance();
  store.SignedIn.Subscribe(this, [this] { OnChatSignedIn(); });
  store.WhisperAnswered.Subscribe(this,
                                  [this](bool delivered) { delivered ? OnWhisperDelivered() : OnWhisperRefused(); });
  store.WhisperTargetFound.Subscribe(this, [this](const std::string& nick) {
    AddFindedWhisperUser(nick);
    OnClick_FindWhisperUserCancel();
  });
  store.Whispered.Subscribe(this, [this](const ChatHeard& line) {
    AddReceiveWhisperUser(line.Sender);
    // The mark ">>[" stands before the sender of a received whisper; OnWhisperDelivered puts "<<["
    // before the target of a sent one.
    ReceiveMessageFromChat(">>[" + line.Sender, line.Text, line.Type);
    SetWhisperHave(true);
  });
}

std::vector<std::string> Chatting::WhisperTargets() const { return _WhisperNames; }

void Chatting::InitWhisperDropDown() {
  _WhisperNames.clear();
  RefreshWhisperDropdown(false);
}

// While nobody is listed, the list holds one empty option.
void Chatting::RefreshWhisperDropdown(bool selectLast) {
  std::vector<std::string> options;
  for (const std::string& name : _WhisperNames) options.push_back(OptionLabel(name));
  if (options.empty()) options.emplace_back();
  // The shown name follows the target when older names drop out.
  const auto target = std::ranges::find(_WhisperNames, _SelectWhisperTarget);
  // With three names and the second as target, this gives 1. If the target is not listed, or
  // selectLast is set, it gives 2, the last. With no names, the one empty option gives 0.
  const int selected = selectLast || target == _WhisperNames.end() ? static_cast<int>(options.size()) - 1
                                                                   : static_cast<int>(target - _WhisperNames.begin());
  _WhisperDropdown->SetOptions(options);
  // The change is silent, so SelectWhisperUser does not run; the callers set the target
  // themselves.
  _WhisperDropdown->SetValueSilently(selected);
  // The empty option only holds the first name's place: until a name comes, the list offers a hint and no row.
  _WhisperDropdown->SetInteractable(!_WhisperNames.empty());
  if (_WhisperNames.empty()) _WhisperDropdown->Label().SetTextOrKey("@Chatting_WhisperNobody");
}

void Chatting::AddReceiveWhisperUser(const std::string& name) {
  // A listed name keeps its place, so the order is that of joining the list, not of the latest
  // whisper.
  if (std::ranges::find(_WhisperNames, name) != _WhisperNames.end()) return;
  // A full list gives up its front entry, the one listed longest, before the new name goes in.
  if (std::ssize(_WhisperNames) >= kMaxWhisperTargets) _WhisperNames.erase(_WhisperNames.begin());
  _WhisperNames.push_back(name);
  // A target that has dropped out of the list counts as none, so that the list always shows whom a whisper goes to.
  const bool first = std::ranges::find(_WhisperNames, _SelectWhisperTarget) == _WhisperNames.end();
  // This covers both an empty list and a target just pushed out. Otherwise the player's chosen
  // partner stays, even when someone else whispers.
  if (first) _SelectWhisperTarget = _WhisperNames.back();
  RefreshWhisperDropdown(first);
}

void Chatting::AddFindedWhisperUser(const std::string& name) {
  if (std::ssize(_WhisperNames) >= kMaxWhisperTargets) _WhisperNames.erase(_WhisperNames.begin());
  _WhisperNames.push_back(name);
  // A partner who was looked up is selected at once, unlike a sender, who does not replace a
  // listed target. Passing true picks the last option, so the target can be set afterwards.
  RefreshWhisperDropdown(true);
  _SelectWhisperTarget = _WhisperNames.back();
}

// The open list lights its control.
void Chatting::DropDownExtendWhisper(bool expanded) {
  _WhisperDropdown->Object().GetOrAdd<Image>().SetLook(expanded ? "button-open" : "button");
}

void Chatting::SelectWhisperUser(int option) {
  // The placeholder is option 0 while no names exist; it falls out of range and leaves the target
  // empty, which SendChatToServer refuses.
  _SelectWhisperTarget = option >= 0 && option < std::ssize(_WhisperNames) ? _WhisperNames[option] : std::string();
}

void Chatting::OnClick_FindWhisperBtn() {
  _FindWhisperUserObj->SetActive(true);
  _FindWhisperInputField->SetText("");
  // Called by hand so that the OK button is disabled from the start, whether or not setting the
  // text notifies the listener.
  CheckInputWhisperUser({});
}

void Chatting::CheckInputWhisperUser(const std::string& text) { _FindWhisperUserOk->SetInteractable(!text.empty()); }

void Chatting::OnClick_FindWhisperUserOk() {
  const std::string name = _FindWhisperInputField->GetText();
  // Submitting from the input field comes here too, without the OK button, so the empty name is
  // checked again.
  if (!name.empty()) ReqFindWhisperUser(name);
}

void Chatting::ReqFindWhisperUser(const std::string& name) {
  for (const std::string& listed : _WhisperNames) {
    // A listed name is refused without asking the server. For others the answer arrives through
    // WhisperTargetFound, which adds the name and closes the search.
    if (SameFolded(listed, name)) return ShowMessage("Chatting_UI_028");
  }
  Send(CTCS_REGISTER_WHISPER_REQT{.TargetNick = name});
}

void Chatting::OnClick_FindWhisperUserCancel() { _FindWhisperUserObj->SetActive(false); }

void Chatting::SetWhisperUser(const std::string& name) {
  SetWhisperFind(true);
  AddFindedWhisperUser(name);
  OnClick_FindWhisperUserCancel();
}

void Chatting::OpenWhisperChat(const std::string& name) {
  // The panel opens first, then the chat page, then the whisper tab. The toggles are set silently
  // and their handlers called directly, so each step runs even if its toggle was already on. The
  // partner is chosen last.
  if (!Opened()) OpenChattingView(true);
  _ToggleChatting->SetOnSilently(true);
  OnValueChanged_ToggleChatting();
  _ToggleWhisper->SetOnSilently(true);
  OnValueChanged_ToggleWhisper();
  m_selectTapIndex = kWhisperTab;
  _CategoryDropdown->SetValueSilently(kWhisperTab);
  SetWhisperUser(name);
}

// The server's acknowledgement names nobody, so each one answers the oldest whisper still waiting.
void Chatting::ReqSendWhisperChatting(const std::string& target, const std::string& text) {
  // Without a connection the whisper is not queued: an entry that gets no answer would be taken
  // for the next one acknowledged.
  if (ChatConnected()) _SentWhispers.push_back({target, text});
  Send(CTCS_WHISPER_REQT{.TargetNick = target, .Message = text});
}

void Chatting::OnWhisperDelivered() {
  if (_SentWhispers.empty()) return;
  const PendingWhisper sent = std::move(_SentWhispers.front());
  _SentWhispers.pop_front();
  ReceiveMessageFromChat("<<[" + sent.target, sent.text, TBL::ChattingType_Whisper);
}

void Chatting::OnWhisperRefused() {
  // A refusal also uses up the oldest entry. With A and B waiting, a refusal of A must remove A,
  // or the next delivery would show A's text instead of B's.
  if (!_SentWhispers.empty()) _SentWhispers.pop_front();
}

// Whispers left from before the sign-in are dropped, so that the first new answer meets the first
// new whisper.
void Chatting::OnChatSignedIn() { _SentWhispers.clear(); }

void Chatting::OnValueChanged_ToggleWhisper() {
  if (!_ToggleWhisper->IsOn()) return;
  m_selectTapIndex = kWhisperTab;
  _WhisperTapNew->SetActive(false);
  FilterChattingType(kWhisperTab);
}

void Chatting::SetWhisperHave(bool value) {
  m_isWhisperHave = value;
  const auto menu = BottomMenuUI::Instance();
  if (value) {
    // Marks go where the player is not looking: the menu mark if the chat page is not chosen, the
    // tab mark if another channel is selected, and the bottom menu mark if the panel is closed.
    if (!_ToggleChatting->IsOn()) _MenuTapNew->SetActive(true);
    if (m_chatTapType != TBL::ChattingType_Whisper) _WhisperTapNew->SetActive(true);
    if (!Opened() && menu) menu->OnChttingNew(true);
    return;
  }
  // Clearing takes away every mark at once, including the category mark, which this method does
  // not set.
  _MenuTapNew->SetActive(false);
  _CategoryTapNew->SetActive(false);
  _WhisperTapNew->SetActive(false);
  if (menu) menu->OnChttingNew(false);
}

void Chatting::SetWhisperFind(bool value) {
  m_isWhisperFind = value;
  _FindWhisperObj->SetActive(value);
}

}  // namespace farland
