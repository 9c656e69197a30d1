#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Collection {

// A set of up to four items to register. Each `ItemIndex` holds one item entry, "0:0:0" when unused.
struct CollectionItem {
  uint32_t Index = 0;
  std::string CollectionItemName;  // Text key.
  uint32_t Grade = 0;              // Its tab; 99 for an event collection.
  std::vector<TBL::ClassType> RecommandCollection;
  std::vector<std::string> ItemIndex1;
  std::vector<std::string> ItemIndex2;
  std::vector<std::string> ItemIndex3;
  std::vector<std::string> ItemIndex4;
  uint32_t ApplyAbilityIndex = 0;
  uint32_t StartEvent = 0;  // YYYYMMDD; 0 when it is no event.
  uint32_t EndEvent = 0;
  uint32_t ClearReward = 0;
  uint32_t Order = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Collection";

  KeyedList<&FLM_Collection::CollectionItem::Index> CollectionItem;
};

}  // namespace farland::TBL::FLM_Collection
