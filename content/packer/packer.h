#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace farland {

// Turns the editable sources into three folders of `output`:
//   builtin/    what ships inside the application
//   patch/      what the patch server offers
//   installed/  a device's patch folder after a complete patch
// Returns what is wrong with the sources; then nothing is written. Work is kept from one run to the next while
// `version` stays the same.
std::vector<std::string> Pack(const std::filesystem::path& sources, const std::filesystem::path& output,
                              const std::string& version = {});

}  // namespace farland
