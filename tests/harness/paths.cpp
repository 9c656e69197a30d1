/*
 * Gives the tests the source and build folders fixed at compile time, and temporary folders that
 * live as long as their object.
 */
#include "tests/harness/paths.h"

#include "checkout_paths.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace farland {

std::filesystem::path SourceFolder() { return FARLAND_SOURCE_DIR; }

std::filesystem::path BuildFolder() { return FARLAND_BUILD_DIR; }

TempFolder::TempFolder(const std::filesystem::path& parent) {
  std::string name = parent / "farland-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  _Path = name;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(_Path, ignored);
}

}  // namespace farland
