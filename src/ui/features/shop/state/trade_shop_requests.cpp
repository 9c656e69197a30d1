// The market's requests that change the bag and the counts of waiting trades.

#include <algorithm>
#include <memory>
#include <utility>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "net/client/command.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/trade_shop.h"
#include "rules/server_clock.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

// The window's callbacks behind a guard: each first runs `lower`, which lets the guarded request go again, whether or
// not the window still lives.
template <class Answer, class Lower>
Shown<Answer> Lowering(Lower lower, Owner owner, Shown<Answer> callbacks) {
  // The three handlers below share one holder, so copying a handler does not copy the window's
  // callbacks.
  auto shared = std::make_shared<Shown<Answer>>(std::move(callbacks));
  return {.shown =
              [lower, owner, shared](const Answer& ack) {
                // Lowered before the window's callback runs, so that the callback can itself send
                // the guarded request again, such as the next page; the other way round, that
                // request would still find the guard up. The same order holds for a refusal and a
                // failure.
                lower();
                if (owner && shared->shown) shared->shown(ack);
              },
          .refused =
              [lower, owner, shared](ErrorCode code) {
                lower();
                if (owner && shared->refused) shared->refused(code);
              },
          .failed =
              [lower, owner, shared] {
                lower();
                if (owner && shared->failed) shared->failed();
              }};
}

}  // namespace

bool ShopManager::ReqListingPage(const CTS_TRADE_SHOP_SEARCH_3_REQT& ask, Owner owner,
                                 Shown<STC_TRADE_SHOP_SEARCH_3_ACK> callbacks) {
  // `exchange` raises the flag and returns its old value in one step. The first call reads false
  // and sends; a second call before the answer reads true, returns false and drops its callbacks
  // uncalled. ReqBoughtList uses the same flag, so a listing page and the bought list are not
  // under way together.
  if (std::exchange(_marketListInFlight, true)) return false;
  // The manager is passed as the owner, and the window's own owner goes into Lowering. The flag
  // must come down even when the window has closed, or neither list could be asked for again.
  Command(this, ask, this, Lowering([this] { _marketListInFlight = false; }, std::move(owner), std::move(callbacks)),
          [](const STC_TRADE_SHOP_SEARCH_3_ACK&) {});
  return true;
}

bool ShopManager::ReqBoughtList(Owner owner, Shown<STC_TRADE_SHOP_BUYEND_LIST_ACK> callbacks) {
  if (std::exchange(_marketListInFlight, true)) return false;
  Command(this, CTS_TRADE_SHOP_BUYEND_LIST_REQT{}, this,
          Lowering([this] { _marketListInFlight = false; }, std::move(owner), std::move(callbacks)),
          [](const STC_TRADE_SHOP_BUYEND_LIST_ACK&) {});
  return true;
}

void ShopManager::ReqRecentListings(Owner owner, RecentShown callbacks) {
  _IsLastListReq = true;
  auto shared = std::make_shared<RecentShown>(std::move(callbacks));
  // The common end of every outcome: an answer of either kind, a refusal or an error. In the first
  // three the window's specific callback runs before it, so `_IsLastListReq` is still true there,
  // unlike the guards of Lowering, which come down first.
  const auto ended = [this, owner, shared] {
    _IsLastListReq = false;
    if (owner && shared->ended) shared->ended();
  };
  // The server may answer with either of two messages, groups or single listings, and each has its
  // own callback.
  Request(this, CTS_TRADE_SHOP_SEARCH_1_ALL_REQT{})
      .OnAck([owner, shared, ended](const STC_TRADE_SHOP_SEARCH_1_ALL_ACK& ack) {
        if (owner && shared->groups) shared->groups(ack);
        ended();
      })
      .OnAck([owner, shared, ended](const STC_TRADE_SHOP_SEARCH_1_ALL_PLAN_B_ACK& ack) {
        if (owner && shared->listings) shared->listings(ack);
        ended();
      })
      .OnNak([owner, shared, ended](ErrorCode code) {
        if (owner && shared->refused) shared->refused(code);
        ended();
      })
      .OnError(ended);
}
// Works on a copy and puts it back whole, so that a change of several steps is announced once,
// when it is complete.
void ShopManager::ChangeListings(const std::function<void(std::vector<MarketListing>&)>& change) {
  std::vector<MarketListing> listings = _MyListings.Get();
  change(listings);
  _MyListings.SetAndNotify(std::move(listings));
}

void ShopManager::AddSellItem(const FarlandProtocol::TradeShopInfo_3& info) {
  ChangeListings([&](auto& listings) { listings.push_back(MarketListing::Of(info, Clock::UnscaledNow())); });
}

