#include "data/tables/row_list.h"

namespace farland::TBL {

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

const void* RowStore::FindByKey(int64_t key) const {
  const auto found = _ByNumber.find(key);
  return found == _ByNumber.end() ? nullptr : found->second;
}

const void* RowStore::FindByKey(std::string_view key) const {
  const auto found = _ByText.find(key);
  return found == _ByText.end() ? nullptr : found->second;
}

}  // namespace farland::TBL
