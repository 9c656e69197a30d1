#pragma once

#include <string>

#include "engine/scene/component.h"

namespace farland {

class MapController;

// For a scene that brings in the player's map by itself, without the loading screen's help.
class BattleMapController : public Component {
 public:
  // Within `range` of the origin on each axis of the ground.
  static Vec2 GetRandomPoints(Vec3 kOriginPos, float range);

  const Ref<MapController>& NowMapData() const { return _NowMapData; }

 private:
  void OnCreate() override;
  Routine LoadMap(std::string mapName, std::string zoneFile);

  Ref<MapController> _NowMapData;
};

}  // namespace farland
