/*
 * Turns chat lines into rich text and keeps a bounded history of them. FormatChatLine flattens and
 * escapes the sender and whatever a player wrote, but leaves markup in system messages working.
 * ChatLineBox drops its oldest lines beyond the limit and joins the rest for display.
 */
#include "ui/features/chat/view/chat_lines.h"

#include <algorithm>

#include "engine/canvas/rich_text.h"

namespace farland {

bool IsPlayerChat(TBL::ChattingType kind) {
  switch (kind) {
    case TBL::ChattingType_World:
    case TBL::ChattingType_Normal:
    case TBL::ChattingType_Whisper:
    case TBL::ChattingType_Party:
    case TBL::ChattingType_Guild:
    case TBL::ChattingType_GuildAlly:
    case TBL::ChattingType_Team: return true;
    default: return false;
  }
}

namespace {

// A player's line break or tab would start what looks like a line of its own, with somebody else's name on it.
std::string OnOneLine(std::string_view text) {
  std::string flat(text);
  // Where char is signed, the bytes of multi-byte UTF-8 letters are negative; the test for `letter
  // >= 0` keeps them from being blanked.
  std::ranges::replace_if(
      flat, [](char letter) { return letter == '\x7F' || (letter >= 0 && letter < ' '); }, ' ');
  return flat;
}

}  // namespace

std::string FormatChatLine(const ChatLine& line) {
  std::string text = "<color=#" + line.color + ">";
  if (!line.sender.empty()) {
    // A whisper from ">>[Mia" becomes ">>[Mia] ", any other line from "Mia" becomes "[Mia] ".
    const std::string sender = line.kind == TBL::ChattingType_Whisper ? line.sender + "] " : "[" + line.sender + "] ";
    text += EscapeRichText(OnOneLine(sender));
  }
  text += IsPlayerChat(line.kind) ? EscapeRichText(OnOneLine(line.message)) : line.message;
  return text + "</color>";
}

void ChatLineBox::Add(ChatLine line) {
  _Lines.push_back(std::move(line));
  while (Count() > _Limit) _Lines.pop_front();
}

std::string ChatLineBox::Text() const {
  std::string text;
  for (const ChatLine& line : _Lines) {
    if (!text.empty()) text += '\n';
    text += FormatChatLine(line);
  }
  return text;
}

}  // namespace farland
