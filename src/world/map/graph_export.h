#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

struct ReadedAstarNode {
  Vec2 ToVector() const { return {X, Z}; }
  bool operator==(const ReadedAstarNode&) const = default;

  int32_t NodeIndex = 0;
  float X = 0, Z = 0;
  bool IsWalkable = false;
};

// A map's walkable cells as plain nodes, for exchange with other programs: "NAME_navGraph.bytes", zlib of JSON.
// All three throw std::runtime_error for a file that cannot be found, read or written.
struct SerializedAstarGraph {
  // Also keeps the plain text in the folder "OriginalJson".
  static void SaveToFile(const SerializedAstarGraph& graph, const std::filesystem::path& directoryPath);
  static std::vector<SerializedAstarGraph> LoadAllAstarData(const std::filesystem::path& directoryPath);
  static SerializedAstarGraph LoadAstarData(const std::filesystem::path& directoryPath, std::string_view mapName);

  bool operator==(const SerializedAstarGraph&) const = default;

  std::string MapName;
  std::vector<ReadedAstarNode> nodes;
  int32_t Width = 0, Depth = 0;
};

}  // namespace farland
