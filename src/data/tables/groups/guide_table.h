#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"

namespace farland::TBL::FLM_Guide {

// A guide that walks a new player to a feature. The first row comes first.
struct Guide {
  uint32_t Index = 0;
  uint32_t GuideIndex = 0;
  std::vector<std::string> IssueItemReward;  // Item entries.
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Guide";

  KeyedList<&FLM_Guide::Guide::Index> Guide;
};

}  // namespace farland::TBL::FLM_Guide
