#pragma once

#include "sandbox/game/call.h"

namespace farland::sandbox {

// Takes the caller to the character selection.
void SendCharacterList(const Call& call);

}  // namespace farland::sandbox
