/*
 * Fills the solo map and keeps the register of its entities. LoadArrangeData reads the placements
 * of a stage, and CreateMapObjects makes those that spawn by themselves and then the player's
 * entity; further placements and items can follow on request. All of them pass through
 * CreateEntity, which enters the entity in entity_list, its owner, and in entity_dic, which maps
 * ids to bare pointers, so the two have to change together. Removal undoes both entries, detaches
 * the entity from its sector and from the others' aims, and parks it in _removed.
 */
#include <algorithm>
#include <filesystem>
#include <optional>

#include "assets/vessa_bundle_util.h"
#include "data/state/character_info.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "foundation/random_utility.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "solo/ai_occupied.h"
#include "solo/sector.h"
#include "solo/sector_manager.h"
#include "solo/sync.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "support/log.h"
#include "support/numeric.h"
#include "support/strings.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland::solo {
namespace {

Vec3 Flat(Vec3 pos) { return {pos.x, 0, pos.z}; }

}  // namespace

// Reads three numbers parted by colons: "12.5:0:-3" gives (12.5, 0, -3). Two or four parts, or a
// part that is not a number, give no point at all.
std::optional<Vec3> ParsePoint(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 3) return std::nullopt;
  Vec3 point;
  for (int i = 0; i < 3; ++i) {
    const std::optional<float> value = ParseNumber<float>(Trim(parts[static_cast<size_t>(i)]));
    if (!value) return std::nullopt;
    point[i] = *value;
  }
  return point;
}

void tiny_net_processor::LoadArrangeData(int32_t stageIndex) {
  const auto stage = TableManager::GetStage(stageIndex);
  if (!stage) return;
  const std::filesystem::path path = VessaBundleUtil::GetLocalBundleFilePath(stage->ArrangedFileName, ".json");
  std::error_code error;
  // With the error code passed in, a failed query does not throw but returns false, and so counts
  // as a missing file.
  if (!std::filesystem::exists(path, error)) {
    LogError("Cannot found Arrange Data[{}", path.string());
    return;
  }
  // A malformed file is logged by the loader; the dungeon then runs without entities, as for a missing one.
  nPCDataSave = NPCDataSave::Load(path);
  if (nPCDataSave) CreateMapObjects();
}

void tiny_net_processor::CreateMapObjects() {
  for (const NPCData& data : nPCDataSave->npcSpawnDatas) {
    for (int32_t i = 0; i < data.npcCount; ++i) {
      // Placements without groupAutoSpawn wait for CreateGroupObject or CreateUnitObject.
      if (!data.groupAutoSpawn || !TableManager::GetUnit(data.npcIndex)) continue;
      tiny_net_entity* entity = CreateEntity(CreateEntityID(), EEntityKind::Npc, data.npcIndex, data.basePosition(),
                                             true, 0, 1, 1, nullptr, data.DirectionToRotation());
      if (entity) entity->GroupIndex = data.groupIndex;
    }
  }

  // The NPCs exist by now, and CreateEntityID has kept the player's id free for the entity made
  // below. Without a unit the map keeps its NPCs but myEntity is not set.
  const Ref<Unit2D> me = EntityManager::MyUnit();
  if (!me) {
    LogError("[tiny_net_processor] The dungeon has no unit of the player's own");
    return;
  }
  const int32_t level = CharacterInfo::InstanceExists() ? CharacterInfo::Instance()->CharInfo.CharLv.Get() : 1;
  myEntity = CreateEntity(me->EntityId, EEntityKind::Pc, me->EntityType, me->Position(), false, 0, level, 1, me.Get(),
                          TruncateToInt(me->Rotation().y));
  // FirstTeleport uses myEntity unchecked, so a refused creation has to end here.
  if (!myEntity) return;
  if (MapMode == TBL::ModeType_Tutorial) myEntity->AddBuff(kBeginnerBuff, myEntity, -1, true);
  FirstTeleport();
}

// A main quest may want the player at its own teleport point when the map starts.
void tiny_net_processor::FirstTeleport() {
  const int32_t teleportIndex = TakeFirstTeleport();
  if (teleportIndex == 0) return;
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  if (!teleport) return;
  const int32_t mapIndex = NetworkClient::InstanceExists() ? NetworkClient::Instance()->MapIndex : -1;
  // mapIndex is -1 without a client. The second test keeps a StageIndex that casts to -1 from
  // passing as the current map.
  if (static_cast<int32_t>(teleport->StageIndex) == mapIndex && mapIndex >= 0) {
    // Only the first point of the row is used; an empty list is treated like an unreadable point.
    const std::optional<Vec3> point = teleport->Point.empty() ? std::nullopt : ParsePoint(teleport->Point.front());
    if (!point) {
      LogError("[tiny_net_processor] Teleport {} has no usable point", teleportIndex);
      return;
    }
    myEntity->Teleport(*point, true);
  } else if (teleport->ItemIndex == 0) {
    TeleportAway(teleportIndex);
  }
}

