#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "data/tables/table_enums.h"

namespace farland {

// One line of a chat box. What players wrote is kept apart from the markup, so that it shows as written.
struct ChatLine {
  TBL::ChattingType kind = TBL::ChattingType_None;
  std::string color;  // six hexadecimal digits
  std::string sender;
  std::string message;
};

// Whether the line's text is a player's, shown literally; system lines may carry markup of the game's own texts.
bool IsPlayerChat(TBL::ChattingType kind);
// The line as rich text: its colour, "[sender] " (a whisper's sender brings its own "<<[" or ">>["), the message.
std::string FormatChatLine(const ChatLine& line);

// The newest lines of one box, at most `limit` of them.
class ChatLineBox {
 public:
  explicit ChatLineBox(int limit = 1) : _Limit(limit < 1 ? 1 : limit) {}

  void Add(ChatLine line);
  int Count() const { return static_cast<int>(_Lines.size()); }
  int Limit() const { return _Limit; }
  const std::deque<ChatLine>& Lines() const { return _Lines; }
  // Every line, oldest first, one to a line.
  std::string Text() const;

 private:
  int _Limit;
  std::deque<ChatLine> _Lines;
};

}  // namespace farland
