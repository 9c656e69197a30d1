#pragma once

#include <string>

namespace farland {

// A map's controller was made, as its map loads: the guide window holds its hints back on the tutorial's first map
// while the character is at level 4 or below.
struct MapCreated {
  const std::string& MapName;
};

}  // namespace farland
