#pragma once

#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"

namespace farland::TBL::FLM_BanWord {

// A word refused anywhere in a chat line, in any case. `IsPartial` makes no difference.
struct BanWordChatting {
  std::string ChattingKeyValue;
  bool IsPartial = false;
};

// A word refused anywhere in a character's or a guild's name.
struct BanWordCreate {
  std::string CreateKeyValue;
  bool IsPartial = false;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_BanWord";

  RowList<FLM_BanWord::BanWordChatting> BanWordChatting;
  RowList<FLM_BanWord::BanWordCreate> BanWordCreate;
};

}  // namespace farland::TBL::FLM_BanWord
