/*
 * Holds the block list and passes what the servers send on to subscribers. A block request puts
 * its name in a queue, and each answer or refusal takes the oldest name out, so every reply must
 * remove exactly one. The store is changed before a signal is emitted, so a listener that reads it
 * finds the new state.
 */
#include "ui/features/chat/state/chat_manager.h"

#include <utility>

#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/first_entry_steps.h"
#include "net/client/network_chat.h"
#include "net/client/request.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/login_lists.h"
#include "rules/server_clock.h"

namespace farland {

FARLAND_SESSION_STORE(ChatManager, "UserInfo");

int ChatManager::BlockMaxCount() const { return TableManager::Vars()->Chatting_BlackListCnt; }

std::optional<std::string_view> ChatManager::BlockRefusal(const std::string& nick) const {
  if (nick.empty()) return "Chatting_07";
  // Fullness is tested before duplicates, so on a full list even a blocked name gets this key.
  if (_Blocks.Count() >= BlockMaxCount()) return "Chatting_UI_019";
  if (IsBlocked(nick)) return "Chatting_UI_020";
  return std::nullopt;
}

void ChatManager::ReqEmotionList() { Send(CTS_EMOTICON_LIST_REQT{}); }

// Sent beside the PvP taunts and the achievements, whose wait its answer may end (quest_commands.cpp).
FARLAND_FIRST_ENTRY_STEP(EmotionList, 20, FirstEntryWait::ThenGoOn, battle) {
  ChatManager::Instance()->ReqEmotionList();
}

void ChatManager::ReqChatBlock(const std::string& nick, bool flag) {
  // Without a connection no answer will come, and a name left waiting would be matched with a
  // later request's answer.
  if (const auto chat = NetworkChat::Instance(); chat && chat->IsConnected()) _BlockRequests.push_back(nick);
  Send(CTCS_CHAT_BLOCK_REQT{.Flag = flag, .BlockNick = nick});
}

void ChatManager::OnChatBlockAnswered(bool flag) {
  if (_BlockRequests.empty()) return;
  const std::string nick = std::move(_BlockRequests.front());
  _BlockRequests.pop_front();
  if (!flag) {
    _Blocks.Remove(nick);
    return;
  }
  _Blocks.Add(nick, Share(ChatBlock{.Nick = nick}));
  // Emitted only for a block confirmed by the server, not for a lifted one or for names that come
  // with the sign-in.
  Blocked.Emit(nick);
}

void ChatManager::OnChatBlockRefused() {
  if (!_BlockRequests.empty()) _BlockRequests.pop_front();
}

void ChatManager::OnChatSignedIn(const std::vector<std::string>& blocked) {
  // Both are emptied before the refill, so nothing from the earlier list survives.
  _BlockRequests.clear();
  _Blocks.Clear();
  for (const std::string& nick : blocked) _Blocks.Add(nick, Share(ChatBlock{.Nick = nick}));
  SignedIn.Emit();
}

void ChatManager::HearWhisper(const std::string& nick, const std::string& text) {
  if (IsBlocked(nick)) return;
  Whispered.Emit(ChatHeard{.Sender = nick, .Text = text, .Type = TBL::ChattingType_Whisper});
}

void ChatManager::OnChatBanned(int64_t remainSec) {
  UserInfo& user = *UserInfo::Instance();
  user.ChattingBlockTime = remainSec;
  // The remaining seconds and the moment they were received belong together: time left is the
  // first minus what has passed since the second. Both are set before Banned is emitted.
  user.ChattingBlockStartTime = Helpers::GetNowLocalTime();
  Banned.Emit();
}

}  // namespace farland
