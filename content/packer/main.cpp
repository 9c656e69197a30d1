/*
 * Runs the packer on two folders and prints its problems; the exit code is 0 for success, 1 for
 * problems or an exception and 2 for wrong usage.
 */
#include <fmt/format.h>

#include "content/packer/packer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: farland-pack SOURCES OUTPUT\n");
    return 2;
  }
  try {
    // The program's own modification time goes to Pack, so a rebuilt packer passes a different
    // value.
    const auto builtAt = std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count();
    const std::vector<std::string> problems = farland::Pack(argv[1], argv[2], fmt::to_string(builtAt));
    for (const std::string& problem : problems) fmt::print(stderr, "error: content/{}\n", problem);
    return problems.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
