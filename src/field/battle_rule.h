#pragma once

#include <cstdint>

namespace farland {

// The fixed rules of a match.
struct BattleRule {
  static constexpr float turnTime = 90;
  static constexpr int32_t startMemberCost = 15;
  static constexpr int32_t backupMemberCost = 15;
  static constexpr int32_t maxMana = 9;
};

}  // namespace farland
