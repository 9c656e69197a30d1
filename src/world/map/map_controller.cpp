/*
 * Registers map controllers by name and loads what a map needs: its navigation graph and the
 * triggers of the player's stage. A start loads both through InitAstarData; Activate does so for a
 * registered map after moving it to the origin. Navigation holds one graph at a time, so a load
 * displaces the former map's. Triggers arrive through a callback, and _TriggerLoad decides whether
 * they are still wanted.
 */
#include "world/map/map_controller.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/object_chores.h"
#include "rules/scene_layers.h"
#include "support/log.h"
#include "world/map/map_facts.h"
#include "world/map/zone_data.h"

namespace farland {
namespace {

constexpr Vec3 kTriggerPosition{0.5f, -10, -0.5f};

struct MapRegistry {
  Ref<MapController> current;
  Ref<MapController> started;
  std::unordered_map<std::string, Ref<MapController>> mapControllers;
};

MapRegistry& Registry() { return EngineLocal<MapRegistry>(); }

std::string ReadAsset(const std::string& key) {
  const auto asset = Resources::Load<TextAsset>(key);
  if (!asset) throw std::runtime_error("the asset '" + key + "' is missing");
  return asset->text;
}

}  // namespace

FARLAND_COMPONENT(MapController);

Ref<MapController> MapController::current() { return Registry().current; }

Ref<MapController> MapController::Instance() { return Registry().started; }

Ref<MapController> MapController::FindController(const std::string& mapName) {
  const auto found = Registry().mapControllers.find(mapName);
  return found == Registry().mapControllers.end() ? nullptr : found->second;
}

Ref<MapController> MapController::Activate(const std::string& mapName) {
  const Ref<MapController> map = FindController(mapName);
  if (!map) return nullptr;
  // The pose is reset before the graph loads, because LoadAStarData shifts the graph by the
  // object's position: a map left at x = 10 would get its cells 10 too far along x.
  map->Object().SetLocalPosition(Vec3(0));
  map->Object().SetLocalRotation(FromEuler(Vec3(0)));
  map->LoadAStarData();
  map->LoadTrigger();
  map->SetActive(true);
  return map;
}

void MapController::Configure(LayoutReader& layout) {
  layout.Read("map", MapName);
  layout.Read("graph", PathGraph);
  layout.Read("zones", AreaData);
  layout.Read("colliderOffset", ColliderOffset);
  layout.Read("walls", wallParent);
  layout.Read("eventObjects", EventObject);
  layout.Read("editorOnly", OnlyEditorDatas);
}

void MapController::OnCreate() {
  for (const Ref<SceneObject>& object : std::exchange(OnlyEditorDatas, {})) object->Destroy();
  Registry().current = this;
  // A later map of the same name takes over the entry. Registering comes before the announcement,
  // so whoever hears MapCreated can already find the controller.
  Registry().mapControllers[MapName] = this;
  Publish(MapCreated{MapName});
}

void MapController::OnStart() {
  InitAstarData();
  if (const auto box = Object().Get<BoxCollider>()) {
    // Only the height changes: an offset of 0.75 puts the centre at 0.25, so a box one unit high
    // has its top at the offset.
    box->SetCenter({box->Center().x, ColliderOffset - 0.5f, box->Center().z});
  }
}

void MapController::OnDestroy() {
  DestroyTrigger();
  // When a newer map has taken over the name, the entry is no longer this one's and has to stay.
  if (FindController(MapName) == this) Registry().mapControllers.erase(MapName);
}

void MapController::InitAstarData() {
  LoadAStarData();
  LoadTrigger();
  Registry().started = this;
}

void MapController::LoadAStarData() {
  // Cleared first, so that a failed read or parse cannot leave the former map's graph in use.
  Navigation::SetGraph(nullptr);
  Guarded("The navigation graph of " + GetMapName(), [this] {
    auto graph = std::make_shared<GridGraph>(GridGraph::Parse(MapName, ReadAsset(PathGraph)));
    graph->Translate(Object().Position());
    Navigation::SetGraph(std::move(graph));
  });
}

GridGraph* MapController::navGraph() const {
  GridGraph* graph = Navigation::Graph();
  return graph && graph->Name() == MapName ? graph : nullptr;
}

void MapController::BindingTriggerDataAstar() {
  if (AreaData.empty()) return;
  Guarded("The zones of " + GetMapName(), [this] { ApplyZoneData(ReadAsset(AreaData), MapName); });
}

void MapController::LoadTrigger() {
  const Ref<NetworkClient> client = NetworkClient::Instance();
  if (!client) return;
  // Without a client the present triggers stay. With one they go even if the stage names none.
  DestroyTrigger();
  const auto stage = TableManager::GetStage(client->MapIndex);
  if (!stage || IsNoneText(stage->TriggerFileName)) return;

  const auto place = [this, wanted = Owner(_TriggerLoad)](Ref<SceneObject> triggers) {
    // The load may finish after DestroyTrigger, and so after this controller is gone. The token is
    // tested before any member is touched, and an unwanted object is given back.
    if (!wanted) return VessaAddressableManager::ReleaseInstance(triggers, true);
    triggers->SetPosition(kTriggerPosition);
    triggers->SetRotation(FromEuler(Vec3(0)));
    loadedTriggerObject = triggers;
  };
  VessaAddressableManager::InstantiateAsset(stage->TriggerFileName, nullptr, false, Vec3(0), place);
}

void MapController::DestroyTrigger() {
  _TriggerLoad.Reset();
  if (loadedTriggerObject) VessaAddressableManager::ReleaseInstance(std::exchange(loadedTriggerObject, {}), true);
}

void MapController::SaveMapWallData() {
  if (!wallParent) return;
  for (SceneObject* wall : wallParent->Children()) {
    const Vec3 at = wall->Position();
    // The key is the exact position, so WallAt needs the very same floats: a wall at (3, 0, 4) is
    // not found at (3.001, 0, 4). The first wall at a spot keeps it.
    if (wall->Layer() == LayerNumber(SceneLayer::Wall)) mapWallsDic.try_emplace({at.x, at.y, at.z}, wall);
  }
}

void MapController::RemoveMapForServer() {
  FLM_Extentions::ClearImmediate(Object());
  UnitParent = SceneObject::Create("UnitParent", &Object());
  PlayerParent = SceneObject::Create("PlayerParent", &Object());
  EtcParent = SceneObject::Create("EtcParent", &Object());
}

}  // namespace farland
