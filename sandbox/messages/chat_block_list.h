#pragma once

#include <string>
#include <vector>

namespace farland::sandbox {

// Whose chat a character does not want to hear.
struct ChatBlockList {
  std::vector<std::string> nicks;
};

}  // namespace farland::sandbox
