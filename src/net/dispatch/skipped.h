#pragma once

#include <cstdint>
#include <string_view>

namespace farland {

// Notes that a part of a message named something that this client does not know, and was passed over.
void LogSkipped(std::string_view what, int64_t key);

// The table row that a message names; a missing one is noted.
template <class Row>
Row KnownRow(Row (*lookup)(int64_t), std::string_view what, int64_t key) {
  const Row row = lookup(key);
  if (!row) LogSkipped(what, key);
  return row;
}

}  // namespace farland
