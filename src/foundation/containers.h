#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "support/ordered_map.h"

namespace farland {

// Keeps objects of any type alive, and lets them go latest first.
class Cluster {
 public:
  Cluster() = default;
  Cluster(const Cluster&) = delete;
  Cluster& operator=(const Cluster&) = delete;
  ~Cluster() {
    while (!m_pList.empty()) m_pList.pop_back();
  }

  void Add(std::shared_ptr<void> pObject) { m_pList.push_back(std::move(pObject)); }

 private:
  std::vector<std::shared_ptr<void>> m_pList;
};

// The free indices 0 to size - 1, lowest first.
class Indexer {
 public:
  explicit Indexer(uint32_t size) {
    for (uint32_t index = 0; index < size; ++index) _indexQueue.push(index);
  }

  const std::queue<uint32_t>& Free() const { return _indexQueue; }

 private:
  std::queue<uint32_t> _indexQueue;
};

// Keys and the values under each keep the order in which they were added.
template <class Key, class Value>
class MultiValueDictionary : public OrderedMap<Key, std::vector<Value>> {
 public:
  void Add(const Key& key, Value value) { (*this)[key].push_back(std::move(value)); }
};

}  // namespace farland
