#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "support/ordered_map.h"

namespace farland {

class GridGraph;

// The root of a map's scene: it loads the map's navigation graph and places the stage's triggers.
// Attributes: `map`, the assets `graph` and `zones`, `colliderOffset`, and the objects `walls`, `eventObjects` and
// `editorOnly`.
class MapController : public Component {
 public:
  // The one created last.
  static Ref<MapController> current();
  // The one that started last.
  static Ref<MapController> Instance();
  static Ref<MapController> FindController(const std::string& mapName);
  // Puts the map that was just added under that name at the origin, with its graph and triggers. Empty without one.
  static Ref<MapController> Activate(const std::string& mapName);

  // Replaces the graph of the last map. A missing or malformed graph is logged and leaves none.
  void LoadAStarData();
  // These concern the stage that the player is on, whatever this map is called.
  void LoadTrigger();
  void DestroyTrigger();
  void InitAstarData();
  // Applies the zones that the scene itself carries.
  void BindingTriggerDataAstar();

  // Null unless this map's graph is the loaded one.
  GridGraph* navGraph() const;
  std::string GetMapName() const { return MapName.empty() ? "No MapName" : MapName; }

  void SaveMapWallData();
  // Empty when SaveMapWallData found no wall there.
  Ref<SceneObject> WallAt(Vec3 position) const { return mapWallsDic.ValueOr({position.x, position.y, position.z}); }
  // Drops all that is only there to be seen.
  void RemoveMapForServer();

  void Configure(LayoutReader& layout) override;

  std::string MapName;
  // The camera targets and props that story sequences look up by name.
  std::vector<Ref<SceneObject>> EventObject;
  Ref<SceneObject> UnitParent, PlayerParent, EtcParent;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  std::string PathGraph;
  std::string AreaData;
  float ColliderOffset = 0;
  std::vector<Ref<SceneObject>> OnlyEditorDatas;
  Ref<SceneObject> wallParent;
  OrderedMap<std::array<float, 3>, Ref<SceneObject>> mapWallsDic;
  Ref<SceneObject> loadedTriggerObject;
  Scope _TriggerLoad;
};

}  // namespace farland
