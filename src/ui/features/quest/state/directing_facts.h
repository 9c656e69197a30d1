#pragma once

#include <functional>

#include "data/tables/table_fwd.h"
#include "engine/scene/routine.h"

namespace farland {

// A quest's directing moves the player by a teleport: the loading screen comes up before the move is asked.
struct DirectedTeleportAsked {};

// A row of a story sequence begins, after its pauses are set. The screens that show a step of their kind hear it (the
// talk window its talks and the quest a sequence completes, the film window its films) and hand the player what the
// step lasts for (`waitFor`, only while they hear it: the step goes on once that showing has run to its end, after
// those handed over before it); the player does the camera, unit and teleport steps itself.
struct DirectingStepStarted {
  const TBL::FLM_Directing::Directing& row;
  std::function<void(Routine showing)> waitFor;
};

}  // namespace farland
