#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// One entry of a legend: what a character of a plan stands for.
struct MapSymbol {
  enum class Kind { Terrain, Prop, Unit, Portal, QuestTrigger, SpawnPoint };

  Kind kind = Kind::Terrain;
  char key = 0;
  int blocks = 0;       // The side of the square of cells around it that cannot be entered.
  std::string minimap;  // Its colour there; without one it is not drawn.

  // Terrain.
  std::string sprite, color;
  int span = 1;
  // Prop: one of the layouts is chosen, and its size varied by up to that share.
  std::vector<std::string> layouts;
  float vary = 0;
  // Unit.
  int index = 0, facing = 0, group = 0;
  // Portal.
  int teleport = 0;
  std::string portalKind;
  // QuestTrigger: the quests that stepping on it completes, the trigger's own number and a story sequence to run.
  std::string quests;
  int event = 0;
  // SpawnPoint: where the units of spawn group `index` come in, anywhere within `radius` of its cell.
  float radius = 0;
};

// A map as its source describes it. Cell (0, 0) has the lowest x and z, and the world's origin lies in the middle.
struct MapPlan {
  struct Cell {
    size_t terrain = 0;  // In `legend`.
    bool blocked = false;
    int zone = 0;
  };
  struct Thing {
    size_t symbol;
    glm::ivec2 cell;
  };

  // The map's own entries are added to those of the shared legend. Throws std::runtime_error.
  static MapPlan Read(std::string_view source, std::string_view sharedLegend);

  bool Contains(glm::ivec2 cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < depth; }
  Cell& At(glm::ivec2 cell) { return cells[cell.y * width + cell.x]; }
  const Cell& At(glm::ivec2 cell) const { return cells[cell.y * width + cell.x]; }
  glm::ivec2 Corner() const { return {-(width / 2), -(depth / 2)}; }
  glm::vec2 CenterOf(glm::ivec2 cell) const { return glm::vec2(Corner() + cell) + 0.5f; }

  std::vector<MapSymbol> legend;
  int width = 0, depth = 0;
  std::vector<Cell> cells;
  std::vector<Thing> things;  // Those that surround the map lie outside its cells.
  int defaultZone = 0;
};

// Looks like chance, but is the same in every packing.
uint32_t Scramble(glm::ivec2 cell, uint32_t salt);

}  // namespace farland