void ShopManager::DeleteSellItem(int64_t tradeTableSeq) {
  ChangeListings([tradeTableSeq](auto& listings) {
    std::erase_if(listings,
                  [tradeTableSeq](const MarketListing& listing) { return listing.TradeShopTableSeq == tradeTableSeq; });
  });
  // The listing removed may have been the only ended one, so the mark is worked out again from
  // those that remain.
  CheckExistSellEndItem();
}

// An acceptance that gives the listing a new key (not -1) moves it there.
void ShopManager::RetrySellItem(int64_t tradeTableSeq, int32_t remainTime, int64_t newTradeTableSeq) {
  ChangeListings([&](auto& listings) {
    for (MarketListing& listing : listings) {
      if (listing.TradeShopTableSeq == tradeTableSeq)
        listing.SettingRetry(remainTime, newTradeTableSeq, Clock::UnscaledNow());
    }
  });
  CheckExistSellEndItem();
}

// One reading of the clock serves for all listings. It is the same unscaled clock that
// AddSellItem, RetrySellItem and ReqMyListings pass when they set a listing's times, and the two
// must stay alike for the comparison to hold.
void ShopManager::CheckExistSellEndItem() {
  const double now = Clock::UnscaledNow();
  const bool ended = std::ranges::any_of(_MyListings.Get(), [now](const auto& listing) { return listing.Ended(now); });
  // A mark and not a tally: three ended listings still give 1.
  NewSellingCount.Set(ended ? 1 : 0);
}

// The list marks the sell tab when a listing has ended; it does not take the mark away, which the server's count set.
void ShopManager::ReqMyListings(Owner owner, Shown<STC_TRADE_SHOP_SELL_LIST_ACK> callbacks) {
  Command(this, CTS_TRADE_SHOP_SELL_LIST_REQT{}, std::move(owner), std::move(callbacks),
          [this](const STC_TRADE_SHOP_SELL_LIST_ACK& ack) {
            std::vector<MarketListing> listings;
            bool ended = false;
            for (const auto& info : ack.SearchResult()) {
              listings.push_back(MarketListing::Of(info, Clock::UnscaledNow()));
              // Only a negative remainder counts as ended: of 30, 0 and -5 seconds, just the last
              // one sets the mark.
              ended = ended || info.EndRemainSec() < 0;
            }
            _MyListings.SetAndNotify(std::move(listings));
            if (ended) NewSellingCount.Set(1);
          });
}

// The listed pieces and the fee leave the bag, and the listing joins one's own.
void ShopManager::ReqListItem(int64_t itemSeq, int32_t price, int16_t count, Owner owner,
                              Shown<STC_TRADE_SHOP_ITEM_SELL_ACK> callbacks) {
  Command(this, CTS_TRADE_SHOP_ITEM_SELL_REQT{.SellItemSeq = itemSeq, .SellPrice = price, .SellCount = count},
          std::move(owner), std::move(callbacks), [this](const STC_TRADE_SHOP_ITEM_SELL_ACK& ack) {
            // The listing, the listed stack and the fee are each optional in the answer, so each
            // is tested and applied by itself.
            if (const auto listing = ack.SellInfo()) AddSellItem(*listing);
            ItemManager& bag = *ItemManager::Instance();
            if (const auto listed = ack.UpdateItem()) bag.ChangeAmount(listed->ItemSeq(), listed->ItemTotCount());
            if (const auto fee = ack.DelTexItem()) bag.ChangeAmount(fee->ItemSeq(), fee->ItemTotCount());
          });
}

void ShopManager::ReqTradeBuy(int64_t tradeTableSeq, Owner owner, Shown<STC_TRADE_SHOP_ITEM_BUY_ACK> callbacks) {
  // One purchase at a time for each listing: a second call for listing 71 before its answer
  // returns without sending or calling back, while listing 72 can be bought meanwhile.
  if (!_marketBuysInFlight.insert(tradeTableSeq).second) return;
  Command(this, CTS_TRADE_SHOP_ITEM_BUY_REQT{.TradeShopTableSeq = tradeTableSeq}, this,
          Lowering([this, tradeTableSeq] { _marketBuysInFlight.erase(tradeTableSeq); }, std::move(owner),
                   std::move(callbacks)),
          [this](const STC_TRADE_SHOP_ITEM_BUY_ACK& ack) {
            // Only the count of waiting purchases and the payment change here. The bought item
            // enters the bag through ReqCollectBought, which takes the count down again.
            PlusBuyEndCount();
            if (const auto paid = ack.UpdateItem()) {
              ItemManager::Instance()->ChangeAmount(paid->ItemSeq(), paid->ItemTotCount());
            }
          });
}

