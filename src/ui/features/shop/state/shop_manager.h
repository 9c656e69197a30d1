#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "data/state/item_manager.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/ref.h"
#include "protocol/messages/shop_records.h"
#include "protocol/messages/storage.h"
#include "ui/features/shop/state/cart_line.h"
#include "ui/features/shop/state/market_records.h"

namespace FarlandProtocol {
struct STC_TRADE_SHOP_ITEM_BUY_ACK;
struct STC_TRADE_SHOP_BUY_ITEM_CALC_ACK;
struct STC_TRADE_SHOP_SELL_ITEM_CALC_ACK;
struct STC_TRADE_SHOP_ITEM_SELL_CANCEL_ACK;
struct STC_TRADE_SHOP_SELL_EXPANSION_ACK;
struct STC_TRADE_SHOP_ITEM_SELL_ACK;
struct CTS_TRADE_SHOP_SEARCH_3_REQT;
struct STC_TRADE_SHOP_SEARCH_3_ACK;
struct STC_TRADE_SHOP_BUYEND_LIST_ACK;
struct STC_TRADE_SHOP_SEARCH_1_ALL_ACK;
struct STC_TRADE_SHOP_SEARCH_1_ALL_PLAN_B_ACK;
}  // namespace FarlandProtocol

namespace farland {

// How much of a limited product was bought in the present period.
struct ShopLimitInfo {
  int32_t ShopIndex = 0;
  int32_t buyAmount = 0;
  int32_t charSeq = 0;  // 0 for a limit that is not one character's.
  TBL::ResetTimeType ResetType{};
};

// A hidden product that has been unlocked.
struct ShopHideInfo {
  int32_t ShopIndex = 0;
  TBL::ResetTimeType ResetType{};
};

// Something sold to a merchant that can be bought back.
struct ShopRebuyInfo {
  int64_t ShopSeq = 0;
  int32_t ItemIndex = 0;
  int32_t ItemLevel = 0;
  int64_t ItemCount = 0;
};

struct AutoSetInfo {
  int32_t ItemCount = 0;
  bool Save = false;  // To be sent with the next change request.
};

// What the server has told about the character's standing in the shops, and its automatic buying and selling.
class ShopManager : public SessionSingleton<ShopManager> {
 public:
  using AutoSetDictionary = RecordDictionary<int32_t, AutoSetInfo>;

  void Init() override;

  const RecordDictionary<int32_t, ShopLimitInfo>& ShopLimitDictionary() const { return _Limits; }
  const Subject<Shared<ShopLimitInfo>>& ShopLimitSubject() const { return _Limits.Updated; }
  Shared<ShopLimitInfo> GetLimitItem(int32_t shopIndex) const { return _Limits.GetUnlessNegative(shopIndex); }
  void AddLimitInfo(Shared<ShopLimitInfo> shopLimitInfo);
  void RemoveLimitInfo(int32_t shopIndex);
  // Zeroes the character's own counters of that period; with `allDelete`, all counters of it.
  void ResetLimit(TBL::ResetTimeType resetType, bool allDelete);

  // An unlocked product stays unlocked until Init.
  const RecordDictionary<int32_t, ShopHideInfo>& ShopHideDictionary() const { return _Unlocked; }
  Shared<ShopHideInfo> GetHideItem(int32_t shopIndex) const { return _Unlocked.GetUnlessNegative(shopIndex); }
  void AddHideInfo(Shared<ShopHideInfo> shopHideInfo);
  // What the store knows of a product's locks: whether it still waits for the product it must follow
  // (`HideOnBuyIndex`), none without one; and how many of it the period's limit has counted, none for an unlimited
  // product or one the store has no count of.
  std::optional<bool> AwaitsPrerequisite(const TBL::FLM_Shop::Shop& product) const;
  std::optional<int32_t> BoughtInPeriod(const TBL::FLM_Shop::Shop& product) const;

