// Commands for developers, typed as chat lines, as the tools offer them (chat_cheats.h). Release builds know none of
// them.

#include "ui/features/chat/state/chat_cheats.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/framework/bottom_menu_ui.h"

namespace farland {

// Matches a chat line against the commands on offer and returns false, doing nothing, unless it is
// exactly one of them. A match either lists the commands, switches a menu, shows the log, or
// expands into chat lines that a routine sends after this method has already returned true.
bool Chatting::CheckClientCheat(const std::string& line) {
  const ChatCheatBook& book = OfferedChatCheats();
  const auto commands = book.commands;
  if (std::ranges::find(commands, line, &ChatCheat::text) == commands.end()) return false;
  if (line == "$wazo") {
    ReceiveMessageFromChat(m_systemTitle, "[Client Cheat List]", TBL::ChattingType_Normal);
    for (const ChatCheat& each : commands) {
      if (each.description.empty()) continue;
      ReceiveMessageFromChat(m_systemTitle, std::string(each.text) + " - " + std::string(each.description),
                             TBL::ChattingType_Normal);
    }
  } else if (line == "$frami_up" || line == "$frami_low") {
    if (const auto menu = BottomMenuUI::Instance()) menu->OnTempMenu(line == "$frami_up");
  } else if (line == "$vek") {
    if (book.showLog) book.showLog();
  } else {
    // 0.5 seconds apart.
    StartRoutine(RoutineFrom([this, lines = book.lines ? book.lines(line) : std::vector<std::string>{}]() -> Routine {
      for (const std::string& each : lines) {
        // The wait comes before each line, the first included: three lines go out about 0.5, 1.0
        // and 1.5 seconds after the start.
        co_await Seconds(0.5);
        SendChatToServer(each);
      }
    }));
  }
  return true;
}

}  // namespace farland