void tiny_net_processor::CreateGroupObject(uint32_t groupIndex) {
  if (!nPCDataSave) return;
  for (const NPCData& data : nPCDataSave->npcSpawnDatas) {
    // groupAutoSpawn is not looked at, so a group placed at the start is spawned once more. The
    // sign test keeps a negative index from matching as a huge unsigned number.
    if (data.groupIndex >= 0 && static_cast<uint32_t>(data.groupIndex) == groupIndex) SpawnPlacement(data);
  }
}

void tiny_net_processor::CreateUnitObject(uint32_t unitIndex) {
  if (!nPCDataSave) return;
  for (const NPCData& data : nPCDataSave->npcSpawnDatas) {
    if (data.npcIndex >= 0 && static_cast<uint32_t>(data.npcIndex) == unitIndex) SpawnPlacement(data);
  }
}

void tiny_net_processor::SpawnPlacement(const NPCData& data) {
  for (int32_t i = 0; i < data.npcCount; ++i) {
    // Tested before an id is drawn. CreateEntity would refuse the unit as well, but would use up
    // an id and log an error for each copy.
    if (!TableManager::GetUnit(data.npcIndex)) continue;
    tiny_net_entity* entity = CreateEntity(CreateEntityID(), EEntityKind::Npc, data.npcIndex, data.basePosition(), true,
                                           0, 1, 1, nullptr, data.DirectionToRotation());
    if (!entity) continue;
    entity->RepawnPositions = data.MultiplePos();
    entity->GroupIndex = data.groupIndex;
  }
}

void tiny_net_processor::CreateItemObject(int32_t unitIndex, int32_t entityId, Vec3 pos) {
  // The id comes from the caller. If it is taken or out of range nothing is made, and the
  // broadcast must not announce it.
  if (!CreateEntity(entityId, EEntityKind::Item, unitIndex, pos, false, 0, 1, 1, nullptr, 0)) return;
  Sync::CreateItemEntityBroadcast(entityId, unitIndex, pos, 1, 0);
}

void tiny_net_processor::CreateItem(int32_t unitIndex, int32_t entityId, Vec3 pos) {
  if (tiny_net_processor* processor = Instance()) processor->CreateItemObject(unitIndex, entityId, pos);
}

void tiny_net_processor::RemoveItem(int32_t entityId) {
  tiny_net_processor* processor = Instance();
  if (!processor) return;
  // The test of the kind keeps an id that belongs to an NPC or a player from being deleted as an
  // item.
  if (const tiny_net_entity* item = processor->GetEntity(entityId); item && item->Entitykind == EEntityKind::Item) {
    processor->DeleteEntity(entityId);
  }
}

int tiny_net_processor::CreateEntityID() {
  ++m_entityID;
  const auto entities = EntityManager::Instance();
  // Steps over the player's own id: with 41 as the last id and 42 as the player's, the next is 43.
  // The counter only climbs here, so ids of removed entities do not come back.
  if (entities && m_entityID == entities->MyEntityId) ++m_entityID;
  return m_entityID;
}

// Returns null, with nothing registered, for an unusable id or a unit without a table row.
// Otherwise the map owns the entity and the returned pointer is only borrowed. The hp and count
// arguments have no effect.
tiny_net_entity* tiny_net_processor::CreateEntity(int32_t obj_id, EEntityKind kind, int32_t type, Vec3 spawnPos,
                                                  bool npc, int32_t /*hp*/, int32_t level, int32_t /*count*/,
                                                  Unit2D* _myUnit, int32_t rot) {
  // Ids are 16 bits on the wire; a second entity under one id would answer for the first.
  if (obj_id < 0 || obj_id > 0xFFFF || entity_dic.contains(obj_id)) {
    LogError("[tiny_net_processor] Entity id {} is taken or out of range; unit {} is not made", obj_id, type);
    return nullptr;
  }
  bool ghost = false;
  // Items keep this size and need no unit row; a unit without a resource row gets 0.
  int32_t size = 1;
  Vec3 pos = spawnPos;
  if (kind != EEntityKind::Item) {
    const auto unit = TableManager::GetUnit(type);
    if (!unit) {
      LogError("[tiny_net_processor] Unit {} has no row; it is not made", type);
      return nullptr;
    }
    ghost = FLM_Extentions::IsRelatedTowerUnit(unit->UnitType);
    const auto resource = TableManager::GetResourceAni(unit->ResourceIndex, TBL::ItemType_None);
    size = resource ? resource->Size : 0;
    // The shift comes before StartPosition is set, so the entity starts from the scattered point,
    // not from the one given.
    if (unit->RandomSpawn != 0) pos = FLM_Extentions::MakeTeleportPos(pos, unit->RandomSpawn);
  }

  auto entity = std::make_shared<tiny_net_entity>(static_cast<int32_t>(MapMode), npc);
  entity->StartPosition = Flat(pos);
  AIOccupied& agent = *entity->Pathfinder;
  // Manager, size and ghost flag are set before the teleport, so the first placement is made with
  // them. The node event is hooked up before it for the same reason.
  agent.SetManager(_occupiedManager);
  agent.SetNpc(npc);
  agent.SetSize(size);
  agent.SetGhost(ghost, false);
  entity->SetChangeGridNodeEvent();
  agent.Teleport(entity->StartPosition, true);

  // The range check above ensures that the cast to 16 bits loses nothing. The id must be set
  // before AddEntity, which uses it as the key.
  entity->EntityId = static_cast<uint16_t>(obj_id);
  entity->Entitykind = kind;
  entity->Npc = npc;
  // Integer division: size 3 gives 1, and size 1 gives 0.
  entity->Initialize(type, level, size / 2, npc);
  entity->Rot = rot;
  entity->MyUnit2D = _myUnit;

  // Taken before the move below, which leaves the shared pointer empty.
  tiny_net_entity* made = entity.get();
  AddEntity(std::move(entity));
  made->parent = this;
  // Comes last because SetSector announces the entity to the sector at once, and by then it is
  // registered and has its parent.
  made->SetSector(_SectorManager->GetSector(made->netPosition()));
  return made;
}

