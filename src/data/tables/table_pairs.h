#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace farland::TBL {

// General rows for a group that only maps one thing to another.
template <class KeyType, class ValueType>
struct TablePair {
  KeyType Key{};
  ValueType Value{};
};

using string_uint = TablePair<std::string, uint32_t>;
using string_uints = TablePair<std::string, std::vector<uint32_t>>;
using strings_uint = TablePair<std::vector<std::string>, std::string>;

}  // namespace farland::TBL
