#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Gacha {

// One enchant level that a drawn item may come with.
struct GachaEnchant {
  uint32_t Index = 0;
  uint32_t Enchant = 0;
  uint32_t Percent = 0;
};

// One entry of a draw group: the rows that share an `Index`. Drops, boxes and summons all draw from these.
struct Gacha {
  uint32_t Index = 0;
  TBL::GachaType GachaType{};
  uint32_t ItemIndex = 0;
  uint32_t EnhantIndex = 0;
  bool IsSystemMsg = false;
  uint32_t ClassUnitIndex = 0;
  uint32_t MinCnt = 0;
  uint32_t MaxCnt = 0;
  uint32_t Percent = 0;
  bool IsView = false;
  TBL::RewardGiveType RewardGiveType{};
  bool IsWorldMsg = false;
  std::string WorldMsgLocale;
};

struct DropItem {
  uint32_t Group = 0;
  uint32_t ItemIndex = 0;
  uint32_t MinCnt = 0;
  uint32_t MaxCnt = 0;
  uint32_t Percent = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Gacha";

  RowList<FLM_Gacha::GachaEnchant> GachaEnchant;
  RowList<FLM_Gacha::Gacha> Gacha;
  RowList<FLM_Gacha::DropItem> DropItem;
};

}  // namespace farland::TBL::FLM_Gacha
