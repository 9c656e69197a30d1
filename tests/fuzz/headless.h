#pragma once

#include <cstdlib>

#include "sandbox/sandbox.h"
#include "tests/harness/paths.h"

namespace farland {

// The sandbox of a target that starts the whole client, called before the client starts, so that it runs without a
// window or a sound device.
inline SandboxOptions HeadlessSandbox() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  return {.content = BuildFolder() / "content"};
}

}  // namespace farland
