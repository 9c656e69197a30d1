#pragma once

#include <map>
#include <vector>

#include "support/ordered_map.h"
#include "world/map/zone_data.h"

namespace farland {

// A map editor's painted points, by x and z.
using AreaDataDictonary = std::map<std::pair<float, float>, AreaNode>;

// A map editor's records by key, in the order of their adding. The first under a key stays.
template <class Key, class Value>
class DataContainer {
 public:
  void Clear() { _Records.clear(); }
  void Add(const Key& key, Value value) { _Records.try_emplace(key, std::move(value)); }
  void Remove(const Key& key) { _Records.erase(key); }
  bool IsExist(const Key& key) const { return _Records.contains(key); }
  Checked<const Value> Get(const Key& key) const { return _Records.Find(key); }

  void CopyToList(std::vector<Value>& targetList) const {
    for (const auto& [key, value] : _Records) targetList.push_back(value);
  }
  void LoadList(const std::vector<Value>& values, Key Value::*keyField) {
    Clear();
    for (const Value& value : values) Add(value.*keyField, value);
  }

 private:
  OrderedMap<Key, Value> _Records;
};

}  // namespace farland
