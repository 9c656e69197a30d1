#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/rx/subject.h"
#include "support/absent_error.h"

namespace farland {

// A dictionary that announces each change after making it. It is walked in insertion order, except that a new entry
// takes the most recently freed place: first-match queries over the item store depend on that.
template <class K, class V>
class ObservableMap {
 public:
  Subject<K, V> Added;
  Subject<K, V> Removed;
  Subject<K, V, V> Replaced;  // key, old, new
  Subject<> Cleared;
  Subject<int> CountChanged;

  int Count() const { return static_cast<int>(_Index.size()); }
  bool Contains(const K& key) const { return _Index.contains(key); }
  // Null when absent; good until the next change.
  const V* Find(const K& key) const {
    const auto found = _Index.find(key);
    return found == _Index.end() ? nullptr : &_Places[found->second]->second;
  }
  const V& At(const K& key) const {
    if (const V* value = Find(key)) return *value;
    throw AbsentError("no such key in the dictionary");
  }
  V ValueOr(const K& key, V fallback = {}) const {
    const V* value = Find(key);
    return value ? *value : std::move(fallback);
  }
  // The first value that matches, or else an empty one. `matches` must not change the dictionary.
  template <class Predicate>
  V First(Predicate matches) const {
    for (const auto& place : _Places) {
      if (place && matches(place->second)) return place->second;
    }
    return {};
  }

  // Copies, so that a walk survives the changes it causes.
  std::vector<std::pair<K, V>> Entries() const {
    return Collect([](const auto& entry) { return entry; });
  }
  std::vector<K> Keys() const {
    return Collect([](const auto& entry) { return entry.first; });
  }
  std::vector<V> Values() const {
    return Collect([](const auto& entry) { return entry.second; });
  }

  // False, changing nothing, when the key is taken.
  bool Add(K key, V value) {
    if (Contains(key)) return false;
    const size_t place = TakePlace();
    _Places[place].emplace(key, value);
    _Index.emplace(key, place);
    Added.Emit(key, value);
    CountChanged.Emit(Count());
    return true;
  }
  void Set(K key, V value) {
    if (const auto found = _Index.find(key); found != _Index.end()) {
      Replaced.Emit(key, std::exchange(_Places[found->second]->second, value), value);
    } else {
      Add(std::move(key), std::move(value));
    }
  }
  bool Remove(const K& key) {
    const auto node = _Index.extract(key);
    if (!node) return false;
    const auto entry = std::exchange(_Places[node.mapped()], std::nullopt);
    _Freed.push_back(node.mapped());
    Removed.Emit(entry->first, entry->second);
    CountChanged.Emit(Count());
    return true;
  }
  void Clear() {
    const bool hadEntries = Count() > 0;
    _Places.clear();
    _Freed.clear();
    _Index.clear();
    Cleared.Emit();
    if (hadEntries) CountChanged.Emit(Count());
  }

 private:
  size_t TakePlace() {
    if (_Freed.empty()) {
      _Places.emplace_back();
      return _Places.size() - 1;
    }
    const size_t place = _Freed.back();
    _Freed.pop_back();
    return place;
  }

  template <class F>
  auto Collect(F pick) const {
    std::vector<std::invoke_result_t<F, std::pair<K, V>>> result;
    result.reserve(_Index.size());
    for (const auto& place : _Places) {
      if (place) result.push_back(pick(*place));
    }
    return result;
  }

  std::vector<std::optional<std::pair<K, V>>> _Places;
  std::vector<size_t> _Freed;
  std::unordered_map<K, size_t> _Index;
};

}  // namespace farland
