#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/scene/geometry.h"

namespace farland {

// Checks of the index fields of map triggers against the data tables, for the trigger editor: each gives the colour
// or the message of a field. Each loads the tables first when they are not loaded yet, and throws when that fails.
class TriggerValidator {
 public:
  static constexpr Color kValid = Color::Bytes(0, 255, 0);
  static constexpr Color kUnset = Color::Bytes(255, 235, 4);
  static constexpr Color kInvalid = Color::Bytes(255, 0, 0);

  // 0 means no event.
  static Color EventValidColor(int32_t index);
  static Color QuestValidColor(std::span<const int32_t> questIndex);
  // About the first entry that is unset or names no quest; none when all are fine.
  static std::optional<std::string> QuestWarning(std::span<const int32_t> questIndex);
  static std::string ValidateTeleportIndexMessage(int32_t index);
  static Color ValidateTeleportIndexColor(int32_t index);

 private:
  static void EnsureTables();
};

// Paths under the data folder, with forward slashes only.
class PathExtend {
 public:
  static std::string GetFullPath(std::string_view assetPath);
  // "Assets/" and the path with the data folder taken out.
  static std::string FullPathToPorjectPath(std::string_view fullPath);
};

}  // namespace farland
