/*
 * Holds the type-independent half of the lists: raw memory for rows, handed out block by block,
 * and key lookups that give null for an unknown key.
 */
#include "data/tables/row_list.h"

#include <algorithm>

namespace farland::TBL {

RowStore::RowStore() = default;
// Members are destroyed in reverse order of declaration, so _Rows runs the rows' destructors
// before _Blocks frees the memory they lie in.
RowStore::~RowStore() = default;

void* RowStore::RowRoom(size_t size) {
  if (_FreeRows == 0) {
    _BlockRows = std::min(std::max<size_t>(_BlockRows * 2, 1), kMostBlockRows);
    _Blocks.emplace_back(new std::byte[_BlockRows * size]);
    _FreeRows = _BlockRows;
  }
  // In a block of 4 rows with 3 free, this gives position 1 and leaves 2 free. The size must be
  // the same on each call for a list, or the offsets would not fit the block.
  return _Blocks.back().get() + (_BlockRows - _FreeRows--) * size;
}

const void* RowStore::FindByKey(int64_t key) const {
  const auto found = _ByNumber.find(key);
  return found == _ByNumber.end() ? nullptr : found->second;
}

const void* RowStore::FindByKey(std::string_view key) const {
  const auto found = _ByText.find(key);
  return found == _ByText.end() ? nullptr : found->second;
}

}  // namespace farland::TBL
