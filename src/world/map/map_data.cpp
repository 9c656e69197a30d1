/*
 * Reads a map's point lists and object references from its layout, and switches those objects on
 * and off on request. The controller created last is the one that Instance returns.
 */
#include "world/map/map_data.h"

#include "engine/scene/layout.h"
#include "foundation/singleton.h"

namespace farland {
namespace {

// Keeps the records in layout order. Each record has to carry an `at`; without records the list is
// empty.
std::vector<Vec2> ReadPoints(LayoutReader& layout, std::string_view tag) {
  std::vector<Vec2> points;
  for (LayoutReader& record : layout.Records(tag)) points.push_back(record.Require<Vec2>("at"));
  return points;
}

}  // namespace

FARLAND_KEPT_COMPONENT(MapData,
                       "a map scene's point lists, which the developer's map tools read; the sample maps carry none");
FARLAND_KEPT_COMPONENT(ZoneManager, "an empty marker that a map scene may carry; the sample maps carry none");

Ref<MapData> MapData::Instance() { return SingletonSlot<MapData>::Get().s_instance; }

void MapData::OnCreate() { SingletonSlot<MapData>::Get().s_instance = this; }

void MapData::Configure(LayoutReader& layout) {
  layout.Read("base", _MapBaseObj);
  layout.Read("clientOnly", _ClientOnlyObjList);
  SpawnPoints = ReadPoints(layout, "SpawnPoint");
  SpawnPointsLobby = ReadPoints(layout, "LobbySpawnPoint");
  ColliderMaps = ReadPoints(layout, "Collider");
}

// The flag starts as true, so the first call hides the base object and the second shows it again.
void MapData::MapViewToggle() {
  _MapViewToggle = !_MapViewToggle;
  _MapBaseObj->SetActive(_MapViewToggle);
}

void MapData::OnClientOnlyObj(bool value) {
  for (const Ref<SceneObject>& object : _ClientOnlyObjList) object->SetActive(value);
}

}  // namespace farland
