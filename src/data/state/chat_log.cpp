/*
 * Passes chat lines through one EngineLocal subject: WriteToChatLog emits on it, and ChatLogLines
 * hands out the same subject read-only to subscribers.
 */
#include "data/state/chat_log.h"

#include "engine/scene/engine.h"

namespace farland {
namespace {

struct Lines : Subject<ChatLogLine> {};

}  // namespace

const Subject<ChatLogLine>& ChatLogLines() { return EngineLocal<Lines>(); }

void WriteToChatLog(std::string sender, std::string text, TBL::ChattingType type) {
  EngineLocal<Lines>().Emit(ChatLogLine{.Sender = std::move(sender), .Text = std::move(text), .Type = type});
}

}  // namespace farland
