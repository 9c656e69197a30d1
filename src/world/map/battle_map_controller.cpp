/*
 * Loads the map of the client's current stage into the open scene when the component is created.
 * OnCreate finds the stage row and starts LoadMap, which announces the loading, adds the map
 * scene, activates its controller and applies the zone file. Without a stage row the player is
 * sent back to the login.
 */
#include "world/map/battle_map_controller.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "foundation/random_utility.h"
#include "net/client/network_client.h"
#include "net/client/session_screens.h"
#include "world/map/map_controller.h"
#include "world/map/map_facts.h"
#include "world/map/zone_data.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// A connected client is marked and disconnected first, and the login follows from the callback
// whatever its result.
void LeaveWorld(NetworkClient* client) {
  SoundManager::Clear();
  if (!client || !client->IsConnected()) return ReturnToLogin(false);
  client->ForcedDisconnect = true;
  client->Disconnect([](bool) { ReturnToLogin(false); });
}

}  // namespace

FARLAND_KEPT_COMPONENT(BattleMapController,
                       "for a map scene that loads its map by itself; the world scene loads the game's maps");

Vec2 BattleMapController::GetRandomPoints(Vec3 kOriginPos, float range) {
  // The point is drawn in a sphere and its height dropped: around (10, 5, 20) with range 3, x lies
  // in 7 to 13 and z in 17 to 23.
  const Vec3 point = kOriginPos + Utility::InsideUnitSphere() * range;
  return {point.x, point.z};
}

void BattleMapController::OnCreate() {
  TableManager::LoadTable();
  NetworkClient* client = NetworkClient::Instance().Get();
  const auto stage = TableManager::GetStage(client ? client->MapIndex : -1);
  if (!stage) return LeaveWorld(client);
  StartRoutine(LoadMap(stage->MapFileName, stage->ZoneSettingFileName));
}

Routine BattleMapController::LoadMap(std::string mapName, std::string zoneFile) {
  Publish(WorldMapLoading{.loading = true});
  co_await VessaAddressableManager::LoadSceneAdditive(mapName);
  _NowMapData = MapController::Activate(mapName);
  // By then the map has started, which loads its graph once more.
  co_await EndOfFrame();
  ApplyZoneFile(zoneFile, mapName);
  Publish(WorldMapLoading{.loading = false});
}

}  // namespace farland
