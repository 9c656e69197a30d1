/*
 * Builds a walkable grid of one-unit cells on the x-z plane and finds the cell nearest to a point.
 * Cells are numbered row by row, x first, and the nodes, exits and `walkable` share that index.
 * The constructor places the nodes, then _Connect finds the exits of each free cell, and
 * _FloodRegions follows those exits to number the connected areas. Parse reads the same data from
 * text and leaves the size check to the constructor.
 */
#include "engine/navigation/grid_graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "support/portable_math.h"

namespace farland {
namespace {

// The comparison comes before the cast, as a float too large for an int must not be cast. With 4
// cells, 2.7 gives 2, while 4.0 and beyond give 3.
int ClampedCell(float offset, int count) {
  if (!(offset > 0)) return 0;  // also NaN
  return offset >= static_cast<float>(count) ? count - 1 : static_cast<int>(offset);
}

}  // namespace

bool NodeConstraint::Suitable(const GridNode& node) const {
  return (!WalkableOnly || node.Walkable()) && node.HasTagIn(Tags);
}

NodeConstraint NodeConstraint::Walkable() {
  NodeConstraint constraint;
  constraint.WalkableOnly = true;
  return constraint;
}

GridGraph::GridGraph(std::string name, int width, int depth, glm::vec3 corner, const std::vector<bool>& walkable)
    : _Name(std::move(name)), _Width(width), _Depth(depth), _Nodes(walkable.size()), _Exits(walkable.size()) {
  // The size is multiplied as size_t, so a large grid does not overflow an int; negative sizes are
  // ruled out before that.
  if (width < 1 || depth < 1 || walkable.size() != static_cast<size_t>(width) * depth) {
    throw std::invalid_argument(
        fmt::format("Navigation graph {}: the cells do not fill a {}x{} grid", _Name, width, depth));
  }
  for (int index = 0; index < std::ssize(_Nodes); ++index) _Nodes[index]._Index = index;
  // The order matters: Translate needs the indices set above, and _FloodRegions needs the exits
  // from _Connect.
  Translate(corner);
  _Connect(walkable);
  _FloodRegions(walkable);
}

GridGraph GridGraph::Parse(std::string name, std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string keyword;
  glm::vec3 corner{};
  if (!(lines >> keyword >> corner.x >> corner.z) || keyword != "corner") {
    throw std::invalid_argument(fmt::format("Navigation graph {}: it must begin with \"corner X Z\"", name));
  }

  std::vector<std::string> rows;
  // Rows are split at white space, so blank lines are skipped and a cell cannot be a space.
  for (std::string row; lines >> row;) {
    if (!rows.empty() && row.size() != rows[0].size()) {
      throw std::invalid_argument(fmt::format("Navigation graph {}: row {} has another length", name, rows.size() + 1));
    }
    rows.push_back(std::move(row));
  }

  std::vector<bool> walkable;
  // The last row of text has the lowest z, so the text reads as a map with z upwards. From the
  // rows "#." and "..", cells 0 and 1 are free, 2 is blocked and 3 is free.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (const char cell : *row) walkable.push_back(cell != '#');
  }
  // Without rows the width is 0, which the constructor refuses.
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  return GridGraph(std::move(name), width, static_cast<int>(rows.size()), corner, walkable);
}

void GridGraph::Translate(glm::vec3 offset) {
  _Corner += offset;
  for (GridNode& node : _Nodes) {
    // The centre of the cell: with a width of 4, node 6 lies at 2.5, 1.5 from the corner. Exits
    // and regions do not depend on the corner and stay as they are.
    node._Position = _Corner + glm::vec3(node._Index % _Width + 0.5f, 0, node._Index / _Width + 0.5f);
  }
}

// A point outside the grid gets a cell on its border. Neither of these two overloads asks whether
// the cell is walkable.
GridNode& GridGraph::Nearest(glm::vec3 point) { return _Nodes[_IndexOf(_CellAt(point))]; }

const GridNode& GridGraph::Nearest(glm::vec3 point) const { return _Nodes[_IndexOf(_CellAt(point))]; }

