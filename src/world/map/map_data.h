#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace farland {

// Points of a map, and the objects that only a client needs.
//   <MapData base="Scenery" clientOnly="Weather"><SpawnPoint at="3 4"/></MapData>   also LobbySpawnPoint, Collider
class MapData : public Component {
 public:
  static Ref<MapData> Instance();

  void MapViewToggle();
  void OnClientOnlyObj(bool value);

  void Configure(LayoutReader& layout) override;

  std::vector<Vec2> SpawnPoints, SpawnPointsLobby, ColliderMaps;

 private:
  void OnCreate() override;

  Ref<SceneObject> _MapBaseObj;
  std::vector<Ref<SceneObject>> _ClientOnlyObjList;
  bool _MapViewToggle = true;
};

// Marks the object under which a map keeps its zones.
class ZoneManager : public Component {};

}  // namespace farland
