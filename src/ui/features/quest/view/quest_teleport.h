#pragma once

#include <cstdint>
#include <functional>

namespace farland {

// Asks whether to pay for the quest teleport of that Teleport row, with the price in its item (or in money when the
// row names none) beside what the bag holds; accept stays off while that is short. False, asking nothing, for a
// missing row. `accepted` runs after the field has been asked to move.
bool OfferQuestTeleport(uint32_t teleportIndex, std::function<void()> accepted = {});
// The same question, leaving what acceptance does to `accepted`.
bool AskQuestTeleportPrice(uint32_t teleportIndex, std::function<void()> accepted);

}  // namespace farland
