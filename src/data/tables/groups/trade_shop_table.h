/*
 * Links a main and sub tab of the trade shop to the item types listed there; the rows sit in a
 * RowList, as no single field identifies one.
 */
#pragma once

#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_TradeShop {

// One category of the trade shop.
struct ShopViewItemType {
  TBL::TradeTabTypeMain MainTab{};
  TBL::TradeTabTypeSub SubTab{};
  std::vector<TBL::ItemType> ViewItemType;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_TradeShop";

  RowList<FLM_TradeShop::ShopViewItemType> ShopViewItemType;
};

}  // namespace farland::TBL::FLM_TradeShop
