#include "ui/features/shop/state/trade_shop_buy_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"

namespace farland {
namespace {

// The price of one unit of a listing as "{:016.2f}" writes it: rounded to cents, half to even, from the quotient as a
// double holds it, with zeros after the sign to sixteen characters. The quotient of 32-bit numbers is a 53-bit integer
// over a power of two of at least 2^21, so its hundredfold is exact in 64 bits and the cents come out of a shift,
// without the formatter's parsing and decimal conversion, which a page of ten thousand listings would pay for each.
std::string UnitPriceKey(int32_t price, int32_t count) {
  constexpr size_t kWidth = 16;
  const double unit = static_cast<double>(price) / count;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(unit), &exponent);
  const uint64_t hundredfold = static_cast<uint64_t>(std::ldexp(fraction, 53)) * 100;
  const int shift = 53 - exponent;
  uint64_t cents = 0;
  if (shift < 63) {
    cents = hundredfold >> shift;
    const uint64_t rest = hundredfold & ((uint64_t{1} << shift) - 1), half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && cents % 2 == 1)) ++cents;
  }
  std::array<char, 24> digits;
  auto at = digits.end();
  for (int place = 0; place < 3 || cents > 0; ++place, cents /= 10) {
    if (place == 2) *--at = '.';
    *--at = static_cast<char>('0' + cents % 10);
  }
  std::string key(std::signbit(unit) ? "-" : "");
  key.append(kWidth - std::min(kWidth, key.size() + static_cast<size_t>(digits.end() - at)), '0');
  key.append(at, digits.end());
  return key;
}

}  // namespace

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
  return {.Step = 3,
          .ItemIndex = item ? item->ItemIndex() : 0,
          .ItemLv = item ? item->ItemLevel() : 0,
          .ItemCount = count,
          .NeedCost = info.SellPrice(),
          .TradeTableSeq = info.TradeShopTableSeq(),
          .SortKey = UnitPriceKey(info.SellPrice(), std::max(count, 1))};
}

void TradeShopBuyList::Clear() {
  _Entries.clear();
  _Shown.clear();
}

void TradeShopBuyList::Add(TradeShopBuyEntry entry) {
  _Entries.push_back({std::move(entry), true});
  _Shown.push_back(static_cast<int>(_Entries.size()) - 1);
}

// A page of ten thousand listings is ordered through their places, each with the first sixteen bytes of its key as two
// big-endian numbers, which order as the bytes do (the rest of a longer key settles a tie); each row then moves once.
void TradeShopBuyList::Sort(bool descending) {
  struct Place {
    uint64_t high = 0, low = 0;
    int at = 0;
  };
  const auto firstBytes = [](std::string_view key) {
    std::array<unsigned char, 16> bytes{};
    std::copy_n(key.begin(), std::min(key.size(), bytes.size()), bytes.begin());
    const auto number = [&bytes](size_t from) {
      uint64_t value = 0;
      for (size_t i = from; i < from + 8; ++i) value = value << 8 | bytes[i];
      return value;
    };
    return std::pair{number(0), number(8)};
  };
  const auto before = [this, descending](const Place& x, const Place& y) {
    const Place &first = descending ? y : x, &second = descending ? x : y;
    if (first.high != second.high) return first.high < second.high;
    if (first.low != second.low) return first.low < second.low;
    return _Entries[first.at].entry.SortKey < _Entries[second.at].entry.SortKey;
  };
  std::vector<Place> order;
  order.reserve(_Entries.size());
  for (int at = 0; at < Count(); ++at) {
    const auto [high, low] = firstBytes(_Entries[at].entry.SortKey);
    order.push_back({high, low, at});
  }
  if (std::ranges::is_sorted(order, before)) return;
  std::ranges::stable_sort(order, before);
  std::vector<Row> sorted;
  sorted.reserve(_Entries.size());
  for (const Place& place : order) sorted.push_back(std::move(_Entries[place.at]));
  _Entries = std::move(sorted);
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
  _Shown.reserve(_Entries.size());
  for (int i = 0; i < static_cast<int>(_Entries.size()); ++i) {
    if (_Entries[i].shown) _Shown.push_back(i);
  }
}

}  // namespace farland
