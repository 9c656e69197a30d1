#include "ui/features/shop/state/trade_shop_buy_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"

namespace farland {

TradeShopBuyEntry TradeShopBuyEntry::Group(const TradeShopInfo_1& info) {
  const auto row = TableManager::GetItem(info.ItemIndex());
  return {.Step = 1,
          .ItemIndex = info.ItemIndex(),
          .SellCount = info.SellCount(),
          .MaxPrice = info.MaxPrice(),
          .MinPrice = info.MinPrice(),
          .SortKey = fmt::format("{:03}", row ? row->Grade : 0)};
}

TradeShopBuyEntry TradeShopBuyEntry::Level(int32_t itemIndex, const TradeShopInfo_2& info) {
  return {.Step = 2,
          .ItemIndex = itemIndex,
          .ItemLv = info.ItemLevel(),
          .SellCount = info.SellCount(),
          .MaxPrice = info.MaxPrice(),
          .MinPrice = info.MinPrice(),
          .SortKey = fmt::format("{:02}", info.ItemLevel())};
}

// A listing of no units sorts as if each cost its whole price.
TradeShopBuyEntry TradeShopBuyEntry::Listing(const TradeShopInfo_3& info) {
  const auto item = info.TradeShopItem();
  const int32_t count = item ? item->ItemCount() : 1;
  const double unit = static_cast<double>(info.SellPrice()) / std::max(count, 1);
  return {.Step = 3,
          .ItemIndex = item ? item->ItemIndex() : 0,
          .ItemLv = item ? item->ItemLevel() : 0,
          .ItemCount = count,
          .NeedCost = info.SellPrice(),
          .TradeTableSeq = info.TradeShopTableSeq(),
          .SortKey = fmt::format("{:016.2f}", unit)};
}

void TradeShopBuyList::Clear() {
  _Entries.clear();
  _Shown.clear();
}

void TradeShopBuyList::Add(TradeShopBuyEntry entry) {
  _Entries.push_back({std::move(entry), true});
  _Shown.push_back(static_cast<int>(_Entries.size()) - 1);
}

void TradeShopBuyList::Sort(bool descending) {
  std::ranges::stable_sort(_Entries, [descending](const Row& x, const Row& y) {
    return descending ? y.entry.SortKey < x.entry.SortKey : x.entry.SortKey < y.entry.SortKey;
  });
  Reindex();
}

void TradeShopBuyList::DeleteListing(int64_t tradeTableSeq) {
  std::erase_if(_Entries, [&](const Row& row) { return row.entry.TradeTableSeq == tradeTableSeq; });
  Reindex();
}

void TradeShopBuyList::Filter(const std::function<std::optional<bool>(const TradeShopBuyEntry&)>& shows) {
  for (Row& row : _Entries) {
    if (const auto shown = shows(row.entry)) row.shown = *shown;
  }
  Reindex();
}

void TradeShopBuyList::ShowAll() {
  for (Row& row : _Entries) row.shown = true;
  Reindex();
}

const TradeShopBuyEntry* TradeShopBuyList::FindListing(int64_t tradeTableSeq) const {
  const auto found = std::ranges::find(_Entries, tradeTableSeq, [](const Row& row) { return row.entry.TradeTableSeq; });
  return found == _Entries.end() ? nullptr : &found->entry;
}

void TradeShopBuyList::Reindex() {
  _Shown.clear();
  for (int i = 0; i < static_cast<int>(_Entries.size()); ++i) {
    if (_Entries[i].shown) _Shown.push_back(i);
  }
}

}  // namespace farland
