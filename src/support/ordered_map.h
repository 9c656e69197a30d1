/*
 * Keeps the entries in a linked list, in order of insertion, and an index from each key to its
 * list position. Lookups go through the index and walks through the list. New entries enter by way
 * of try_emplace, which fills both, and erasing removes from both. The two must change together,
 * or the index is left with iterators to entries that are gone.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/checked_ptr.h"

namespace farland {

// A map that is walked in the order of insertion. References and iterators stay valid until their own entry
// is erased. Keys need std::hash, or else operator<.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    // The first of two equal keys wins: {{1, a}, {1, b}} keeps a.
    for (const auto& [key, value] : entries) try_emplace(key, value);
  }
  // Built entry by entry, because a copied index would still point into the list of `other`.
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) try_emplace(key, value);
  }
  // Moving a list keeps iterators to its elements valid, so the moved index still fits.
  OrderedMap(OrderedMap&&) noexcept = default;
  // The copy is complete before anything here is replaced, so assigning a map to itself works, and
  // a copy that throws leaves this one as it was.
  OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return _Entries.begin(); }
  iterator end() { return _Entries.end(); }
  const_iterator begin() const { return _Entries.begin(); }
  const_iterator end() const { return _Entries.end(); }
  size_t size() const { return _Entries.size(); }
  bool empty() const { return _Entries.empty(); }
  bool contains(const Key& key) const { return _Index.contains(key); }

  iterator find(const Key& key) {
    const auto found = _Index.find(key);
    return found == _Index.end() ? end() : found->second;
  }
  // The cast only reuses the lookup, which changes nothing.
  const_iterator find(const Key& key) const { return const_cast<OrderedMap*>(this)->find(key); }

  // Null when the key is absent.
  Checked<Value> Find(const Key& key) {
    const auto found = find(key);
    return found == end() ? nullptr : &found->second;
  }
  Checked<const Value> Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  // Throws AbsentError when the key is absent.
  Value& at(const Key& key) { return *Find(key); }
  const Value& at(const Key& key) const { return *Find(key); }
  // An absent key is added at the end with a value-initialized Value, so a number starts at 0. Use
  // find or ValueOr to look without adding.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  Value ValueOr(const Key& key, Value fallback = {}) const {
    const auto found = find(key);
    return found == end() ? std::move(fallback) : found->second;
  }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    // When the key is there, `args` are not touched, so a value passed as an rvalue has not been
    // moved from.
    if (const auto found = find(key); found != end()) return {found, false};
    // The Value is built inside the list node and need not be movable. The list goes first because
    // the index stores the iterator it gives.
    const auto added = _Entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                        std::forward_as_tuple(std::forward<Args>(args)...));
    _Index.emplace(key, added);
    return {added, true};
  }
  template <class V>
  std::pair<iterator, bool> emplace(const Key& key, V&& value) {
    return try_emplace(key, std::forward<V>(value));
  }

  // A key that is already there keeps its place.
  std::pair<iterator, bool> insert_or_assign(const Key& key, Value value) {
    const auto found = find(key);
    if (found == end()) return try_emplace(key, std::move(value));
    // Assigned in place, so references to the entry stay valid and see the new value.
    found->second = std::move(value);
    return {found, false};
  }

  // Gives the position after the erased one, so a walk can go on from there. `position` must not
  // be end().
  iterator erase(const_iterator position) {
    // The index goes first: the key is read from the list node, which the next line destroys.
    _Index.erase(position->first);
    return _Entries.erase(position);
  }
  size_t erase(const Key& key) {
    // `key` is not read after this lookup, so it may refer to the key inside the entry being
    // erased.
    const auto found = find(key);
    if (found == end()) return 0;
    erase(const_iterator(found));
    return 1;
  }
  void clear() {
    _Index.clear();
    _Entries.clear();
  }

  // Copies, for walks that change the map.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const value_type& entry : _Entries) keys.push_back(entry.first);
    return keys;
  }
  std::vector<Value> Values() const {
    std::vector<Value> values;
    for (const value_type& entry : _Entries) values.push_back(entry.second);
    return values;
  }

 private:
  std::list<value_type> _Entries;
  // A type without a usable std::hash, such as a std::pair, has a hash that cannot be default
  // constructed, and so gets the std::map.
  std::conditional_t<std::is_default_constructible_v<std::hash<Key>>, std::unordered_map<Key, iterator>,
                     std::map<Key, iterator>>
      _Index;
};

}  // namespace farland
