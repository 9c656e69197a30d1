#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// One cell of the ground, one world unit wide.
class GridNode {
 public:
  int32_t FarlandAreaType = 0;  // the game's zone of this cell; the engine only carries it
  uint32_t Penalty = 0;         // added to the cost of entering; a straight step costs 1000
  uint8_t Tag = 0;              // 0 to 31

  bool Walkable() const { return _Region != 0; }
  bool HasTagIn(uint32_t mask) const { return (mask >> (Tag & 31)) & 1; }
  // Walkable nodes have the same region exactly when one can be reached from the other.
  uint32_t Region() const { return _Region; }
  // z * width + x.
  int Index() const { return _Index; }
  // The centre of the cell.
  glm::vec3 Position() const { return _Position; }

 private:
  friend class GridGraph;
  uint32_t _Region = 0;
  int _Index = 0;
  glm::vec3 _Position{};
};

// Which nodes a nearest-node query may give. The default accepts all; derive to add a test of your own.
struct NodeConstraint {
  bool WalkableOnly = false;
  uint32_t Tags = ~0u;
  float MaxDistance = std::numeric_limits<float>::infinity();  // in x-z, to the node's centre

  virtual ~NodeConstraint() = default;
  virtual bool Suitable(const GridNode& node) const;

  static NodeConstraint Walkable();
};

// The walkable ground of one map. Walkability is fixed at construction; tags, penalties and zones may change.
class GridGraph {
 public:
  // The steps to the eight neighbours, straight ones first.
  static constexpr glm::ivec2 kSteps[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

  // `corner` is the low x, low z corner of the grid; `walkable` has one entry a node, by index.
  GridGraph(std::string name, int width, int depth, glm::vec3 corner, const std::vector<bool>& walkable);

  // Reads a graph asset: a line "corner X Z", then one line a row from the highest z down, '#' for a blocked cell and
  // any other character for a free one. Throws, naming the graph, when the text is malformed.
  static GridGraph Parse(std::string name, std::string_view text);

  const std::string& Name() const { return _Name; }
  int Width() const { return _Width; }
  int Depth() const { return _Depth; }
  glm::vec3 Corner() const { return _Corner; }
  void Translate(glm::vec3 offset);

  std::span<GridNode> Nodes() { return _Nodes; }
  std::span<const GridNode> Nodes() const { return _Nodes; }
  // Bit n is set when kSteps[n] can be taken from the node. A diagonal step never cuts the corner of a blocked cell.
  uint8_t Exits(int index) const { return _Exits[index]; }

  // The cell that holds the point, or the closest border cell for a point outside.
  GridNode& Nearest(glm::vec3 point);
  const GridNode& Nearest(glm::vec3 point) const;
  // Null when no node is suitable. A `region` other than 0 limits the answer to that region.
  const GridNode* Nearest(glm::vec3 point, const NodeConstraint& constraint, uint32_t region = 0) const;
  // The point of the node's cell that is closest to `point`.
  static glm::vec3 ClosestPointOn(const GridNode& node, glm::vec3 point);

 private:
  bool _Contains(glm::ivec2 cell) const;
  glm::ivec2 _CellAt(glm::vec3 point) const;
  int _IndexOf(glm::ivec2 cell) const { return cell.y * _Width + cell.x; }
  void _Connect(const std::vector<bool>& walkable);
  void _FloodRegions(const std::vector<bool>& walkable);

  std::string _Name;
  int _Width;
  int _Depth;
  glm::vec3 _Corner{};
  std::vector<GridNode> _Nodes;
  std::vector<uint8_t> _Exits;
};

}  // namespace farland
