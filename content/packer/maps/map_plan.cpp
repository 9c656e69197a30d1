/*
 * Turns a map's XML into a MapPlan and throws std::runtime_error at the first mistake. Legends are
 * read first, because the rows are looked up in them and cells and things then hold indices into
 * the legend. The rows fill the cells and the list of things; after that, things block cells,
 * zones are painted around things, and scenery is scattered outside. Each stage builds on what the
 * earlier ones left in the same plan, so the order in MapPlan::Read matters.
 */
#include "content/packer/maps/map_plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <pugixml.hpp>
#include <span>
#include <stdexcept>

#include "support/strings.h"

namespace farland {
namespace {

using Kind = MapSymbol::Kind;

// Each in the order of the game's numbers.
constexpr std::string_view kKinds[] = {"Terrain", "Prop", "Unit", "Portal", "QuestTrigger", "SpawnPoint"};
constexpr std::string_view kZones[] = {"None", "Normal", "Safety", "Battle"};
constexpr std::string_view kFacings[] = {"Up", "UpRight", "Right", "DownRight", "Down", "DownLeft", "Left", "UpLeft"};

// Positions travel as 16-bit hundredths.
constexpr int kLargestSide = 650;

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> pattern, Args&&... args) {
  throw std::runtime_error(fmt::vformat(pattern, fmt::make_format_args(args...)));
}

// The word's position becomes its number, so `Battle` is zone 3 and `Down` is facing 4. An empty
// word fails like an unknown one.
int NumberOf(std::string_view word, std::span<const std::string_view> words) {
  const auto found = std::ranges::find(words, word);
  if (found == words.end()) Fail("\"{}\" is none of {}", word, fmt::join(words, ", "));
  return static_cast<int>(found - words.begin());
}

pugi::xml_document ParseXml(std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) Fail("{}", result.description());
  return document;
}

MapSymbol ReadSymbol(pugi::xml_node node) {
  const std::string_view key = node.attribute("key").value();
  if (key.size() != 1) Fail("a {} needs a key of one character", node.name());
  return {.kind = static_cast<Kind>(NumberOf(node.name(), kKinds)),
          .key = key[0],
          .blocks = node.attribute("blocks").as_int(),
          .minimap = node.attribute("minimap").value(),
          .sprite = node.attribute("sprite").value(),
          .color = node.attribute("color").as_string("#FFFFFF"),
          .span = node.attribute("span").as_int(4),
          .layouts = Split(node.attribute("layout").value(), ' ', EmptyParts::Drop),
          .vary = node.attribute("vary").as_float(),
          .index = node.attribute("index").as_int(),
          .facing = NumberOf(node.attribute("facing").as_string("Down"), kFacings),
          .group = node.attribute("group").as_int(),
          .teleport = node.attribute("teleport").as_int(),
          .portalKind = node.attribute("kind").as_string("FieldMove"),
          .quests = node.attribute("quests").value(),
          .event = node.attribute("event").as_int(),
          .radius = node.attribute("radius").as_float()};
}

void ReadLegend(MapPlan& plan, pugi::xml_node legend) {
  for (const pugi::xml_node node : legend.children()) {
    MapSymbol symbol = ReadSymbol(node);
    // Both legends go into the same list, so a map cannot redefine a shared key.
    if (std::ranges::count(plan.legend, symbol.key, &MapSymbol::key)) Fail("the key '{}' is taken", symbol.key);
    if (symbol.kind == Kind::Prop && symbol.layouts.empty()) Fail("the prop '{}' has no layout", symbol.key);
    plan.legend.push_back(std::move(symbol));
  }
}

size_t SymbolOf(const MapPlan& plan, char key) {
  const auto found = std::ranges::find(plan.legend, key, &MapSymbol::key);
  if (found == plan.legend.end()) Fail("the legend has no '{}'", key);
  return found - plan.legend.begin();
}

// Whatever is not terrain stands on the terrain to its left.
void ReadRow(MapPlan& plan, const std::string& row, int z) {
  // With 10 rows the first has z 9 and is reported as row 1. Blank lines are not counted.
  if (std::ssize(row) != plan.width) Fail("row {} is not as long as the first", plan.depth - z);
  for (int x = 0; x < plan.width; ++x) {
    const size_t symbol = SymbolOf(plan, row[x]);
    const bool isTerrain = plan.legend[symbol].kind == Kind::Terrain;
    if (!isTerrain && x == 0) Fail("row {} does not begin with terrain", plan.depth - z);
    // The cell to the left is already filled and keeps its terrain even under a thing, so several
    // things in a run share one terrain.
    const size_t terrain = isTerrain ? symbol : plan.At({x - 1, z}).terrain;
    // For terrain `blocks` is a plain yes or no for this one cell; squares around things are added
    // by BlockFootprints.
    plan.At({x, z}) = {terrain, plan.legend[terrain].blocks > 0, plan.defaultZone};
    if (!isTerrain) plan.things.push_back({symbol, {x, z}});
  }
}

