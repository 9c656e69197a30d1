#pragma once

#include <unordered_map>

#include "data/tables/table_enums.h"
#include "engine/scene/clock.h"

namespace farland {

// When each type of item may be used again, in game time.
class UseItemChecker {
 public:
  void SetItemCheck(TBL::ItemType itemType, float delay) { UseItemDic[itemType] = Clock::Now() + delay; }
  // True when it may be used now.
  bool GetItemOnlyCheck(TBL::ItemType itemType) const {
    const auto ready = UseItemDic.find(itemType);
    return ready == UseItemDic.end() || Clock::Now() >= ready->second;
  }

 private:
  std::unordered_map<TBL::ItemType, double> UseItemDic;
};

}  // namespace farland
