#pragma once

#include <algorithm>
#include <vector>

#include "engine/rx/subject.h"

namespace farland {

// A list that announces each change after making it.
template <class T>
class ObservableList {
 public:
  Subject<T> Added;
  Subject<T> Removed;
  Subject<T, T> Replaced;  // old, new
  Subject<> Cleared;
  Subject<int> CountChanged;

  const std::vector<T>& Items() const { return _Items; }
  auto begin() const { return _Items.begin(); }
  auto end() const { return _Items.end(); }
  int Count() const { return static_cast<int>(_Items.size()); }
  const T& operator[](int index) const { return _Items.at(index); }
  bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

  void Add(T item) { Insert(Count(), std::move(item)); }
  void Insert(int index, T item) {
    _Items.insert(begin() + std::clamp(index, 0, Count()), item);
    Added.Emit(item);
    CountChanged.Emit(Count());
  }
  void Set(int index, T item) { Replaced.Emit(std::exchange(_Items.at(index), item), item); }
  bool Remove(const T& item) {
    const auto found = std::find(begin(), end(), item);
    if (found == end()) return false;
    RemoveAt(static_cast<int>(found - begin()));
    return true;
  }
  void RemoveAt(int index) {
    const T item = std::move(_Items.at(index));
    _Items.erase(begin() + index);
    Removed.Emit(item);
    CountChanged.Emit(Count());
  }
  void Clear() {
    const bool hadItems = !std::exchange(_Items, {}).empty();
    Cleared.Emit();
    if (hadItems) CountChanged.Emit(Count());
  }

 private:
  std::vector<T> _Items;
};

}  // namespace farland
