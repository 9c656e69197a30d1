#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "engine/rx/subject.h"

namespace farland {

// A speaker on the block list.
struct ChatBlock {
  std::string Nick;
};

// A line that a server brought for the chat, a player's or the game's. `Balloon` names the unit that also says it over
// its head.
struct ChatHeard {
  std::string Sender;
  std::string Text;
  TBL::ChattingType Type = TBL::ChattingType_Normal;
  std::optional<int32_t> Balloon;
};

// What the chat keeps of the character besides its lines: the block list, which the chat server holds. A blocked
// speaker's lines and balloons are dropped.
class ChatManager : public SessionSingleton<ChatManager> {
 public:
  // The list outlasts a choice of character: each sign-in to the chat server replaces it.
  void Init() override {}

  // In the order they were blocked.
  const RecordDictionary<std::string, ChatBlock>& Blocks() const { return _Blocks; }
  bool IsBlocked(const std::string& nick) const { return _Blocks.Contains(nick); }
  int BlockMaxCount() const;
  // The key of the message that refuses to block the name, or nothing when it may be blocked. A full list takes no
  // more names.
  std::optional<std::string_view> BlockRefusal(const std::string& nick) const;

  // Asks for the emoticons the character owns. The list comes as a notice, which the character's handlers file with
  // the character; it also lets the first entry into the world go on.
  void ReqEmotionList();

  // Blocks the name or lifts its block. The server's answer names nobody, so each one applies to the oldest request
  // still waiting.
  void ReqChatBlock(const std::string& nick, bool flag);
  void OnChatBlockAnswered(bool flag);
  void OnChatBlockRefused();
  // A new sign-in to the chat server brings its list; what was asked over an earlier connection will never be
  // answered.
  void OnChatSignedIn(const std::vector<std::string>& blocked);

  // A name that the player asked to block is now blocked.
  Subject<std::string> Blocked;

  // What the chat and field servers bring: each handler tells the store, and the chat panel hears it, open or not.
  // A line of a blocked speaker is dropped where it is shown, since the block list may change before then.
  void Hear(ChatHeard line) { Heard.Emit(line); }
  // A whisper to the player; a blocked speaker's never reaches the panel.
  void HearWhisper(const std::string& nick, const std::string& text);
  // A talking ban with the seconds that are left of it.
  void OnChatBanned(int64_t remainSec);
  Subject<ChatHeard> Heard;
  Subject<ChatHeard> Whispered;
  // The chat server's answer to a whisper the player sent: true when it was delivered.
  Subject<bool> WhisperAnswered;
  // The chat server knows the name that the player looked up to whisper to.
  Subject<std::string> WhisperTargetFound;
  // A new sign-in to the chat server, after its block list has been taken.
  Subject<> SignedIn;
  Subject<> Banned;

 private:
  RecordStore<std::string, ChatBlock> _Blocks;
  std::deque<std::string> _BlockRequests;
};

}  // namespace farland
