#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// A command for developers that the player types as a chat line.
struct ChatCheat {
  std::string_view text;
  std::string_view description;  // as the list shows it; empty: not listed
};

// The developers' commands that the chat takes, as the tools offer them at wiring: the commands, the server's
// command lines that a command sends, one after the other (none for a command that acts in the client), and the
// viewer of the engine's log that "$vek" opens. Release builds offer none, and while none are offered every line is
// plain chat.
struct ChatCheatBook {
  std::span<const ChatCheat> commands;
  std::function<std::vector<std::string>(std::string_view command)> lines;
  std::function<void()> showLog;
};

void OfferChatCheats(ChatCheatBook book);
const ChatCheatBook& OfferedChatCheats();

}  // namespace farland