  const RecordDictionary<int64_t, ShopRebuyInfo>& ShopRebuyDictionary() const { return _Rebuys; }
  const Subject<Shared<ShopRebuyInfo>>& ShopRebuySubject() const { return _Rebuys.Updated; }
  // Holds the newest `SellItem_MaxListCnt` records, by sequence.
  // At most `most` of the sales to buy back, the newest (highest sequence) first.
  std::vector<Shared<ShopRebuyInfo>> NewestRebuys(size_t most) const;
  void AddRebuyInfo(Shared<ShopRebuyInfo> shopRebuyInfo);
  void RemoveRebuyInfo(int64_t shopSeq);

  // The cash shop's two featured products, 0 for none, and its products of the month.
  const Observable<int32_t>& ShopBestProduct01() const { return _BestProduct01; }
  const Observable<int32_t>& ShopBestProduct02() const { return _BestProduct02; }
  const ObservableMap<int32_t, int32_t>& ShopMontlyDictionary() const { return _Monthly; }
  // The featured place that shows a product, 1 or 2 (the first when it is both); none for the others.
  std::optional<int> BestPlaceOf(int32_t shopIndex) const;
  bool IsMonthly(int32_t shopIndex) const { return _Monthly.Contains(shopIndex); }
  void AddBestProduct(int32_t shopIndex01, int32_t shopIndex02);
  void AddMontlyProduct(int32_t shopIndex);

  // By item index.
  const ObservableMap<int32_t, int32_t>& ShopAutoBuyDictionary() const { return _AutoBuy; }
  const AutoSetDictionary& ShopAutoSellDictionary() const { return _AutoSell; }
  const AutoSetDictionary& ShopAutoDecomposeDictionary() const { return _AutoDecompose; }
  void AddAutoInfo(int32_t itemIndex, int32_t itemCount);
  // An entry whose count stays the same also keeps its Save flag.
  void AddAutoSellInfo(int32_t itemIndex, int32_t itemCount, bool save);
  void AddAutoDecomposeInfo(int32_t itemIndex, int32_t itemCount, bool save);
  void ClearAutoSell();
  void ClearAutoDecompose();
  int32_t GetAutoSellSaveCount() const;

  // Commands (shop_requests.cpp). Each sends its request and applies the answer to the bag even when the window that
  // asked has closed meanwhile; `shown` then runs, while `owner` lives. A refusal shows its usual line.
  void ReqNpcBuyItem(std::vector<BuyShopInfoT> products, int32_t entityId, int32_t npcIndex, Owner owner,
                     std::function<void()> shown);
  void ReqSellItem(std::vector<SellItemInfoT> items, int32_t npcIndex, Owner owner, std::function<void()> shown);

  // Saving the automatic settings: the copy changes at once and is put back when the server refuses. Auto-buy keeps
  // the entries it is not given; auto-sell is replaced by the pairs (item index, 0 or 1).
  void ReqAutoBuyChange(const std::vector<std::pair<int32_t, int32_t>>& counts);
  void ReqAutoSellChange(const std::vector<std::pair<int32_t, int32_t>>& values);
  // The salvage settings are replaced by the switches (1 on, 0 off) of keys 0 on; a refusal is told in a popup and
  // leaves them as the player set them.
  void ReqAutoDismantleChange(const std::vector<int32_t>& switches);

  // Which of the bag's stacks a sell tab lists: the merchant (or with `market`, the market) takes the item, and it is
  // listed in the bag, neither locked, worn nor of limited time.
  bool IsSellable(const ItemInfo& item, bool market) const;
  // Whether the warehouse takes the item: its row allows it and it is not worn. An item without a row is not refused.
  static bool MayStore(int32_t itemIndex, bool worn);
  // What the automatic sell puts into the cart: an unlocked stack, out of its trade period, whose setting is on.
  // Equipment of the first two grades is set by kind, anything else by its own index.
  bool IsAutoSold(const ItemInfo& item) const;
  // What the automatic store puts into the cart: an unlocked stack of an item the warehouse already holds, unless it
  // is equipment, a currency or something kept on hand (potions and scrolls).
  bool IsAutoStored(const ItemInfo& item) const;

  // A price to pay: `amount` of the currency item `currency`.
  struct Cost {
    int32_t currency = 0;
    int64_t amount = 0;
  };
  // The first currency, in the order the costs first name it, of which the bag holds less than they sum to; none
  // when the bag covers them all.
  std::optional<int32_t> UncoveredCurrency(std::span<const Cost> costs) const;

