#pragma once

#include <cstdlib>
#include <filesystem>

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

// A folder for the phone's data of a target's client: in memory where the system has a folder there. The client
// flushes every stored change to the disk before it goes on, and on a disk that other work keeps busy those flushes
// took a quarter of an input's time.
class PhoneFolder : public TempFolder {
 public:
  PhoneFolder() : TempFolder(InMemory()) {}

 private:
  static std::filesystem::path InMemory() {
    std::error_code error;
    const std::filesystem::path shared = "/dev/shm";
    return std::filesystem::is_directory(shared, error) ? shared : std::filesystem::temp_directory_path();
  }
};

}  // namespace farland
