#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace farland {

// Nothing when the file is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Creates the folders, and replaces the file in one step: a kill, a power cut or a full disk leaves the old contents
// whole. The new contents reach the disk before the rename, and the rename before the return.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether a name that came from outside stays inside the folder it is joined to.
bool IsSafeRelativePath(std::string_view name);

}  // namespace farland
