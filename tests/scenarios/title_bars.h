#pragma once

#include <string>
#include <vector>

namespace farland {

// Of every unit with a title bar, on the screen or not, what stands astray, told as a player sees it; none where each
// part stands by its own unit:
// - each name over its own unit's feet, near its middle, and no further than two names over where it would stand, or
//   over where it clears the player's own plate, where it would stand on hers (over hers a name rises as far as it
//   must); a name moved from where it would stand lands on no other unit;
// - each unit's bars and balloon drawn only with its name, where its style names it; each mark over its own name;
// - each balloon on no other unit, over its own speaker, no higher than its own height over the name and marks, its
//   tail over its speaker with nothing of another unit's between them, or tailless level with its speaker's name,
//   beside it and its bars, and neither on nor just over another unit.
std::vector<std::string> TitleBarsAstray();

}  // namespace farland