// Returns null when no suitable node lies within the constraint's MaxDistance. Region 0 stands for
// any region, as _FloodRegions counts from 1.
const GridNode* GridGraph::Nearest(glm::vec3 point, const NodeConstraint& constraint, uint32_t region) const {
  const glm::ivec2 centre = _CellAt(point);
  const GridNode* best = nullptr;
  float bestDistance = constraint.MaxDistance;

  const auto consider = [&](glm::ivec2 offset) {
    if (!_Contains(centre + offset)) return;
    const GridNode& node = _Nodes[_IndexOf(centre + offset)];
    const float distance = Hypot(node._Position.x - point.x, node._Position.z - point.z);
    // A node exactly at MaxDistance still counts; after the first find, a tie keeps the earlier
    // node.
    const bool closer = best ? distance < bestDistance : distance <= bestDistance;
    if (closer && (region == 0 || node._Region == region) && constraint.Suitable(node)) {
      best = &node;
      bestDistance = distance;
    }
  };

  // Square rings around the point's cell, until a ring lies wholly beyond the best node so far.
  consider({0, 0});
  // No other centre is nearer than that of the point's own cell, or of the border cell for a point
  // outside.
  if (best) return best;
  // Centres on a ring are at least ring - 0.5 away. With a best of 1.4, ring 1 is searched and
  // ring 2, at 1.5 or more, is not.
  for (int ring = 1; ring < std::max(_Width, _Depth) && ring - 0.5f <= bestDistance; ++ring) {
    // Each pass takes one cell from each of the four sides. Leaving out along == ring visits every
    // corner once: ring 1 has 2 passes and 8 cells.
    for (int along = -ring; along < ring; ++along) {
      consider({along, -ring});
      consider({ring, along});
      consider({-along, ring});
      consider({-ring, -along});
    }
  }
  return best;
}

glm::vec3 GridGraph::ClosestPointOn(const GridNode& node, glm::vec3 point) {
  // Just short of the border, which belongs to the next cell.
  const glm::vec3 reach(0.499f, 0, 0.499f);
  // The height becomes the node's, as `reach` has none. For a node at x 2.5, x is kept from 2.001
  // to 2.999.
  return glm::clamp(point, node._Position - reach, node._Position + reach);
}

bool GridGraph::_Contains(glm::ivec2 cell) const {
  return cell.x >= 0 && cell.x < _Width && cell.y >= 0 && cell.y < _Depth;
}

glm::ivec2 GridGraph::_CellAt(glm::vec3 point) const {
  return {ClampedCell(point.x - _Corner.x, _Width), ClampedCell(point.z - _Corner.z, _Depth)};
}

void GridGraph::_Connect(const std::vector<bool>& walkable) {
  const auto isFree = [&](glm::ivec2 cell) { return _Contains(cell) && walkable[_IndexOf(cell)]; };
  for (int index = 0; index < std::ssize(_Nodes); ++index) {
    const glm::ivec2 cell(index % _Width, index / _Width);
    if (!isFree(cell)) continue;
    for (int exit = 0; exit < 8; ++exit) {
      const glm::ivec2 next = cell + kSteps[exit];
      // A diagonal step needs both cells beside it free, so a path does not cut a blocked corner.
      // For a straight step those two are the cell itself and the next one, and the tests add
      // nothing.
      if (isFree(next) && isFree({next.x, cell.y}) && isFree({cell.x, next.y})) _Exits[index] |= 1 << exit;
    }
  }
}

void GridGraph::_FloodRegions(const std::vector<bool>& walkable) {
  uint32_t region = 0;
  std::vector<int> open;
  for (GridNode& seed : _Nodes) {
    // Blocked cells keep region 0.
    if (!walkable[seed._Index] || seed._Region != 0) continue;
    seed._Region = ++region;
    open.push_back(seed._Index);
    while (!open.empty()) {
      const int index = open.back();
      open.pop_back();
      // The first four entries of kSteps must be the straight steps. They are enough: a diagonal
      // exit exists only where straight steps around it lead to the same cell.
      for (int exit = 0; exit < 4; ++exit) {
        if (!(_Exits[index] >> exit & 1)) continue;
        // The index is linear in x and z, so a step can be turned into an index offset and added.
        // The exit bit vouches that the result is inside the grid.
        GridNode& next = _Nodes[index + _IndexOf(kSteps[exit])];
        if (next._Region != 0) continue;
        // Marked when pushed and not when popped, so that no cell enters `open` twice.
        next._Region = region;
        open.push_back(next._Index);
      }
    }
  }
}

}  // namespace farland
