#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// A command for developers that the player types as a chat line. Release builds know none.
struct ChatCheat {
  std::string_view text;
  std::string_view description;  // as the list shows it; empty: not listed
};

std::span<const ChatCheat> ChatCheats();
// The server's command lines that a command sends, one after the other; none for a command that acts in the client.
std::vector<std::string> ChatCheatLines(std::string_view command);

}  // namespace farland
