#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/ref.h"
#include "net/client/command.h"

namespace FarlandProtocol {
struct STC_TEND_ABILITY_UP_ACK;
}  // namespace FarlandProtocol

namespace farland {

using FarlandProtocol::STC_TEND_ABILITY_UP_ACK;

// The tend tree's requests. Each applies its answer to the player state (the learned nodes, the awakening, the
// keep-tend flag and the items paid), also when the window that asked has closed meanwhile; the window's callbacks
// then show the result, while their owner lives. A refusal shows its usual line.
namespace tend {

struct LevelUpCost {
  int64_t baseItemSeq = 0;
  int64_t secondItemSeq = 0;
  int64_t rateItemSeq = 0;
};

// Raises a node to `nextIndex`. The battle power's count-up is held until a second after the answer, so that it
// shows once, with the result. An answer of index 0 is a failed attempt, which still spends the costs. A refusal that
// the window does not answer shows its usual line.
void ReqLevelUp(int32_t nextIndex, LevelUpCost cost, Owner owner, Shown<STC_TEND_ABILITY_UP_ACK> callbacks);
// Whether a level-up holds the battle power's count-up now.
bool HoldsBattlePower();
// Chooses the awakening of that tend group type.
void ReqAwaken(int8_t awakenType, Owner owner, std::function<void()> shown);
// Drops the awakening and its learned nodes, for the reset item.
void ReqResetAwaken(Owner owner, std::function<void()> shown);
// Whether the character takes in tend. `shown` runs on the answer alone: a refused change leaves the flag as it was.
void ReqEatTend(bool eat, Owner owner, std::function<void()> shown);

}  // namespace tend
}  // namespace farland
