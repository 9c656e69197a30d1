#pragma once

#include <cstdio>
#include <string>

namespace farland {

// These stacks were written for servers as well, and report to standard output.
inline void ConsoleLine(std::string line) {
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace farland
