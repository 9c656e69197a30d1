#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "support/checked_ptr.h"

namespace farland::TBL {

// The part of a list that is the same for every row type, so that 131 lists share one copy of the code.
class RowStore {
 public:
  using OwnedRow = std::unique_ptr<void, void (*)(void*)>;

  RowStore();
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;
  ~RowStore();

  size_t size() const { return _Rows.size(); }
  bool empty() const { return _Rows.empty(); }

 protected:
  const void* FindByKey(int64_t key) const;
  const void* FindByKey(std::string_view key) const;

  // The rows' memory, which they fill in order: blocks of one row, then two, four and so on, up to kMostBlockRows.
  std::vector<std::unique_ptr<std::byte[]>> _Blocks;
  // Each row is destroyed in its place, which never moves, even when the list is sorted.
  std::vector<OwnedRow> _Rows;

 private:
  friend class TableReader;

  static constexpr size_t kMostBlockRows = 1024;

  // Room for the next row, of `size` bytes and at most the default alignment of new.
  void* RowRoom(size_t size);

  size_t _BlockRows = 0;  // of the last block
  size_t _FreeRows = 0;   // left in it

  std::unordered_map<int64_t, const void*> _ByNumber;
  std::unordered_map<std::string_view, const void*> _ByText;
};

// Rows in file order.
template <class RowType>
class RowList : public RowStore {
 public:
  using Row = RowType;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = const Row*;
    using reference = const Row&;

    Iterator() = default;
    explicit Iterator(const OwnedRow* at) : _At(at) {}

    const Row* operator->() const { return static_cast<const Row*>(_At->get()); }
    const Row& operator*() const { return *operator->(); }
    Iterator& operator++() {
      ++_At;
      return *this;
    }
    Iterator operator++(int) { return Iterator(_At++); }
    bool operator==(const Iterator&) const = default;

   private:
    const OwnedRow* _At = nullptr;
  };

  RowList() = default;

  Iterator begin() const { return Iterator(_Rows.data()); }
  Iterator end() const { return Iterator(_Rows.data() + _Rows.size()); }

  // Empty for a position outside the list.
  Checked<const Row> At(int64_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= size()) return nullptr;
    return static_cast<const Row*>(_Rows[position].get());
  }

  template <class Predicate>
  Checked<const Row> First(Predicate matches) const {
    for (const Row& row : *this) {
      if (matches(row)) return &row;
    }
    return nullptr;
  }

  template <class Predicate>
  std::vector<Checked<const Row>> Where(Predicate matches) const {
    std::vector<Checked<const Row>> rows;
    for (const Row& row : *this) {
      if (matches(row)) rows.emplace_back(&row);
    }
    return rows;
  }

  std::vector<Checked<const Row>> All() const {
    return Where([](const Row&) { return true; });
  }

  template <class Field, class Owner>
  void SortBy(Field Owner::*field) {
    std::stable_sort(_Rows.begin(), _Rows.end(), [field](const OwnedRow& a, const OwnedRow& b) {
      return static_cast<const Row*>(a.get())->*field < static_cast<const Row*>(b.get())->*field;
    });
  }
};

template <auto KeyField>
class KeyedList;

// Rows in file order, also indexed by one field whose values are unique.
template <class Row, class Field, Field Row::*KeyField>
class KeyedList<KeyField> : public RowList<Row> {
 public:
  static constexpr Field Row::*kKeyField = KeyField;

  // Numbers compare by value, so a negative one finds nothing under an unsigned field.
  using Key = std::conditional_t<std::is_enum_v<Field>, Field,
                                 std::conditional_t<std::is_integral_v<Field>, int64_t, std::string_view>>;

  KeyedList() = default;

  Checked<const Row> Find(Key key) const {
    if constexpr (std::is_enum_v<Field>) {
      return static_cast<const Row*>(this->FindByKey(static_cast<int64_t>(key)));
    } else {
      return static_cast<const Row*>(this->FindByKey(key));
    }
  }
};

}  // namespace farland::TBL
