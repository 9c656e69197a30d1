// The player market. Listings belong to the world; what a character has bought or sold waits at its desk until it is
// collected. A seller of the sandbox's own keeps a few listings up, and a buyer of its own takes a player's listing
// once it has been on sale for a while at a fair price.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/trade_shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/trade_shop.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/market.h"

namespace farland::sandbox {
namespace {

// Pages are counted from 0.
constexpr int kPageSize = 20;
// How long a player's fair listing waits for the sandbox's buyer, in seconds on sale.
constexpr double kBuyerWaits = 2;
// A listing is fair when each unit costs at most this many times the item's lowest price.
constexpr int64_t kFairTimes = 10;

// One stack put up for sale, bought only as a whole. The seller is a plain pointer, so a
// character's listings must go when the character is deleted, as the Deleted hook does.
struct Listing {
  // The key clients use to name the listing. The tick sets it to 0 to mark a listing for removal.
  int64_t seq = 0;
  Character* seller = nullptr;  // None for the sandbox's own seller.
  int32_t itemIndex = 0;
  int32_t level = 0;
  int16_t count = 0;
  // For the whole stack, not for each unit: 10 units at 90 come to 9 each.
  int32_t price = 0;
  double listedAt = 0;  // World time.
  // World time too. A player's listing past this moment stays in the market, off sale, until its
  // seller cancels it or puts it up again.
  double endsAt = 0;
};

// One for each world, to be reached through MarketOf. Listings are held by value in a vector, so
// adding or erasing one invalidates iterators and pointers to others.
struct Market {
  std::vector<Listing> listings;
  bool seeded = false;
};

// What a character waits to collect, and what it did.
struct MarketDesk {
  // Goods paid for but not yet in the bag. An entry leaves when it is collected.
  std::vector<TradeShopBuyEndInfoT> bought;
  // Proceeds waiting in the same way, each with the amount left after commission.
  std::vector<TradeShopSellEndInfoT> sold;
  // The history: one entry for each trade, which stays after the goods or money have been
  // collected.
  std::vector<TradeShopHistoryInfoT> purchases, sales;
  // Listing slots bought on top of TradeShop_ListSlotMin_Cnt.
  int8_t expansion = 0;
};

// Null for an item the table does not know, so callers have to check before reading the row.
const TBL::FLM_Item::Item* RowOf(World& world, int32_t itemIndex) {
  const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(itemIndex);
  return row ? &*row : nullptr;
}

// Steel gear and materials from a seller of the sandbox, at a few prices, so that searches and pages have something.
void Seed(World& world, Market& market) {
  // The flag is set in the same step as it is read, so the listings are made once for each world.
  if (std::exchange(market.seeded, true)) return;
  const double keep = world.Vars().TradeShop_KeepSellTime;
  const auto list = [&](int32_t item, int32_t level, int16_t count, int32_t price) {
    // Dated back by half a period: with a keep time of 1000 they were listed 500 seconds ago and
    // end in 500. This puts them on sale at once as long as the listing delay is no longer than
    // that half. The seller stays null.
    market.listings.push_back({.seq = world.NextSeq(),
                               .itemIndex = item,
                               .level = level,
                               .count = count,
                               .price = price,
                               .listedAt = world.Now() - keep / 2,
                               .endsAt = world.Now() + keep / 2});
  };
  // Stacks of 5 to 29 units at 40 to 208. At 20 to a page, these 25 fill one page and leave 5 for
  // a second.
  for (int i = 0; i < 25; ++i) list(11050101, 0, static_cast<int16_t>(5 + i), 40 + 7 * i);  // iron ingots
  list(11050102, 0, 10, 90);
  // The same item at two levels, so that the search by level has more than one row to show.
  list(10010201, 0, 1, 2400);
  list(10010201, 3, 1, 5200);
  list(10010202, 0, 1, 2100);
  list(10020201, 1, 1, 1500);
}

// Use this rather than the world's Market directly, or the sandbox's own listings may not be there
// yet.
Market& MarketOf(World& world) {
  Market& market = world.Get<Market>();
  Seed(world, market);
  return market;
}

// Rounded down, so the result turns negative as soon as the listing has ended: half a second past
// the end gives -1, half a second before it gives 0.
int32_t EndRemain(World& world, const Listing& listing) {
  return static_cast<int32_t>(std::floor(listing.endsAt - world.Now()));
}

// A listing first waits out the delay and is then on sale up to its end, both limits included.
// Listed at 100 with a delay of 10 and an end at 500, it can be bought from 110 to 500. Searches,
// purchases and the sandbox's buyer all go by this.
bool OnSale(World& world, const Listing& listing) {
  const double since = listing.listedAt + world.Vars().TradeShop_ListDelayTime;
  return world.Now() >= since && world.Now() <= listing.endsAt;
}

// Works for listings that are waiting or have ended as well, which the seller's own list relies
// on; the search filters with OnSale before it comes here.
TradeShopInfo_3T Describe(World& world, const Listing& listing) {
  return {.TradeShopTableSeq = listing.seq,
          .TradeShopItem = TradeShopItemInfoT{.ItemIndex = listing.itemIndex,
                                              .ItemCount = listing.count,
                                              .ItemLevel = static_cast<int8_t>(listing.level)},
          .SellPrice = listing.price,
          .EndRemainSec = EndRemain(world, listing)};
}

// Item groups of the listings on sale that `wanted` accepts, in item order.
template <class Wanted>
std::vector<Boxed<TradeShopInfo_1T>> Groups(World& world, Wanted wanted) {
  // The ordered map gives the result its item order.
  std::map<int32_t, TradeShopInfo_1T> groups;
  for (const Listing& listing : MarketOf(world).listings) {
    if (!OnSale(world, listing) || !wanted(listing.itemIndex)) continue;
    // Prices are compared by the unit, since stacks differ in size. A count below 1 is treated as
    // 1 to avoid dividing by zero.
    const double unit = static_cast<double>(listing.price) / std::max<int16_t>(listing.count, 1);
    // The first listing of an item sets both limits and later ones can only widen them. Stacks of
    // 5 at 40 and 10 at 90 give a lowest price of 8, a highest of 9 and a SellCount of 2, as it
    // counts listings and not units.
    auto [group, fresh] = groups.try_emplace(
        listing.itemIndex, TradeShopInfo_1T{.ItemIndex = listing.itemIndex, .MinPrice = unit, .MaxPrice = unit});
    group->second.MinPrice = std::min(group->second.MinPrice, unit);
    group->second.MaxPrice = std::max(group->second.MaxPrice, unit);
    group->second.SellCount = static_cast<int16_t>(group->second.SellCount + 1);
  }
  std::vector<Boxed<TradeShopInfo_1T>> result;
  for (auto& [index, group] : groups) result.emplace_back(group);
  return result;
}

// A percentage of the price, rounded up in the market's favour: 5 percent of 90 is 4.5, so 5 is
// kept and the seller gets 85.
int64_t Commission(World& world, int64_t price) {
  return static_cast<int64_t>(std::ceil(static_cast<double>(price) * world.Vars().TradeShop_Tax_Per / 100.0));
}

// The multiplier is a whole number, as the hundreds are cut off before 1 is added. A rate of 50
// gives 1 and a rate of 250 gives 3, so a price of 200 costs 200 or 600. The fee never falls below
// TradeShop_Tax_Min.
int64_t ListingFee(World& world, int64_t price) {
  const int64_t multiplier = world.Vars().TradeShop_ListAdd_Tax_Per / 100 + 1;
  return std::max<int64_t>(price * multiplier, world.Vars().TradeShop_Tax_Min);
}

// The item index of the goods that prices are paid in. Money is an ordinary bag item here, counted
// and paid like any other.
int32_t Money(World& world) { return static_cast<int32_t>(world.Vars().TradeShop_Sell_Goods_Id); }

// The purchase: the price is paid now, the goods and the proceeds wait at the two desks.
void Settle(World& world, Listing& listing, MarketDesk& buyerDesk) {
  // Only records the trade. Taking the price from the buyer before this and removing the listing
  // after it are left to the caller.
  const int64_t now = World::UnixNow();
  const auto adjusted = static_cast<int32_t>(listing.price - Commission(world, listing.price));
  // Two records for the buyer: this one waits to be collected, the next stays as history.
  buyerDesk.bought.push_back({.TradeShopBuyEndTableSeq = world.NextSeq(),
                              .ItemIndex = listing.itemIndex,
                              .ItemCount = listing.count,
                              .ItemLevel = static_cast<int8_t>(listing.level),
                              .BuyPrice = listing.price,
                              .BuyTime = now});
  buyerDesk.purchases.push_back({.ItemIndex = listing.itemIndex,
                                 .ItemCount = listing.count,
                                 .ItemLevel = static_cast<int8_t>(listing.level),
                                 .BuyPrice = listing.price,
                                 .AdjustmentPrice = adjusted,
                                 .BuyTime = now});
  // The sandbox's own listings have nobody to pay or to notify.
  if (!listing.seller) return;
  MarketDesk& sellerDesk = listing.seller->Get<MarketDesk>();
  // Holds both the full price and what is left after commission; collecting pays out the second.
  sellerDesk.sold.push_back({.TradeShopSellEndTableSeq = world.NextSeq(),
                             .ItemIndex = listing.itemIndex,
                             .ItemCount = listing.count,
                             .ItemLevel = static_cast<int8_t>(listing.level),
                             .SellPrice = listing.price,
                             .AdjustmentPrice = adjusted,
                             .SoldTime = now});
  // History uses one record type for both sides, so for a sale BuyPrice and BuyTime hold the
  // selling price and the time of the sale.
  sellerDesk.sales.push_back({.ItemIndex = listing.itemIndex,
                              .ItemCount = listing.count,
                              .ItemLevel = static_cast<int8_t>(listing.level),
                              .BuyPrice = listing.price,
                              .AdjustmentPrice = adjusted,
                              .BuyTime = now});
  listing.seller->Send(STC_TRADE_SHOP_ITEM_SELL_NTFT{.SellItemIndex = listing.itemIndex,
                                                     .SellItemLevel = static_cast<int8_t>(listing.level)});
}

// Gives end() when no listing has the key, so callers compare before they dereference. The
// iterator holds only until the vector changes.
std::vector<Listing>::iterator Find(Market& market, int64_t seq) {
  return std::ranges::find(market.listings, seq, &Listing::seq);
}

}  // namespace

std::vector<TradeShopInfo_3T> MarketPage(World& world, int32_t itemIndex, int32_t level, TradeShopSearch3Type sort,
                                         int page) {
  // Pointers into the market's vector, good here because nothing is added or erased before the
  // page has been copied out.
  std::vector<const Listing*> found;
  for (const Listing& listing : MarketOf(world).listings) {
    if (OnSale(world, listing) && listing.itemIndex == itemIndex && listing.level == level) found.push_back(&listing);
  }
  // Every other sort value means lowest price first.
  const bool high = sort == TradeShopSearch3Type::SellPriceHigh;
  // Stable, so listings at the same price stay in the order they were put up and do not jump
  // between pages from one request to the next.
  std::ranges::stable_sort(
      found, [high](const Listing* x, const Listing* y) { return high ? x->price > y->price : x->price < y->price; });
  std::vector<TradeShopInfo_3T> shown;
  // Page 1 covers positions 20 to 39, so 25 matches leave 5 on it, and a page past the end is
  // empty. The page must not be negative, since the cast would turn it into a huge position.
  for (size_t i = static_cast<size_t>(page) * kPageSize;
       i < found.size() && i < static_cast<size_t>(page + 1) * kPageSize; ++i) {
    shown.push_back(Describe(world, *found[i]));
  }
  return shown;
}

SANDBOX_HOOK(Login, world, character) {
  const MarketDesk& desk = character.Get<MarketDesk>();
  // A yes or no rather than a number: one ended listing or several both give a NewSellingCount of
  // 1.
  const bool ended = std::ranges::any_of(MarketOf(world).listings, [&](const Listing& listing) {
    return listing.seller == &character && listing.endsAt < world.Now();
  });
  character.Send(STC_TRADE_SHOP_COUNT_NTFT{.NewSellingCount = static_cast<int8_t>(ended ? 1 : 0),
                                           .NewBuyEndCount = static_cast<int8_t>(desk.bought.size()),
                                           .NewSellEndCount = static_cast<int8_t>(desk.sold.size())});
}

SANDBOX_HOOK(Deleted, world, character) {
  // The listings hold a pointer to the character, which must not outlive it. The goods in them go
  // too.
  std::erase_if(MarketOf(world).listings, [&](const Listing& listing) { return listing.seller == &character; });
}

SANDBOX_TICK(world) {
  for (Listing& listing : MarketOf(world).listings) {
    // Looked up for the fair price; an item without a row is skipped, as are the sandbox's own
    // listings, so it does not buy from itself.
    const auto row = RowOf(world, listing.itemIndex);
    if (!listing.seller || !row || !OnSale(world, listing)) continue;
    const double since = listing.listedAt + world.Vars().TradeShop_ListDelayTime;
    // With a lowest price of 4, a stack of 5 is fair up to 10 * 4 * 5 = 200. A lowest price of 0
    // counts as 1, or nothing but a free listing would pass. The product is worked out in 64 bits
    // to leave room for large stacks.
    const bool fair =
        int64_t{listing.price} <= kFairTimes * std::max<int64_t>(row->TradeShopMinPrice, 1) * listing.count;
    // The wait runs from the moment the listing goes on sale, not from when it was put up. Listed
    // at 100 with a delay of 10, it is bought at 112 at the earliest.
    if (!fair || world.Now() < since + kBuyerWaits) continue;
    // A throwaway desk stands in for the buyer: its records vanish with it, while the seller's
    // desk and notice are real.
    MarketDesk stranger;
    Settle(world, listing, stranger);
    // Only marked here, because erasing inside the loop would invalidate it; the sweep below
    // removes all marked listings together.
    listing.seq = 0;
  }
  std::erase_if(MarketOf(world).listings, [](const Listing& listing) { return listing.seq == 0; });
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SEARCH_1_ALL_REQ, call, request) {
  call.Reply(STC_TRADE_SHOP_SEARCH_1_ALL_ACKT{.SearchResult = Groups(call.world, [](int32_t) { return true; })});
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SEARCH_1_TAB_REQ, call, request) {
  std::vector<TBL::ItemType> types;
  // More than one row may belong to the same pair of tabs, so the item types of all matching rows
  // are gathered.
  for (const auto& row : call.world.Table<TBL::FLM_TradeShop::RootObject>().ShopViewItemType) {
    if (static_cast<int32_t>(row.MainTab) == request.MainTab() && static_cast<int32_t>(row.SubTab) == request.SubTab())
      types.insert(types.end(), row.ViewItemType.begin(), row.ViewItemType.end());
  }
  call.Reply(STC_TRADE_SHOP_SEARCH_1_TAB_ACKT{.SearchResult = Groups(call.world, [&](int32_t index) {
                                                // An item without a table row has no type and so
                                                // belongs to no tab.
                                                const auto row = RowOf(call.world, index);
                                                return row && std::ranges::count(types, row->ItemType) > 0;
                                              })});
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SEARCH_1_WORD_REQ, call, request) {
  std::vector<int32_t> wanted(request.ItemIndex().begin(), request.ItemIndex().end());
  call.Reply(STC_TRADE_SHOP_SEARCH_1_WORD_ACKT{
      .SearchResult = Groups(call.world, [&](int32_t index) { return std::ranges::count(wanted, index) > 0; })});
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SEARCH_2_REQ, call, request) {
  // The same grouping by unit price as in Groups, but for a single item and split by level, lowest
  // level first. With nothing on sale the answer has no rows.
  std::map<int32_t, TradeShopInfo_2T> levels;
  for (const Listing& listing : MarketOf(call.world).listings) {
    if (!OnSale(call.world, listing) || listing.itemIndex != request.ItemIndex()) continue;
    const double unit = static_cast<double>(listing.price) / std::max<int16_t>(listing.count, 1);
    auto [level, fresh] = levels.try_emplace(
        listing.level,
        TradeShopInfo_2T{.ItemLevel = static_cast<int8_t>(listing.level), .MinPrice = unit, .MaxPrice = unit});
    level->second.MinPrice = std::min(level->second.MinPrice, unit);
    level->second.MaxPrice = std::max(level->second.MaxPrice, unit);
    level->second.SellCount = static_cast<int16_t>(level->second.SellCount + 1);
  }
  STC_TRADE_SHOP_SEARCH_2_ACKT answer{.ItemIndex = request.ItemIndex()};
  for (auto& [level, info] : levels) answer.SearchResult.emplace_back(info);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SEARCH_3_REQ, call, request) {
  // MarketPage relies on this, as it turns the page into an unsigned position.
  Require(request.Page() >= 0, ErrorCode::TradeShop_AbnormalData);
  STC_TRADE_SHOP_SEARCH_3_ACKT answer;
  for (TradeShopInfo_3T& listing :
       MarketPage(call.world, request.ItemIndex(), request.ItemLevel(), request.SortType(), request.Page())) {
    answer.SearchResult.emplace_back(std::move(listing));
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_ITEM_BUY_REQ, call, request) {
  Market& market = MarketOf(call.world);
  const auto listing = Find(market, request.TradeShopTableSeq());
  // Checked again at the moment of purchase: since the client's search the listing may have been
  // sold, cancelled or ended.
  Require(listing != market.listings.end() && OnSale(call.world, *listing), ErrorCode::eFailure_TradeShop_BuyFail01);
  Require(listing->seller != &call.Player(), ErrorCode::eFailure_TradeShop_BuyFailMyItem);
  Inventory& bag = call.Player().inventory;
  // Checked before anything changes. The price is for the whole stack, so there is no count in the
  // request.
  Require(bag.CountOf(Money(call.world)) >= listing->price, ErrorCode::eFailure_Item_NotEnough);
  STC_TRADE_SHOP_ITEM_BUY_ACKT answer{.BuyItemIndex = listing->itemIndex,
                                      .BuyItemLevel = static_cast<int8_t>(listing->level),
                                      .UpdateItem = bag.Pay(Money(call.world), listing->price)};
  // The goods go to the desk, not the bag; the buyer collects them with a later request. This has
  // to come before the erase, because it reads the listing.
  Settle(call.world, *listing, call.Player().Get<MarketDesk>());
  market.listings.erase(listing);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SELL_LIST_REQ, call, request) {
  STC_TRADE_SHOP_SELL_LIST_ACKT answer{.TradeShopSellExpansionNum = call.Player().Get<MarketDesk>().expansion};
  for (const Listing& listing : MarketOf(call.world).listings) {
    // Not filtered by OnSale: the seller also sees listings that still wait or have ended. An
    // ended one shows by its negative EndRemainSec.
    if (listing.seller == &call.Player()) answer.SearchResult.emplace_back(Describe(call.world, listing));
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_BUYEND_LIST_REQ, call, request) {
  STC_TRADE_SHOP_BUYEND_LIST_ACKT answer;
  // Listing the entries leaves them at the desk; they go only when collected.
  for (const auto& entry : call.Player().Get<MarketDesk>().bought) answer.BuyEndList.emplace_back(entry);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SELLEND_LIST_REQ, call, request) {
  STC_TRADE_SHOP_SELLEND_LIST_ACKT answer;
  for (const auto& entry : call.Player().Get<MarketDesk>().sold) answer.SellEndList.emplace_back(entry);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_BUY_SELL_HISTORY_REQ, call, request) {
  // 1 asks for purchases and 2 for sales.
  Require(request.Type() == 1 || request.Type() == 2, ErrorCode::TradeShop_AbnormalData);
  const MarketDesk& desk = call.Player().Get<MarketDesk>();
  STC_TRADE_SHOP_BUY_SELL_HISTORY_ACKT answer{.Type = request.Type()};
  for (const auto& entry : request.Type() == 1 ? desk.purchases : desk.sales) answer.ResultList.emplace_back(entry);
  call.Reply(answer);
}

// The stack leaves the bag for the listing; the fee is paid in its own goods.
SANDBOX_HANDLER(CTS_TRADE_SHOP_ITEM_SELL_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const TBL::FLM_Vars& vars = call.world.Vars();
  const Item& item = bag.At(request.SellItemSeq());
  const auto row = RowOf(call.world, item.ItemIndex);
  // Worn or locked items cannot be sold, nor those whose row keeps them off the market.
  Require(row && row->IsTradeShop && item.EquipType == 0 && item.ItemLock == 0, ErrorCode::eFailure_TradeShop_Fail01);
  // At least one unit, no more than the stack holds, and no more than the market allows in one
  // listing.
  Require(request.SellCount() >= 1 && request.SellCount() <= item.ItemCount &&
              std::cmp_less_equal(request.SellCount(), vars.TradeShop_SellMax_Cnt),
          ErrorCode::TradeShop_AbnormalData);
  // A highest price of 0 in the row means the item has none of its own, so the general cap
  // applies.
  const int64_t most = row->TradeShopMaxPrice != 0 ? row->TradeShopMaxPrice : vars.TradeShop_SellMax_Price;
  Require(request.SellPrice() >= static_cast<int64_t>(row->TradeShopMinPrice) && request.SellPrice() <= most,
          ErrorCode::TradeShop_AbnormalData);
  Market& market = MarketOf(call.world);
  MarketDesk& desk = call.Player().Get<MarketDesk>();
  // Ended listings count too, so they hold their slot until they are cancelled.
  const auto mine = std::ranges::count(market.listings, &call.Player(), &Listing::seller);
  // With 10 basic slots and 2 added, a player with 11 listings may add one more and a player with
  // 12 may not.
  Require(mine < vars.TradeShop_ListSlotMin_Cnt + desk.expansion, ErrorCode::eFailure_TradeShop_Fail01);
  const auto feeGoods = static_cast<int32_t>(vars.TradeShop_ListAdd_Tax_Goods_Id);
  const int64_t fee = ListingFee(call.world, request.SellPrice());
  // The last check. Everything up to here only reads, so a refused sale costs neither goods nor
  // fee.
  Require(bag.CountOf(feeGoods) >= fee, ErrorCode::eFailure_Item_NotEnough);

  // Built while the item can still be read: taking the whole stack from the bag may remove the
  // record that the reference points to.
  const Listing listing{.seq = call.world.NextSeq(),
                        .seller = &call.Player(),
                        .itemIndex = item.ItemIndex,
                        .level = item.ItemLevel,
                        .count = request.SellCount(),
                        .price = request.SellPrice(),
                        .listedAt = call.world.Now(),
                        .endsAt = call.world.Now() + vars.TradeShop_KeepSellTime};
  STC_TRADE_SHOP_ITEM_SELL_ACKT answer;
  answer.UpdateItem = bag.Take(request.SellItemSeq(), request.SellCount());
  answer.DelTexItem = bag.Pay(feeGoods, fee);
  answer.SellInfo = Describe(call.world, listing);
  market.listings.push_back(listing);
  call.Reply(answer);
}

// Cancelling and recalling are one: the stack comes back under a new sequence.
SANDBOX_HANDLER(CTS_TRADE_SHOP_ITEM_SELL_CANCEL_REQ, call, request) {
  Market& market = MarketOf(call.world);
  const auto listing = Find(market, request.TradeShopTableSeq());
  // The end is not checked, so a seller can take goods back before, during or after the sale. The
  // fee paid for listing is not returned.
  Require(listing != market.listings.end() && listing->seller == &call.Player(),
          ErrorCode::eFailure_TradeShop_SellCancelFail01);
  // Puts back the same count and level. The listing is erased only afterwards, as the answer still
  // reads from it.
  STC_TRADE_SHOP_ITEM_SELL_CANCEL_ACKT answer{
      .TradeShopTableSeq = listing->seq,
      .CancelItem = call.Player().inventory.Add(call.world, listing->itemIndex, listing->count, listing->level)};
  market.listings.erase(listing);
  call.Reply(answer);
}

// An ended listing goes up again for a whole period, for the fee; it keeps its key.
SANDBOX_HANDLER(CTS_TRADE_SHOP_ITEM_SELL_RETRY_REQ, call, request) {
  Market& market = MarketOf(call.world);
  const auto listing = Find(market, request.TradeShopTableSeq());
  // Strictly past the end, the opposite of OnSale's inclusive limit, so a listing still on sale
  // can never be renewed.
  Require(listing != market.listings.end() && listing->seller == &call.Player() && listing->endsAt < call.world.Now(),
          ErrorCode::eFailure_TradeShop_SellReTryFail01);
  const auto feeGoods = static_cast<int32_t>(call.world.Vars().TradeShop_ListAdd_Tax_Goods_Id);
  // Worked out afresh from the old price, which cannot be changed here; neither can the count.
  const int64_t fee = ListingFee(call.world, listing->price);
  Inventory& bag = call.Player().inventory;
  Require(bag.CountOf(feeGoods) >= fee, ErrorCode::eFailure_Item_NotEnough);
  // The new start also brings back the listing delay, so the listing is not on sale straight away
  // if there is one.
  listing->listedAt = call.world.Now();
  listing->endsAt = call.world.Now() + call.world.Vars().TradeShop_KeepSellTime;
  // Built after the new end is set, so EndRemainSec covers the whole new period.
  call.Reply(STC_TRADE_SHOP_ITEM_SELL_RETRY_ACKT{.TradeShopTableSeq = listing->seq,
                                                 .EndRemainSec = EndRemain(call.world, *listing),
                                                 .DelTexItem = bag.Pay(feeGoods, fee)});
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_BUY_ITEM_CALC_REQ, call, request) {
  auto& bought = call.Player().Get<MarketDesk>().bought;
  // Searched at the caller's own desk only, so the key of another character's purchase finds
  // nothing.
  const auto entry =
      std::ranges::find(bought, request.TradeShopBuyEndTableSeq(), &TradeShopBuyEndInfoT::TradeShopBuyEndTableSeq);
  Require(entry != bought.end(), ErrorCode::TradeShop_AbnormalData);
  STC_TRADE_SHOP_BUY_ITEM_CALC_ACKT answer{
      .TradeShopBuyEndTableSeq = entry->TradeShopBuyEndTableSeq,
      .BuyItem = call.Player().inventory.Add(call.world, entry->ItemIndex, entry->ItemCount, entry->ItemLevel),
      .BuyItemTSTerm = World::UnixNow()};
  // Removed once its goods are in the bag, so the same purchase cannot be collected twice. The
  // entry must not be read after this.
  bought.erase(entry);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SELL_ITEM_CALC_REQ, call, request) {
  auto& sold = call.Player().Get<MarketDesk>().sold;
  const auto entry =
      std::ranges::find(sold, request.TradeShopSellEndTableSeq(), &TradeShopSellEndInfoT::TradeShopSellEndTableSeq);
  Require(entry != sold.end(), ErrorCode::TradeShop_AbnormalData);
  // Pays what was left after commission when the sale was settled, so a price of 90 with 5 kept
  // brings 85.
  const ServerItemInfoT purse = call.Player().inventory.Add(call.world, Money(call.world), entry->AdjustmentPrice);
  // Add gives the item as it stands afterwards, while the client expects a change: what was added
  // and the new total, hence the conversion.
  STC_TRADE_SHOP_SELL_ITEM_CALC_ACKT answer{.TradeShopSellEndTableSeq = entry->TradeShopSellEndTableSeq,
                                            .UpdateItem = UpdateItemInfoT{.ItemSeq = purse.ItemSeq,
                                                                          .ItemIndex = Money(call.world),
                                                                          .ItemAddCount = entry->AdjustmentPrice,
                                                                          .ItemTotCount = purse.ItemCount}};
  sold.erase(entry);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TRADE_SHOP_SELL_EXPANSION_REQ, call, request) {
  const TBL::FLM_Vars& vars = call.world.Vars();
  MarketDesk& desk = call.Player().Get<MarketDesk>();
  // Strictly below the limit: with 10 basic slots and a maximum of 20, the tenth expansion is
  // allowed and the eleventh refused.
  Require(std::cmp_less(vars.TradeShop_ListSlotMin_Cnt + desk.expansion, vars.TradeShop_ListSlotMax_Cnt),
          ErrorCode::TradeShop_AbnormalData);
  const auto goods = static_cast<int32_t>(vars.TradeShop_ListAddSlot_Goods_Id);
  Inventory& bag = call.Player().inventory;
  Require(bag.CountOf(goods) >= vars.TradeShop_ListAddSlot_Cost, ErrorCode::eFailure_Item_NotEnough);
  // Paid before the slot is counted, and the answer then carries the new number of added slots,
  // without the basic ones.
  STC_TRADE_SHOP_SELL_EXPANSION_ACKT answer{.UpdateItem = bag.Pay(goods, vars.TradeShop_ListAddSlot_Cost)};
  answer.TradeShopSellExpansionNum = ++desk.expansion;
  call.Reply(answer);
}

}  // namespace farland::sandbox
