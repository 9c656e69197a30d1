#pragma once

#include "sandbox/field/field.h"

namespace farland::sandbox {

// Experience is a total over all levels.
int64_t ExpAtStartOf(const World& world, int32_t level);
// Tells the client of the gain, and then of any level that it brings, with that level's stat points.
void Reward(World& world, Character& character, int64_t exp, int64_t money);
// Adds to the total and tells the client of any level that it brings; the caller has told it of the gain.
void GainExp(World& world, Character& character, int64_t exp);

}  // namespace farland::sandbox
