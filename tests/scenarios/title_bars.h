#pragma once

#include <string>
#include <vector>

namespace farland {

// Of every unit with a title bar, on the screen or not, what stands astray, told as a player sees it; none where each
// part stands by its own unit:
// - each name that its style shows drawn while its bar may be seen, over its own unit's feet, near its middle, and
//   brought down from where its bar puts it only to stand under the screen's top;
// - each unit's bars and balloon drawn only with its name, where its style names it; each mark over its own name;
// - each balloon whole, over its own name and marks (or just under the screen's top), with its tail over its speaker,
//   and on no other balloon where both have room over them up to the screen's top.
std::vector<std::string> TitleBarsAstray();

}  // namespace farland
