#include "ui/features/shop/state/market_records.h"

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"

namespace farland {

// A listing prepares for the table's delay before it goes on sale: what is left beyond the time on sale is that part.
MarketListing MarketListing::Of(const FarlandProtocol::TradeShopInfo_3& info, double now) {
  MarketListing listing{Unpack(info)};
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const int64_t onSale = static_cast<int64_t>(vars.TradeShop_KeepSellTime) - vars.TradeShop_ListDelayTime;
  listing.EndsAt = now + info.EndRemainSec();
  listing.ReadyAt = now + (info.EndRemainSec() > onSale ? static_cast<double>(info.EndRemainSec() - onSale) : 0.0);
  return listing;
}

void MarketListing::SettingRetry(int32_t remainTime, int64_t newTradeTableSeq, double now) {
  if (newTradeTableSeq != -1) TradeShopTableSeq = newTradeTableSeq;
  EndsAt = now + remainTime;
  ReadyAt = now + TableManager::Vars()->TradeShop_ListDelayTime;
}

}  // namespace farland