Vec3 tiny_net_processor::GetRandomPoints(Vec3 kOriginPos, float range) {
  // Only x and z are scattered: around (10, 0, 20) with range 4, an offset of x 0.5 and z -0.25
  // gives (12, 0, 19).
  const Vec3 offset = Utility::InsideUnitSphere();
  return {kOriginPos.x + offset.x * range, kOriginPos.y, kOriginPos.z + offset.z * range};
}

// The first spawn point with the index wins. Without data or a match the result is a default Vec3,
// which callers cannot tell from a real point there.
Vec3 tiny_net_processor::GetGroupRandomPoints(int32_t groupIndex) {
  if (!nPCDataSave) return {};
  for (const SpawnPointData& point : nPCDataSave->spawnPoints) {
    if (point.index == groupIndex) return GetRandomPoints({point.x, 0, point.z}, point.radius);
  }
  return {};
}

bool tiny_net_processor::AddEntity(std::shared_ptr<tiny_net_entity> entity) {
  const int32_t id = entity->EntityId;
  // The id is entered first, so a duplicate leaves the list untouched and both containers keep
  // agreeing.
  if (!entity_dic.emplace(id, entity.get()).second) return false;
  entity_list.push_back(std::move(entity));
  return true;
}

tiny_net_entity* tiny_net_processor::GetEntity(int32_t obj_id) const {
  if (obj_id < 0) return nullptr;
  const auto found = entity_dic.find(obj_id);
  return found == entity_dic.end() ? nullptr : found->second;
}

void tiny_net_processor::DeleteEntity(int32_t obj_id) {
  tiny_net_entity* entity = GetEntity(obj_id);
  if (!entity) return;
  // Exit runs while the entity is still registered and in its sector; RemoveEnitiy on its own does
  // not call it.
  entity->Exit();
  RemoveEnitiy(entity);
}

// A removed entity lets go of its node and of every entity's aim, so that it blocks and draws nobody.
void tiny_net_processor::RemoveEnitiy(tiny_net_entity* entity) {
  const auto found = std::ranges::find_if(entity_list, [entity](const auto& held) { return held.get() == entity; });
  // An entity that has already been removed is not found, so a second call does nothing.
  if (found == entity_list.end()) return;
  // Moved out before the erase, which would otherwise drop the list's ownership while the steps
  // below still use the entity.
  std::shared_ptr<tiny_net_entity> held = std::move(*found);
  entity_list.erase(found);
  entity_dic.erase(held->EntityId);  // also under id 0, which the map holds like any other
  // From here on the request handlers see that there is no player entity.
  if (myEntity == entity) myEntity = nullptr;
  if (Sector* sector = held->GetSector()) sector->Delete(entity);
  RemoveTargetIfSame(entity);
  for (size_t i = 0; i < entity_list.size(); ++i) entity_list[i]->ClearTargetIfRemoved(entity);
  UnregisterFindEnemy(entity);
  held->Pathfinder->Dispose();
  // Keeps the object alive after removal, so that callers still holding its pointer, such as an
  // action in the middle of a walk, do not touch freed memory.
  _removed.push_back(std::move(held));
}

void tiny_net_processor::RemoveTargetIfSame(tiny_net_entity* target) {
  if (!target) return;
  for (size_t i = 0; i < entity_list.size(); ++i) {
    // The copy and the size read anew on each pass keep the loop valid if the call changes the
    // list.
    const std::shared_ptr<tiny_net_entity> entity = entity_list[i];
    entity->ClearTargetIfSame(target);
  }
}

// Returns the earliest created living entity less than one node away, not the nearest. The caller
// is not left out and can be the result.
tiny_net_entity* tiny_net_processor::FindEntityOnPosition(const tiny_net_entity* /*caller*/, Vec3 pos) const {
  for (const auto& entity : entity_list) {
    if (!entity->IsDeath() && FLM_Extentions::NodeDistance(entity->netPosition(), pos) < 1) return entity.get();
  }
  return nullptr;
}

tiny_net_entity* tiny_net_processor::FindEntityOnPathNodeIndex(const tiny_net_entity* /*caller*/, int index) const {
  for (const auto& entity : entity_list) {
    if (!entity->IsDeath() && entity->GetNodeIndexForPath() == index) return entity.get();
  }
  return nullptr;
}

}  // namespace farland::solo
