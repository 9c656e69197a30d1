#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/ref.h"

namespace farland {

class Unit2D;

// Notes that a part of a message named something that this client does not know, and was passed over.
void LogSkipped(std::string_view what, int64_t key);

// The table row that a message names; a missing one is noted.
template <class Row>
Row KnownRow(Row (*lookup)(int64_t), std::string_view what, int64_t key) {
  const Row row = lookup(key);
  if (!row) LogSkipped(what, key);
  return row;
}

// The unit that a message names. Units leave the view all the time, so a missing one is noted in the debug log only.
Ref<Unit2D> KnownUnit(int32_t entityId);

}  // namespace farland
