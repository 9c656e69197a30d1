#pragma once

#include <cstdint>
#include <variant>

#include "protocol/messages/trade_shop_records.h"

namespace farland {

// One of the player's listings, and when it goes on sale and when it ends, on the unscaled clock: it prepares until
// `ReadyAt`, is on sale until `EndsAt`, and has ended after.
struct MarketListing : FarlandProtocol::TradeShopInfo_3T {
  double ReadyAt = 0;
  double EndsAt = 0;

  // As the sell list sends it, at `now`.
  static MarketListing Of(const FarlandProtocol::TradeShopInfo_3& info, double now);
  // Listed again, at `now`, for `remainTime` more; an acceptance that gives it a new key (not -1) moves it there.
  void SettingRetry(int32_t remainTime, int64_t newTradeTableSeq, double now);
  bool Ended(double now) const { return ReadyAt <= now && EndsAt < now; }
};

// A line of one of the market's two histories, with the kind that the answer gives it: 1 a purchase, 2 a sale.
struct MarketHistoryLine : FarlandProtocol::TradeShopHistoryInfoT {
  int8_t Type = 0;
};

// A line of the market's settlement tab, as its answer sends it: goods bought and waiting, proceeds of a sale
// waiting, or a line of history.
using MarketSettlement =
    std::variant<FarlandProtocol::TradeShopBuyEndInfoT, FarlandProtocol::TradeShopSellEndInfoT, MarketHistoryLine>;

// The key that collects the line; 0 for a line of history, which has nothing to collect.
inline int64_t CollectKeyOf(const MarketSettlement& line) {
  if (const auto* bought = std::get_if<FarlandProtocol::TradeShopBuyEndInfoT>(&line))
    return bought->TradeShopBuyEndTableSeq;
  if (const auto* sold = std::get_if<FarlandProtocol::TradeShopSellEndInfoT>(&line))
    return sold->TradeShopSellEndTableSeq;
  return 0;
}

}  // namespace farland
