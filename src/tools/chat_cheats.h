#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/features/chat/state/chat_cheats.h"

namespace farland {

// The developers' chat commands, which the wiring offers the chat (OfferChatCheats). Release builds know none.
std::span<const ChatCheat> ChatCheats();
// The server's command lines that a command sends, one after the other; none for a command that acts in the client.
std::vector<std::string> ChatCheatLines(std::string_view command);
// Opens the viewer of the engine's log, where the world scene has one.
void ShowEngineLog();

}  // namespace farland