  // What the cart may hold. The character's carrying capacity, and the weight left beside the bag and the cart's
  // `cartWeight` (negative when the cart's rows leave the bag).
  int32_t CarryCapacity() const;
  int32_t CarryRoom(int32_t cartWeight) const;
  // A limited product of which the period has counted its most; only the store's count says so.
  bool SoldOut(const TBL::FLM_Shop::Shop& product) const;
  // How many more units of the product its limit allows beside `inCart`; no bound without a limit.
  int64_t Allowance(int32_t shopIndex, int64_t inCart) const;
  // How many more units of the product bring the load up to `percent` of the capacity and no further, within its
  // allowance. Equipment, currencies and weightless items have no such bound: none are added.
  int64_t UnitsUpToWeight(int32_t percent, int32_t cartWeight, int32_t shopIndex, int32_t itemIndex,
                          int64_t inCart) const;

  // The cart (cart_lines.cpp): at most _MaxSelectSlot lines, in the order they came, of what is to be bought from the
  // merchant of the open tab, sold to it, or moved in or out of the warehouse. Each add selects its line.
  static constexpr int _MaxSelectSlot = 8;
  const Observable<std::vector<CartLine>>& CartLines() const { return _CartLines; }
  // How many lines hold an amount above 0.
  Observable<int32_t> CurrentSlotCount;
  // The place of the selected line, -1 for none.
  const Observable<int>& SelectSlot() const { return _selectSlot; }
  // The tab's shop type: selling (the sell tabs), the warehouse, or buying (any other). The cart keeps its lines.
  void SetCartMode(TBL::ShopType type) { _CartMode = type; }
  TBL::ShopType CartMode() const { return _CartMode; }
  bool CartSells() const;
  // The warehouse's cart holds one direction's lines: turning round empties it first.
  void CheckCartStorageType(CartDirection storageType);
  CartDirection CartDirectionNow() const { return _current_storageType; }
  // Whether the cart's lines are stacks, and whether they come from the warehouse rather than the bag.
  bool CartHoldsStacks() const;
  bool CartTakesFromWarehouse() const;

  // A stack to sell or move: a line of its own holds one unit of it, or with `all` the whole stack; a stack in the
  // cart already gains a unit, up to the stack.
  CartRefusal AddCartItem(const ItemInfo& stack, bool all);
  // The same for the warehouse, which quietly refuses what it may not store.
  CartRefusal AddCartStorageItem(const ItemInfo& stack, bool all);
  // `amount` units of a product. Lines merge by product, so that two products of one item keep their own prices, but
  // every piece of equipment takes a line of its own.
  CartRefusal AddCartItem(const TBL::FLM_Shop::Shop& product, int64_t amount);
  // Tops a product up to `maxBuyCount` in the bag, as far as the weight lets it; its limit is not asked and nothing is
  // told.
  void AddCartAutoItem(const TBL::FLM_Shop::Shop& product, int64_t maxBuyCount);
  // The selected line gains `step` units: a stack's up to the stack, a product's within the weight and its allowance
  // (a product line left with none leaves the cart); equipment keeps its one.
  CartRefusal StepCartLine(int64_t step);
  // The selected product gains what brings the load up to `percent` of the capacity and no further.
  void FillCartLine(int32_t percent);
  // The whole of the selected line's stack, where it still is: none for a product or a stack gone.
  std::optional<int64_t> SelectedStackAmount() const;
  void SetCartLineAmount(int64_t amount);
  void SelectCartLine(int place);
  void DeleteCartItem(int place);
  void ClearCart();
  // Raised by every ClearCart, after its lines are gone, also when the cart was empty already.
  Subject<> CartCleared;

  bool CheckExistSlot() const;
  // The units of the first line of that item; 0 without one.
  int64_t GetCartItemCount(int32_t itemIndex) const;
  // What the cart holds of a stack of the pane it takes from; 0 while it buys.
  int64_t CartAmountOfStack(int64_t itemSeq) const;
  // Negative when the lines leave the bag.
  int32_t GetCartWeight() const;
  // All costs in one sum, whatever their currency: the merchant's price of what is sold, of what is bought, or the fee
  // of what is taken out of the warehouse; storing is free.
  int64_t CartTotal() const;
  // Taking out of the warehouse costs one charge per stack, whatever its amount.
  static int64_t TakeOutFee(int64_t stacks);