// A bought item keeps the market's trade limit, and longer for an item that the table holds back.
void ShopManager::ReqCollectBought(int64_t tableSeq, Owner owner, Shown<STC_TRADE_SHOP_BUY_ITEM_CALC_ACK> callbacks) {
  Command(this, CTS_TRADE_SHOP_BUY_ITEM_CALC_REQT{.TradeShopBuyEndTableSeq = tableSeq}, std::move(owner),
          std::move(callbacks), [this](const STC_TRADE_SHOP_BUY_ITEM_CALC_ACK& ack) {
            // Counted down before the item is looked at, so an answer that carries no item still
            // settles the waiting trade.
            MinusBuyEndCount();
            const auto item = ack.BuyItem();
            if (!item) return;
            DateTime limit = Helpers::GetNowLocaleTimeByAddSecond(ack.BuyItemTSTerm());
            // The table's period is added to the market's: a term of 3600 seconds and a period of
            // 600 give a limit 4200 seconds from now. With no row, or a period of 0, the market's
            // term stands alone.
            if (const auto row = TableManager::GetItem(item->ItemIndex()); row && row->TradeCheatPeriod != 0)
              limit = limit.AddSeconds(row->TradeCheatPeriod);
            ItemManager::Instance()->Apply(*item, limit);
          });
}

void ShopManager::ReqCollectSold(int64_t tableSeq, Owner owner, Shown<STC_TRADE_SHOP_SELL_ITEM_CALC_ACK> callbacks) {
  Command(this, CTS_TRADE_SHOP_SELL_ITEM_CALC_REQT{.TradeShopSellEndTableSeq = tableSeq}, std::move(owner),
          std::move(callbacks), [this](const STC_TRADE_SHOP_SELL_ITEM_CALC_ACK& ack) {
            // The counterpart of PlusSellEndCount, which the server's notice of a sale calls.
            MinusSellEndCount();
            if (const auto money = ack.UpdateItem()) {
              ItemManager::Instance()->Apply(*money, ItemAnswer::Gain);
            }
          });
}

void ShopManager::ReqCancelListing(int64_t tradeTableSeq, Owner owner,
                                   Shown<STC_TRADE_SHOP_ITEM_SELL_CANCEL_ACK> callbacks) {
  Command(this, CTS_TRADE_SHOP_ITEM_SELL_CANCEL_REQT{.TradeShopTableSeq = tradeTableSeq}, std::move(owner),
          std::move(callbacks), [this](const STC_TRADE_SHOP_ITEM_SELL_CANCEL_ACK& ack) {
            if (const auto item = ack.CancelItem()) {
              ItemManager::Instance()->Apply(*item);
            }
            // The listing goes by the key in the answer, even when no item came back with it, and
            // DeleteSellItem then renews the mark for ended listings.
            DeleteSellItem(ack.TradeShopTableSeq());
          });
}

void ShopManager::ReqExpandListingSlots(Owner owner, Shown<STC_TRADE_SHOP_SELL_EXPANSION_ACK> callbacks) {
  Command(this, CTS_TRADE_SHOP_SELL_EXPANSION_REQT{}, std::move(owner), std::move(callbacks),
          [](const STC_TRADE_SHOP_SELL_EXPANSION_ACK& ack) {
            if (const auto paid = ack.UpdateItem()) {
              ItemManager::Instance()->ChangeAmount(paid->ItemSeq(), paid->ItemTotCount());
            }
          });
}

void ShopManager::ReqRelist(int64_t tradeTableSeq, int32_t price, Owner owner) {
  // Shared by the two forms of acceptance below, so that both settle the fee before the listing
  // gets its new time.
  const auto relisted = [this](const auto& fee, int64_t tableSeq, int32_t remainSec, int64_t newTradeTableSeq) {
    if (fee) ItemManager::Instance()->ChangeAmount(fee->ItemSeq(), fee->ItemTotCount());
    RetrySellItem(tableSeq, remainSec, newTradeTableSeq);
  };
  Request(this, CTS_TRADE_SHOP_ITEM_SELL_RETRY_REQT{.TradeShopTableSeq = tradeTableSeq, .ItemSellPrice = price})
      .OnAck([relisted](const STC_TRADE_SHOP_ITEM_SELL_RETRY_ACK& ack) {
        // This form of the answer carries no new key, so -1 tells RetrySellItem that the listing
        // stays under its old one.
        relisted(ack.DelTexItem(), ack.TradeShopTableSeq(), ack.EndRemainSec(), -1);
      })
      .OnAck([relisted](const STC_TRADE_SHOP_ITEM_SELL_RETRY_2_ACK& ack) {
        relisted(ack.DelTexItem(), ack.TradeShopTableSeq(), ack.EndRemainSec(), ack.NewTradeShopTableSeq());
      })
      .OnNak([owner](ErrorCode code) {
        // Only the refusal depends on the window; an acceptance changes the bag and the listing
        // whether or not it is still open.
        if (owner) ShowRefusal(code);
      });
}

}  // namespace farland
