#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Mail {

// A mail template. `Item1` to `Item5` hold its attachments as item entries.
struct Mail {
  uint32_t Index = 0;
  TBL::MailType Type{};
  std::string TitleName;  // Text key.
  uint32_t KeepTime = 0;
  std::vector<std::string> Item1;
  std::vector<std::string> Item2;
  std::vector<std::string> Item3;
  std::vector<std::string> Item4;
  std::vector<std::string> Item5;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Mail";

  KeyedList<&FLM_Mail::Mail::Index> Mail;
};

}  // namespace farland::TBL::FLM_Mail
