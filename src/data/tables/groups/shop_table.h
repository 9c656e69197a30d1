#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Shop {

// One product of any shop.
struct Shop {
  uint32_t Index = 0;
  TBL::ShopType ShopType{};
  TBL::TendType PcTendType{};
  uint32_t HideOnBuyIndex = 0;
  uint8_t BuyLevel = 0;
  uint32_t BuyWealth = 0;
  TBL::ClassType BuyClassType{};  // ClassType_None lets every class buy.
  bool IsHide = false;
  uint8_t UiListType = 0;
  std::string CashShopAddImg;
  std::string CashShopTitleImg;
  TBL::BuyLimitedType BuyLimitedType{};
  TBL::ResetTimeType ResetTimeType{};
  bool IsMaxLimited = false;
  uint32_t MaxBuyCnt = 0;
  TBL::TabType TabType{};
  uint8_t SlotOrder = 0;
  std::string ItemName;  // Text key.
  uint32_t BuyItemId = 0;
  uint32_t BuyQuantity = 0;
  std::string BuyItemDes;  // Text key.
  uint32_t BuyBonusItemIndex = 0;
  uint32_t BuyBonusItemCnt = 0;
  TBL::BuyType BuyType{};  // BuyType_Cash goes through the phone's store.
  uint32_t CostItemId = 0;
  uint32_t Cost = 0;
  TBL::RewardGiveType RewardGiveType{};
  uint32_t RewardMileage = 0;
  std::string MoneyPrice;  // Shown when the store names no price.
  std::string BuyEndTime;  // "2030-12-31 23:59:59", or "0" for no end.
  std::string CashCode;    // The store's product id.
  uint32_t MailIndex = 0;
  uint32_t RevisionCnt = 0;
  uint32_t RevisionGachaIndex = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Shop";

  KeyedList<&FLM_Shop::Shop::Index> Shop;
};

}  // namespace farland::TBL::FLM_Shop
