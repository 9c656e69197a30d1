#pragma once

#include <deque>

#include "protocol/messages/enums.h"

namespace farland::sandbox {

// The outcomes of the next enchant attempts, oldest first: world.Get<EnchantOutcomes>().next.push_back(...).
struct EnchantOutcomes {
  std::deque<EnchantResult> next;
};

}  // namespace farland::sandbox
