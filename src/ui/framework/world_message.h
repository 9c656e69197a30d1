#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/tables/table_enums.h"

namespace farland {

// The chat server relays announcements as plain text, or coded: "enchant,NAME,ITEM,LEVEL".
struct WorldMessage {
  std::string text;
  TBL::ChattingType chattingType = TBL::ChattingType_SystemNotice;
};

enum class UnknownItem { EmptyText, EmptyName };

// Nothing for a coded announcement whose fields are missing or no numbers.
std::optional<WorldMessage> RenderWorldMessage(std::string_view msg, UnknownItem unknownItem);
bool IsItemGainMessage(std::string_view msg);
// The text alone. A crafted or enchanted item that the tables lack is left unnamed.
std::string MakeWorldMessage(std::string_view msg);

}  // namespace farland
