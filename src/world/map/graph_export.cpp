/*
 * Writes navigation graphs to disk and reads them back. Saving turns the graph into JSON and
 * stores it twice, compressed for loading and plain in the OriginalJson folder; both loaders read
 * only the compressed file, through Read. Failures come out as std::runtime_error, so callers need
 * to be ready to catch it.
 */
#include "world/map/graph_export.h"

#include "support/compression.h"
#include "support/files.h"
#include "support/json.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

std::string FileName(std::string_view mapName, std::string_view extension) {
  // Saving and LoadAstarData build the name here and LoadAllAstarData searches for navGraph in it,
  // so a new pattern must suit all of them. A map Town gives Town_navGraph.bytes.
  return fmt::format("{}_navGraph{}", mapName, extension);
}

std::string ToJson(const SerializedAstarGraph& graph) {
  Json nodes = Json::array();
  for (const ReadedAstarNode& node : graph.nodes) {
    nodes.push_back({{"NodeIndex", node.NodeIndex}, {"X", node.X}, {"Z", node.Z}, {"IsWalkable", node.IsWalkable}});
  }
  return WriteJson({{"MapName", graph.MapName}, {"nodes", nodes}, {"Width", graph.Width}, {"Depth", graph.Depth}});
}

SerializedAstarGraph Read(const fs::path& file) {
  // A file that cannot be read or decompressed becomes an empty text, which is no JSON object, so
  // each of these failures ends in the same exception.
  const std::optional<Json> json = ParseJson(Decompress(ReadFile(file).value_or("")).value_or(""));
  if (!json || !json->is_object()) throw std::runtime_error(file.filename().string() + " is damaged");

  SerializedAstarGraph graph{.MapName = JsonGet<std::string>(*json, "MapName"),
                             .Width = JsonGet<int32_t>(*json, "Width"),
                             .Depth = JsonGet<int32_t>(*json, "Depth")};
  for (const Json& node : JsonMember(*json, "nodes")) {
    graph.nodes.push_back({JsonGet<int32_t>(node, "NodeIndex"), JsonGet<float>(node, "X"), JsonGet<float>(node, "Z"),
                           JsonGet<bool>(node, "IsWalkable")});
  }
  return graph;
}

}  // namespace

void SerializedAstarGraph::SaveToFile(const SerializedAstarGraph& graph, const fs::path& directoryPath) {
  const std::string json = ToJson(graph);
  const std::string name = FileName(graph.MapName, ".bytes");
  // The map name becomes part of a path, so the name is checked before anything is written; the
  // plain copy follows only once the compressed file is in place.
  if (!IsSafeRelativePath(name) || !WriteFileAtomically(directoryPath / name, Compress(json)) ||
      !WriteFileAtomically(directoryPath / "OriginalJson" / FileName(graph.MapName, ".json"), json)) {
    throw std::runtime_error("cannot write " + name);
  }
}

std::vector<SerializedAstarGraph> SerializedAstarGraph::LoadAllAstarData(const fs::path& directoryPath) {
  std::vector<SerializedAstarGraph> graphs;
  for (const fs::directory_entry& entry : fs::directory_iterator(directoryPath)) {
    const fs::path& file = entry.path();
    // The OriginalJson folder fails this test and is not entered. One damaged graph throws from
    // Read and ends the whole load.
    if (file.extension() != ".bytes" || file.filename().string().find("navGraph") == std::string::npos) continue;
    graphs.push_back(Read(file));
  }
  return graphs;
}

SerializedAstarGraph SerializedAstarGraph::LoadAstarData(const fs::path& directoryPath, std::string_view mapName) {
  const std::string name = FileName(mapName, ".bytes");
  if (!IsSafeRelativePath(name) || !fs::exists(directoryPath / name)) {
    throw std::runtime_error("AstarGraph Not Found In" + directoryPath.string());
  }
  return Read(directoryPath / name);
}

}  // namespace farland