  // The warehouse's slots: its first ones and those bought, as the last list and expansions told them.
  const Observable<int32_t>& StorageMaxSlot() const { return _StorageMaxSlot; }
  // As a list tells it: the first slots of the warehouse and `expansionSlots` bought.
  void SetStorageExpansion(int32_t expansionSlots);
  // Whether the warehouse has room for `stacks`: a stack of an item it already holds needs no slot, equipment always
  // does.
  bool IsCanSaveItemCount(std::span<const ReceiveItemInfo> stacks) const;

  // The warehouse (shop_storage_requests.cpp). A refused move says so as a notice and a line.
  void ReqStorageList();
  // Raised by a list answer once the warehouse store is empty and its slots are known, before it fills.
  Subject<> StorageListed;
  // The slots bought are counted before `shown` runs.
  void ReqStorageExpand(int64_t paymentSeq, Owner owner, std::function<void(int32_t added)> shown);
  void ReqStorageSort(Owner owner, std::function<void()> shown);
  void ReqSaveItem(std::vector<MoveItemReqInfoT> items, int32_t npcIndex, Owner owner, std::function<void()> shown);
  void ReqLoadItem(std::vector<MoveItemReqInfoT> items, int32_t npcIndex, Owner owner, std::function<void()> shown);

  // The market's commands (trade_shop_requests.cpp): listing an item, buying a listing, collecting what was bought or
  // the money of what was sold, taking back one's own listing, putting an ended one on sale again and paying for more
  // listing slots. Each writes the bag and the counts of waiting trades even when the market has closed meanwhile;
  // `callbacks` then show the result, while `owner` lives.
  // The player's own listings, as the sell list told them and the commands below changed them since.
  const Observable<std::vector<MarketListing>>& MyListings() const { return _MyListings; }
  void ReqMyListings(Owner owner, Shown<FarlandProtocol::STC_TRADE_SHOP_SELL_LIST_ACK> callbacks);
  void ReqListItem(int64_t itemSeq, int32_t price, int16_t count, Owner owner,
                   Shown<FarlandProtocol::STC_TRADE_SHOP_ITEM_SELL_ACK> callbacks);
  // One purchase of a listing at a time: while one is on its way, asking for the same listing again sends nothing, for
  // a listing is bought whole and a second tap of Buy could only be refused once the first is answered.
  void ReqTradeBuy(int64_t tradeTableSeq, Owner owner, Shown<FarlandProtocol::STC_TRADE_SHOP_ITEM_BUY_ACK> callbacks);
  void ReqCollectBought(int64_t tableSeq, Owner owner,
                        Shown<FarlandProtocol::STC_TRADE_SHOP_BUY_ITEM_CALC_ACK> callbacks);
  void ReqCollectSold(int64_t tableSeq, Owner owner,
                      Shown<FarlandProtocol::STC_TRADE_SHOP_SELL_ITEM_CALC_ACK> callbacks);
  void ReqCancelListing(int64_t tradeTableSeq, Owner owner,
                        Shown<FarlandProtocol::STC_TRADE_SHOP_ITEM_SELL_CANCEL_ACK> callbacks);
  void ReqExpandListingSlots(Owner owner, Shown<FarlandProtocol::STC_TRADE_SHOP_SELL_EXPANSION_ACK> callbacks);
  // Accepted in two ways: the listing keeps its key or is given a new one. The fee is paid either way. A refusal is
  // told while `owner` lives.
  void ReqRelist(int64_t tradeTableSeq, int32_t price, Owner owner);

