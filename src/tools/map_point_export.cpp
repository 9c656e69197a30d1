/*
 * Two components write the ground positions of scene objects to text files when they start. Both
 * flatten the tree under a base object with CollectTree, choose among the objects found and hand
 * the choice to Append. Without a base set in the layout they do nothing, and no file is touched.
 */
#include "tools/map_point_export.h"

#include <fstream>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/layout.h"
#include "rules/scene_layers.h"
#include "support/log.h"

namespace farland {

FARLAND_KEPT_COMPONENT(SpawnPointMaker, "a developer's tool, put by hand on a scene of one's own");
FARLAND_KEPT_COMPONENT(ColliderMapMaker, "a developer's tool, put by hand on a scene of one's own");

namespace {

// Depth first, a parent before its children.
void AddTree(SceneObject& object, std::vector<Ref<SceneObject>>& found) {
  found.emplace_back(&object);
  for (SceneObject* child : object.Children()) AddTree(*child, found);
}

}  // namespace

std::vector<Ref<SceneObject>> MapPointExport::CollectTree(SceneObject& base) {
  std::vector<Ref<SceneObject>> found;
  AddTree(base, found);
  return found;
}

void MapPointExport::Append(const std::filesystem::path& file, const std::vector<Ref<SceneObject>>& points) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::app);
  for (const Ref<SceneObject>& point : points) {
    if (!point) continue;
    const Vec3 position = point->Position();
    // Height is dropped and seven significant digits are kept: a point at (12.5, 4, -3) gives
    // "12.5,-3".
    out << fmt::format("{:.7g},{:.7g}\n", position.x, position.z);
  }
  // A file that did not open leaves the stream failed as well, so this check also covers that.
  if (!out) throw std::runtime_error("Cannot write " + file.string());
}

void SpawnPointMaker::Configure(LayoutReader& layout) { layout.Read("SpawnPointBase", _SpawnPointBase); }

void SpawnPointMaker::OnStart() {
  if (!_SpawnPointBase) return;
  _SpawnPoints_Temp = MapPointExport::CollectTree(*_SpawnPointBase);
  for (const Ref<SceneObject>& point : _SpawnPoints_Temp) {
    // An exact comparison: a marker at 0.001 is left out.
    if (point->Position().y == 0) _SpawnPoints.push_back(point);
  }
  MakeTxt();
}

void SpawnPointMaker::MakeTxt() const { MapPointExport::Append(kFile, _SpawnPoints); }

void ColliderMapMaker::Configure(LayoutReader& layout) { layout.Read("MapBase", _MapBase); }

void ColliderMapMaker::OnStart() {
  if (!_MapBase) return;
  _MapPoints_Temp = MapPointExport::CollectTree(*_MapBase);
  // A block that is neither a tile nor drawn stands for a wall: it gets its box, and with it a line of the export.
  for (const Ref<SceneObject>& point : _MapPoints_Temp) {
    // An object that already has a box is passed over, so it does not get a second one.
    if (point->Layer() == LayerNumber(SceneLayer::Tile) || point->Get<Renderer>() || point->Get<BoxCollider>())
      continue;
    point->Add<BoxCollider>();
  }
  MakeTxt();
}

void ColliderMapMaker::MakeTxt() const {
  std::vector<Ref<SceneObject>> blocks;
  for (const Ref<SceneObject>& point : _MapPoints_Temp) {
    // Picks by collider, not by who added it, so a tile or drawn object with a box of its own is
    // exported too.
    if (point && point->Get<BoxCollider>()) blocks.push_back(point);
  }
  MapPointExport::Append(kFile, blocks);
}

}  // namespace farland
