/*
 * Turns the XML map sources into the files of each map. BuildMaps reads every source with one
 * shared legend into a plan, and BuildMap hands that plan to separate writers for scene, graph,
 * triggers, minimap, units and zones. The writers do not change the plan or depend on each other's
 * results. Cells are stored row by row from the lowest z, while text rows and pictures start from
 * the highest, so several writers flip the order.
 */
#include <set>

#include "content/packer/maps/map_plan.h"
#include "content/packer/steps.h"
#include "support/json.h"

namespace farland {
namespace {

using Kind = MapSymbol::Kind;

constexpr std::string_view kLegend = "legend.xml";
// The minimap's units to a cell.
constexpr int kMinimapScale = 5;
// Where the game puts a trigger object.
constexpr glm::vec2 kTriggerRoot{0.5f, -0.5f};
// The root is written at height -10 and its triggers at 10, so the two cancel.
constexpr int kTriggerDepth = 10;

// From the highest z down.
template <class F>
std::vector<std::string> Rows(const MapPlan& plan, F characterOf) {
  std::vector<std::string> rows;
  for (int z = plan.depth - 1; z >= 0; --z) {
    std::string& row = rows.emplace_back();
    for (int x = 0; x < plan.width; ++x) row += characterOf(plan.At({x, z}));
  }
  return rows;
}

std::string Graph(const MapPlan& plan) {
  const auto rows = Rows(plan, [](const MapPlan::Cell& cell) { return cell.blocked ? '#' : '.'; });
  return fmt::format("corner {} {}\n{}\n", plan.Corner().x, plan.Corner().y, fmt::join(rows, "\n"));
}

std::string Ground(const MapPlan& plan) {
  std::string xml =
      fmt::format(R"(<GroundRenderer name="Ground" component="GroundCollider" layer="8" position="{} 0 {}">)",
                  plan.Corner().x, plan.Corner().y);
  for (size_t i = 0; i < plan.legend.size(); ++i) {
    // Terrains that no cell uses are left out. The rows below name terrains by key, so each one in
    // use has to be listed here.
    if (std::ranges::count(plan.cells, i, &MapPlan::Cell::terrain) == 0) continue;
    const MapSymbol& terrain = plan.legend[i];
    xml += fmt::format("\n<Terrain key=\"{}\" sprite=\"{}\" color=\"{}\" span=\"{}\"/>", terrain.key, terrain.sprite,
                       terrain.color, terrain.span);
  }
  for (const std::string& row : Rows(plan, [&](const MapPlan::Cell& cell) { return plan.legend[cell.terrain].key; })) {
    xml += fmt::format("\n<Cells row=\"{}\"/>", row);
  }
  return xml + "\n</GroundRenderer>\n";
}

std::string Prop(const MapPlan& plan, const MapPlan::Thing& thing) {
  const MapSymbol& prop = plan.legend[thing.symbol];
  // The remainder runs from 0 to 200, which gives -1 to 1 times `vary`: 150 with a `vary` of 0.2
  // moves by 0.1. The salts keep the two offsets, the layout and the size apart, and a `vary` of 0
  // leaves the prop centred at scale 1.
  const auto wobble = [&](uint32_t salt) { return prop.vary * (Scramble(thing.cell, salt) % 201 / 100.f - 1); };
  const glm::vec2 at = plan.CenterOf(thing.cell) + glm::vec2(wobble(1), wobble(2));
  // A prop needs at least one layout, as the remainder is taken by their number.
  return fmt::format("<Include layout=\"{}\" position=\"{:.2f} 0 {:.2f}\" scale=\"{:.2f}\"/>\n",
                     prop.layouts[Scramble(thing.cell, 3) % prop.layouts.size()], at.x, at.y, 1 + wobble(4));
}

std::string Scene(const MapPlan& plan, const std::string& name) {
  // The graph attribute matches the path under which BuildMap adds graph.txt, so the two must
  // change together.
  std::string xml = fmt::format("<Scene><MapController name=\"{0}\" map=\"{0}\" graph=\"{0}/graph\">\n", name);
  xml += Ground(plan);
  for (const MapPlan::Thing& thing : plan.things) {
    if (plan.legend[thing.symbol].kind == Kind::Prop) xml += Prop(plan, thing);
  }
  return xml + "</MapController></Scene>\n";
}

// A portal is two triggers: its icon for a tap, and a gate in its middle to walk into.
std::string Triggers(const MapPlan& plan) {
  std::string xml = fmt::format("<Object component=\"TriggerManagement\" position=\"{} {} {}\">\n", kTriggerRoot.x,
                                -kTriggerDepth, kTriggerRoot.y);
  for (const auto& [symbol, cell] : plan.things) {
    const MapSymbol& portal = plan.legend[symbol];
    // Positions are written relative to the root: a centre of (12.5, 7.5) becomes 12 and 8.
    const glm::vec2 at = plan.CenterOf(cell) - kTriggerRoot;
    if (portal.kind == Kind::QuestTrigger) {
      xml += fmt::format(
          "<Object component=\"QuestCompleteTrigger BoxCollider\" position=\"{} {} {}\" "
          "type=\"TriggerType_QuestComplete\" "
          "range=\"1.5\" index=\"{}\" quests=\"{}\" event=\"{}\"/>\n",
          at.x, kTriggerDepth, at.y, portal.index, portal.quests, portal.event);
      continue;
    }
    if (portal.kind != Kind::Portal) continue;
    // Icon and gate share this text, so they stay at one spot and lead to the same place.
    const std::string where =
        fmt::format(R"(position="{} {} {}" teleport="{}")", at.x, kTriggerDepth, at.y, portal.teleport);
    xml += fmt::format("<Include layout=\"map_art/portal\" {} kind=\"{}\"/>\n", where, portal.portalKind);
    xml += fmt::format("<Include layout=\"map_art/gate\" {}/>\n", where);
  }
  return xml + "</Object>\n";
}

std::string Arrange(const MapPlan& plan) {
  Json placements = Json::array(), spawnPoints = Json::array();
  // A set, so a unit placed several times is listed once, in ascending order.
  std::set<int> used;
  for (const auto& [symbol, cell] : plan.things) {
    const MapSymbol& unit = plan.legend[symbol];
    // The vector's y holds the world's z, and so it is written under "z" below.
    const glm::vec2 at = plan.CenterOf(cell);
    if (unit.kind == Kind::SpawnPoint) {
      spawnPoints.push_back(
          {{"index", unit.index}, {"groupIndex", unit.index}, {"x", at.x}, {"z", at.y}, {"radius", unit.radius}});
    }
    if (unit.kind != Kind::Unit) continue;
    placements.push_back({{"npcIndex", unit.index},
                          {"rotation", unit.facing},
                          {"groupIndex", unit.group},
                          {"x", at.x},
                          {"y", 0},
                          {"z", at.y}});
    used.insert(unit.index);
  }
  return WriteJson({{"npcSpawnDatas", placements}, {"spawnPoints", spawnPoints}, {"mapUsedNpcList", used}});
}

std::string Zones(const MapPlan& plan) {
  Json points = Json::array();
  for (int i = 0; i < plan.width * plan.depth; ++i) {
    // Cells of the default zone are implied by defaultArea and left out to keep the list short.
    if (plan.cells[i].zone == plan.defaultZone) continue;
    // In a map 4 wide, cell 6 is at x 2 and z 1.
    const glm::vec2 at = plan.CenterOf({i % plan.width, i / plan.width});
    points.push_back({{"type", plan.cells[i].zone}, {"x", at.x}, {"y", at.y}});
  }
  return WriteJson({{"defaultArea", plan.defaultZone}, {"nodeSize", 1}, {"Data", points}});
}

// One path for each terrain, so that no seams show between its cells.
std::string MinimapTerrain(const MapPlan& plan, size_t terrain) {
  std::string path;
  for (int i = 0; i < plan.width * plan.depth; ++i) {
    if (plan.cells[i].terrain != terrain) continue;
    // SVG counts y downwards, so in a map 3 deep the cells of z 0 are drawn at y 2.
    const int x = i % plan.width, y = plan.depth - 1 - i / plan.width;
    int run = 1;
    // Neighbours in a row merge into one rectangle, and `i` moves along so that they are not drawn
    // again. Three equal cells from x 0 give a run of 3 and the path M0 yh3v1h-3z, with y as its
    // row. The width check stops a run from going on into the next row.
    for (; x + run < plan.width && plan.cells[i + 1].terrain == terrain; ++i) ++run;
    path += fmt::format("M{} {}h{}v1h-{}z", x, y, run, run);
  }
  return path.empty() ? path : fmt::format("<path fill=\"{}\" d=\"{}\"/>\n", plan.legend[terrain].minimap, path);
}

std::string MinimapProp(const MapSymbol& prop, glm::vec2 at) {
  // A prop that varies is drawn 0.8 wider and as a circle: one that blocks 2 cells gets a side of
  // 2.8 and corners of 1.4. One that blocks nothing still takes a whole cell.
  const float side = std::max(prop.blocks, 1) + (prop.vary > 0 ? 0.8f : 0);
  return fmt::format("<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{2}\" rx=\"{3}\" fill=\"{4}\"/>\n",
                     at.x - side / 2, at.y - side / 2, side, prop.vary > 0 ? side / 2 : 0, prop.minimap);
}

// The game puts the middle of the picture at the world's origin.
std::string Minimap(const MapPlan& plan) {
  // Odd sizes are padded to even ones. A map 7 wide gets a picture of 8 cells, 40 units, and is
  // shifted by one cell, so the spare column is on the left; a spare row is at the bottom.
  const int width = plan.width + plan.width % 2, depth = plan.depth + plan.depth % 2;
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">\n<g transform=\"scale({}) translate({} "
      "0)\">\n",
      width * kMinimapScale, depth * kMinimapScale, kMinimapScale, plan.width % 2);
  for (size_t i = 0; i < plan.legend.size(); ++i) svg += MinimapTerrain(plan, i);
  // Things come after the terrain so that they lie on top of it. Those without a minimap colour or
  // outside the map are skipped.
  for (const auto& [symbol, cell] : plan.things) {
    if (plan.legend[symbol].minimap.empty() || !plan.Contains(cell)) continue;
    svg += MinimapProp(plan.legend[symbol], {cell.x + 0.5f, plan.depth - cell.y - 0.5f});
  }
  return svg + "</g>\n</svg>\n";
}

void BuildMap(PackContext& context, Package& package, const std::string& name, const MapPlan& plan) {
  const std::string origin = fmt::format("maps/{}.xml", name);
  context.Add(package.Bundled, name + "/scene.xml", Scene(plan, name), origin);
  context.Add(package.Bundled, name + "/graph.txt", Graph(plan), origin);
  context.Add(package.Bundled, name + "_trigger.xml", Triggers(plan), origin);
  context.Add(package.Bundled, fmt::format("atlas_mini_{0}/mini_{0}.svg", name), Minimap(plan), origin);
  // These two names carry the endings that GatherMaps demands of ready-made files, and go into the
  // same sets.
  context.Add(package.Arrange, name + "_arrange", Arrange(plan), origin);
  context.Add(package.Zones, name + "_zone", Zones(plan), origin);
}

}  // namespace

void BuildMaps(PackContext& context, Package& package) {
  const FileSet sources = context.Read("maps");
  const auto legend = sources.find(std::string(kLegend));
  for (const auto& [path, text] : sources) {
    if (path == kLegend || !path.ends_with(".xml")) continue;
    // The handler is inside the loop, so a map that fails is reported and the others are still
    // built.
    try {
      // Without a legend file the maps are read with an empty one.
      const MapPlan plan = MapPlan::Read(text, legend == sources.end() ? "<Legend/>" : legend->second);
      BuildMap(context, package, std::filesystem::path(path).stem(), plan);
    } catch (const std::exception& error) {
      context.Refuse("maps/" + path, "{}", error.what());
    }
  }
}

}  // namespace farland