  // The market's lists that wait for one another. A page of listings and the list of bought goods are never in flight
  // together: while one is, asking for either sends nothing and returns false. The flag is lowered on any outcome
  // before the window hears of it, so that a market closed meanwhile leaves none raised.
  bool MarketListInFlight() const { return _marketListInFlight; }
  bool ReqListingPage(const FarlandProtocol::CTS_TRADE_SHOP_SEARCH_3_REQT& ask, Owner owner,
                      Shown<FarlandProtocol::STC_TRADE_SHOP_SEARCH_3_ACK> callbacks);
  bool ReqBoughtList(Owner owner, Shown<FarlandProtocol::STC_TRADE_SHOP_BUYEND_LIST_ACK> callbacks);
  // The recent listings, answered with item groups or with listings; the sell list waits for them. `ended` runs
  // after any outcome, once the flag is lowered, while `owner` lives.
  struct RecentShown {
    std::function<void(const FarlandProtocol::STC_TRADE_SHOP_SEARCH_1_ALL_ACK&)> groups;
    std::function<void(const FarlandProtocol::STC_TRADE_SHOP_SEARCH_1_ALL_PLAN_B_ACK&)> listings;
    std::function<void(ErrorCode)> refused;
    std::function<void()> ended;
  };
  bool IsLastListReq() const { return _IsLastListReq; }
  void ReqRecentListings(Owner owner, RecentShown callbacks);

  // Counted up by a purchase and a sale, down by a collection; never below 0.
  void PlusBuyEndCount() { NewBuyEndCount.Set(NewBuyEndCount.Get() + 1); }
  void MinusBuyEndCount() { NewBuyEndCount.Set(std::max(NewBuyEndCount.Get() - 1, 0)); }
  void PlusSellEndCount() { NewSellEndCount.Set(NewSellEndCount.Get() + 1); }
  void MinusSellEndCount() { NewSellEndCount.Set(std::max(NewSellEndCount.Get() - 1, 0)); }
  bool AnyTradeNews() const {
    return NewSellingCount.Get() > 0 || NewBuyEndCount.Get() > 0 || NewSellEndCount.Get() > 0;
  }

  // The "new" marks on the trade shop's tabs, as the server counts them.
  Observable<int32_t> NewSellingCount;
  Observable<int32_t> NewBuyEndCount;
  Observable<int32_t> NewSellEndCount;

 private:
  RecordStore<int32_t, ShopLimitInfo> _Limits;
  RecordStore<int32_t, ShopHideInfo> _Unlocked;
  RecordStore<int64_t, ShopRebuyInfo> _Rebuys;
  Observable<int32_t> _BestProduct01;
  Observable<int32_t> _BestProduct02;
  ObservableMap<int32_t, int32_t> _Monthly;
  ObservableMap<int32_t, int32_t> _AutoBuy;
  AutoSetDictionary _AutoSell;
  AutoSetDictionary _AutoDecompose;
  // A listing whose time has ended waits to be put on sale again or taken back, and marks the sell tab until none
  // does.
  void CheckExistSellEndItem();
  // The listings as the answers change them: one listed, one taken back, one put on sale again.
  void AddSellItem(const FarlandProtocol::TradeShopInfo_3& info);
  void DeleteSellItem(int64_t tradeTableSeq);
  void RetrySellItem(int64_t tradeTableSeq, int32_t remainTime, int64_t newTradeTableSeq);
  void ChangeListings(const std::function<void(std::vector<MarketListing>&)>& change);

  Observable<std::vector<MarketListing>> _MyListings;
  // The cart's line at `place`, none out of the lines; a product's line of `shopIndex` that more units join.
  const CartLine* CartLineAt(int place) const;
  int ProductLineOf(int32_t shopIndex) const;
  // The units of product `shopIndex` in the cart, over all its lines: a piece of equipment takes a line of its own.
  int64_t CartAmountOfProduct(int32_t shopIndex) const;
  // The record of a stack line's stack, in the store it comes from.
  Shared<ItemInfo> StackOf(const CartLine& line) const;
  void ChangeCartLines(const std::function<void(std::vector<CartLine>&)>& change);
  void UpdateCartItemCount();
  // Adds `line` and selects it; Full without room.
  CartRefusal AppendCartLine(CartLine line);
  Observable<std::vector<CartLine>> _CartLines;
  Observable<int> _selectSlot{-1};
  TBL::ShopType _CartMode = TBL::ShopType_None;
  CartDirection _current_storageType = CartDirection::None;
  Observable<int32_t> _StorageMaxSlot;
  bool _marketListInFlight = false;
  std::set<int64_t> _marketBuysInFlight;
  bool _IsLastListReq = false;
};

}  // namespace farland