void ReadCells(MapPlan& plan, std::string_view text) {
  std::vector<std::string> rows;
  for (const std::string& line : Split(text, '\n')) {
    if (std::string row(Trim(line)); !row.empty()) rows.push_back(std::move(row));
  }
  if (rows.empty()) Fail("the plan is empty");
  plan.width = static_cast<int>(rows.front().size());
  plan.depth = static_cast<int>(rows.size());
  // With the origin in the middle, a side of 650 reaches 325 either way, or 32500 hundredths,
  // which still fits below 32767.
  if (std::max(plan.width, plan.depth) > kLargestSide) Fail("a side of the plan is longer than {}", kLargestSide);
  plan.cells.resize(plan.width * plan.depth);
  for (int i = 0; i < plan.depth; ++i) ReadRow(plan, rows[i], plan.depth - 1 - i);
}

// Needs two passes, since a thing late in the list can block the cell of an earlier one. Props are
// exempt from the check because they may cover their own cell; for the other kinds a `blocks` of 1
// or more fails for that very reason.
void BlockFootprints(MapPlan& plan) {
  for (const auto& [symbol, center] : plan.things) {
    const int side = plan.legend[symbol].blocks;
    for (int i = 0; i < side * side; ++i) {
      // Side 3 gives offsets from -1 to 1, side 2 from -1 to 0, so an even square leans towards
      // low x and z.
      const glm::ivec2 cell = center + glm::ivec2(i % side, i / side) - side / 2;
      if (plan.Contains(cell)) plan.At(cell).blocked = true;
    }
  }
  for (const auto& [symbol, cell] : plan.things) {
    if (plan.legend[symbol].kind == Kind::Prop || !plan.At(cell).blocked) continue;
    Fail("the '{}' in row {} stands on a blocked cell", plan.legend[symbol].key, plan.depth - cell.y);
  }
}

void PaintZone(MapPlan& plan, pugi::xml_node node) {
  const int zone = NumberOf(node.attribute("type").value(), kZones);
  const size_t around = SymbolOf(plan, node.attribute("around").value()[0]);
  const float radius = node.attribute("radius").as_float();
  for (const auto& [symbol, center] : plan.things) {
    if (symbol != around) continue;
    for (int i = 0; i < plan.width * plan.depth; ++i) {
      const glm::ivec2 cell(i % plan.width, i / plan.width);
      // Measured from cell to cell: a radius of 1.5 takes in diagonal neighbours at 1.41 but not
      // cells 2 away. Where zones overlap, the later one wins.
      if (glm::length(glm::vec2(cell - center)) <= radius) plan.At(cell).zone = zone;
    }
  }
}

// Fills what the camera sees beyond the plan. It leaves room on the two near sides, where a tree would hide the player.
void Surround(MapPlan& plan, std::string_view keys) {
  constexpr int kMargin = 16, kRoom = 3;
  if (keys.empty()) return;
  for (int z = -kMargin; z < plan.depth + kMargin; z += 2) {
    for (int x = -kMargin; x < plan.width + kMargin; x += 2) {
      // Each 2 by 2 block gets at most one thing. The two lowest bits shift it within the block,
      // higher ones drop about two in five and choose the key, so a key written twice comes up
      // more often.
      const uint32_t chance = Scramble({x, z}, 0);
      const glm::ivec2 cell(x + (chance & 1), z + (chance >> 1 & 1));
      const bool isClear = cell.x >= -kRoom && cell.y >= -kRoom && cell.x < plan.width && cell.y < plan.depth;
      if (isClear || (chance >> 2) % 5 < 2) continue;
      plan.things.push_back({SymbolOf(plan, keys[(chance >> 8) % keys.size()]), cell});
    }
  }
}

}  // namespace

MapPlan MapPlan::Read(std::string_view source, std::string_view sharedLegend) {
  const pugi::xml_document document = ParseXml(source);
  const pugi::xml_node map = document.child("Map");
  MapPlan plan;
  plan.defaultZone = NumberOf(map.attribute("zone").as_string("Normal"), kZones);
  // The temporary document lives until the call returns, which is enough because a MapSymbol owns
  // its strings.
  ReadLegend(plan, ParseXml(sharedLegend).child("Legend"));
  ReadLegend(plan, map.child("Legend"));
  ReadCells(plan, map.child_value("Plan"));
  BlockFootprints(plan);
  for (const pugi::xml_node zone : map.children("Zone")) PaintZone(plan, zone);
  // Comes last, so that these things neither block cells nor draw zones around them. Their cells
  // must not be passed to At.
  Surround(plan, map.attribute("surround").value());
  return plan;
}

// Negative coordinates wrap as unsigned numbers, so cells outside the plan work too.
uint32_t Scramble(glm::ivec2 cell, uint32_t salt) {
  uint32_t bits = static_cast<uint32_t>(cell.x) * 0x9E3779B1u + static_cast<uint32_t>(cell.y) * 0x85EBCA77u + salt;
  for (const uint32_t factor : {0x7FEB352Du, 0x846CA68Bu}) bits = (bits ^ bits >> 16) * factor;
  return bits ^ bits >> 16;
}

}  // namespace farland
