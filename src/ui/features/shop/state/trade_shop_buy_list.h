#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/messages/trade_shop_records.h"

namespace farland {

// One row of the market's buy list: an item with the count and range of its listings (step 1), one enchant level of
// an item (step 2), or one listing (step 3).
struct TradeShopBuyEntry {
  int Step = 0;
  int32_t ItemIndex = 0;
  int32_t ItemLv = 0;
  int32_t ItemCount = 1;  // Units in a listing.
  int32_t SellCount = 0;  // Listings of a group or a level.
  double MaxPrice = 0;
  double MinPrice = 0;
  int32_t NeedCost = 0;  // The price of a whole listing.
  int64_t TradeTableSeq = 0;
  // Rows sort by it as text: the grade in step 1, the level in step 2, the unit price in step 3.
  std::string SortKey;

  static TradeShopBuyEntry Group(const TradeShopInfo_1& info);
  static TradeShopBuyEntry Level(int32_t itemIndex, const TradeShopInfo_2& info);
  static TradeShopBuyEntry Listing(const TradeShopInfo_3& info);
};

// The rows of the buy list in their shown order, and which of them the class filter lets through. Only shown rows
// count: a list view draws ShownCount() cells.
class TradeShopBuyList {
 public:
  void Clear();
  void Add(TradeShopBuyEntry entry);
  // Stable: equal keys keep their order of arrival.
  void Sort(bool descending);
  void DeleteListing(int64_t tradeTableSeq);
  // A row whose predicate gives no answer keeps its state.
  void Filter(const std::function<std::optional<bool>(const TradeShopBuyEntry&)>& shows);
  void ShowAll();

  int Count() const { return static_cast<int>(_Entries.size()); }
  int ShownCount() const { return static_cast<int>(_Shown.size()); }
  const TradeShopBuyEntry& ShownAt(int index) const { return _Entries[_Shown[index]].entry; }
  const TradeShopBuyEntry* FindListing(int64_t tradeTableSeq) const;

 private:
  struct Row {
    TradeShopBuyEntry entry;
    bool shown = true;
  };
  void Reindex();

  std::vector<Row> _Entries;
  std::vector<int> _Shown;
};

}  // namespace farland
