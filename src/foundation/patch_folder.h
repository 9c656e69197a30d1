#pragma once

#include <filesystem>
#include <string_view>

#include "engine/device/device.h"

namespace farland {

// A platform's folder on the patch server and on the device. Empty for a platform that has none.
std::string_view PatchPlatformName(PlatformKind platform);

// Where the patcher keeps what it downloads: bundles, tables and map data.
std::filesystem::path PatchFolder();

}  // namespace farland
