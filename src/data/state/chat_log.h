#pragma once

#include <string>

#include "data/tables/table_enums.h"
#include "engine/rx/subject.h"

namespace farland {

// A message of the framework's that also goes to the chat log; the chat window writes each into it.
struct ChatLogLine {
  std::string Sender;
  std::string Text;
  TBL::ChattingType Type;
};

const Subject<ChatLogLine>& ChatLogLines();
void WriteToChatLog(std::string sender, std::string text, TBL::ChattingType type);

}  // namespace farland
