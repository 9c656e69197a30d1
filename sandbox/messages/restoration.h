#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages/death_loss.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// An experience loss that can be bought back, with the Unix second at which it is no longer kept.
struct KeptExpLoss {
  LossExpInfoT loss;
  int64_t endsAt = 0;
};
struct ExpLosses {
  std::vector<KeptExpLoss> kept;  // oldest first
};

// Keeps the loss for its RemainSec from now.
void KeepExpLoss(Character& character, const LossExpInfoT& loss);

}  // namespace farland::sandbox
