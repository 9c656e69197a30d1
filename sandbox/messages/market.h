#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages/trade_shop.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// The listings on sale of that item at that level on one page of a listings search, in the order of the sort: pages
// of twenty by the whole price; a page past the end is empty.
std::vector<TradeShopInfo_3T> MarketPage(World& world, int32_t itemIndex, int32_t level, TradeShopSearch3Type sort,
                                         int page);

}  // namespace farland::sandbox
