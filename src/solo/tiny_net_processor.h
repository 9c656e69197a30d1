#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/rx/subscription.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "protocol/packet_id.h"
#include "rules/entity_enums.h"
#include "solo/balance_setting_data.h"
#include "solo/damage_action_info.h"
#include "solo/find_enemy_info.h"
#include "world/map/arrange_data.h"

namespace farland {
class Format;
class GridGraph;
class GridNode;
class Unit2D;
struct ItemInfo;
}  // namespace farland

namespace farland::solo {

class AIOccupiedManager;
class BattleNodeBuilder;
class PacketBufferBuilder;
class SectorManager;
class tiny_buff_builder;
class tiny_net_entity;
class tiny_skill_builder;
struct FloatResult;

// The server's field logic, run inside the client while the player is in a solo dungeon (the tutorial, a single
// dungeon or the snake tower). It takes the player's move and skill requests before they reach the network, runs
// the dungeon's entities, and answers with the messages the game server would send. It lives on a scene object of
// its own from the field entry of a solo map until the next map load; at most one exists.
//
// Files: tiny_net_processor.cpp (life and tick), _requests.cpp (interception and the inbound hooks), _spawn.cpp
// (arrange data and the registry), _enemy.cpp (enemy finding and the damage queue), _script.cpp (operations of
// scripted sequences and teleports).
// A teleport point, "x:y:z"; nothing unless all three are numbers.
std::optional<Vec3> ParsePoint(std::string_view text);

class tiny_net_processor : public Component {
 public:
  static constexpr float UPDATE_INTERVAL = 0.1f;
  static constexpr int POOL_COUNT = 1024;
  static constexpr float ALLOWED_DISTANCE = 10.0f;
  // The beginner buff of the tutorial.
  static constexpr uint32_t kBeginnerBuff = 9001;

  enum class GizmoType { Always = 0, Selected = 1, None = 2 };
  enum class GizmoLocate { Entity = 0, Pathfinder = 1, AIOccupied = 2 };

  tiny_net_processor();
  ~tiny_net_processor() override;

  // What the simulation asks of the field that starts it; each may be empty.
  struct FieldSide {
    // The teleport that a main quest wants the player at as the map starts, taken once; 0 for none.
    std::function<int32_t()> takeFirstTeleport;
    // Asks the server to take the player to a teleport of another map.
    std::function<void(int32_t teleportIndex)> teleportAway;
    // Ends a buff that the player's own unit holds on the field's side, if it holds it.
    std::function<void(uint32_t buffIndex)> endOwnBuff;
  };

  // The running dungeon, or null.
  static tiny_net_processor* Instance();
  static bool IsOn() { return Instance() != nullptr; }
  // Ends the running dungeon, then starts one if the map is of a solo mode.
  static void CreateDungeon(int32_t mapIndex, FieldSide field = {});
  static void DestroyDungeon();

  void InitDungeon(int32_t mapIndex);
  // One frame of the dungeon, run by the engine each frame: at most one tick, then every entity.
  void FrameStep(float elapsedTime);
  // Adds the frame's time and runs at most one tick.
  void RunBattleServer(float elapsedTime);
  void DestroyBeginnerBuff();

  // Agents share it, so that it outlives the last of them.
  const std::shared_ptr<AIOccupiedManager>& occupiedManager() const { return _occupiedManager; }
  SectorManager* GetSectorManager() const { return _SectorManager.get(); }
  void SetSectorManager(std::unique_ptr<SectorManager> sectorManager);
  bool IsUndead(const tiny_net_entity* entity) const { return entity && balanceData.Undead; }
  bool IsSkillSucceed(const tiny_net_entity* entity) const { return entity && balanceData.isSkillSucceedEverytime; }
  bool IsSkillNoMana(const tiny_net_entity* entity) const { return entity && balanceData.NoMana; }
  bool Initialized() const { return m_initialized; }

  // Requests and hooks: tiny_net_processor_requests.cpp.
  // Offers a request on its way to the server; true when the simulation took it, in which case it has answered
  // already, or answers later with tag 0.
  static bool DoDispatch(const Format& packet);
  void RegisterDispatchers();
  void RegisterDispatcher(PacketID packetID, std::function<void(const Format&)> action);
  void OnPacket_CTS_NEW_MOVE_POS_REQ(const Format& format);
  void OnPacket_CTS_NEW_USE_SKILL_REQ(const Format& format);
  // The game server moved the player: `pos` is packed.
  static void On_STC_SINGLE_MOVE_POS_NTF(int32_t pos);
  static void On_STC_LEVEL_UP_BRC();
  static void OnAddSkill(uint32_t skillIndex);
  static void OnHPMPChanged(int32_t hp, int32_t mp);
  static void RefreshStat();
  void OnUpdateItem(const ItemInfo& itemInfo, bool checkOnlyEquip);

  // Spawning and the registry: tiny_net_processor_spawn.cpp.
  void LoadArrangeData(int32_t stageIndex);
  void CreateMapObjects();
  void CreateGroupObject(uint32_t groupIndex);
  void CreateUnitObject(uint32_t unitIndex);
  void CreateItemObject(int32_t unitIndex, int32_t entityId, Vec3 pos);
  // A dropped item that the server announced.
  static void CreateItem(int32_t unitIndex, int32_t entityId, Vec3 pos);
  // The player took the item: it leaves the dungeon, so that it neither blocks its node nor draws anyone.
  static void RemoveItem(int32_t entityId);
  int CreateEntityID();
  // Null when the id is taken or a unit has no table row.
  tiny_net_entity* CreateEntity(int32_t obj_id, EEntityKind kind, int32_t type, Vec3 spawnPos, bool npc, int32_t hp,
                                int32_t level, int32_t count, Unit2D* _myUnit, int32_t rot);
  Vec3 GetRandomPoints(Vec3 kOriginPos, float range);
  Vec3 GetGroupRandomPoints(int32_t groupIndex);
  bool AddEntity(std::shared_ptr<tiny_net_entity> entity);
  tiny_net_entity* GetEntity(int32_t obj_id) const;
  // The entity stays alive until the end of the frame step, so callers up the stack may still read it.
  void DeleteEntity(int32_t obj_id);
  void RemoveEnitiy(tiny_net_entity* entity);
  void RemoveTargetIfSame(tiny_net_entity* target);
  tiny_net_entity* FindEntityOnPosition(const tiny_net_entity* caller, Vec3 pos) const;
  tiny_net_entity* FindEntityOnPathNodeIndex(const tiny_net_entity* caller, int index) const;
  const std::vector<std::shared_ptr<tiny_net_entity>>& Entities() const { return entity_list; }

  // Enemy finding and the damage queue: tiny_net_processor_enemy.cpp.
  void InitPathUtility();
  void RegisterFindEnemy(tiny_net_entity* caller, int limitDistance, bool includeItem, DelegateFoundEnemy callback);
  void UnregisterFindEnemy(tiny_net_entity* caller);
  // The grid node at a world position, clamped to the graph; null without a sound graph.
  static const GridNode* FindNode(const GridGraph* graph, Vec3 pos);
  static bool ValidEnemy(const tiny_net_entity* requester, const tiny_net_entity* requestee, int limitDistance,
                         bool& existUnwalkable, int& distance);
  void RegisterDamageAction(int32_t attackerId, int32_t targetId, int32_t dmgType, int32_t damageHP, int32_t damageMP,
                            int32_t abilityType, bool isSkillAttack);
  void ProcessDamageAction();
  void ProcessDamageAction(int32_t dmgType, int32_t damageHP, int32_t damageMP, int32_t attackerId, int32_t targetId,
                           int32_t abilityType, bool isSkillAttack);
  int WaitingFindEnemyCount() const { return static_cast<int>(m_queue.size()); }

  // Scripted sequences and teleports: tiny_net_processor_script.cpp. The static forms do nothing without a dungeon.
  static void CreateGroupObjects(uint32_t groupIndex);
  static void CreateUnitObjects(uint32_t unitIndex);
  static void DeleteGroupObjects(uint32_t groupIndex);
  static void DeleteObjects(uint32_t unitIndex);
  static void DieObjects(uint32_t unitIndex);
  static void DieGroupObjects(uint32_t groupIndex);
  static void RandomDieObject();
  static void UnitMoveStop(uint32_t unitIndex);
  static void UnitMoveTo(uint32_t unitIndex, Vec3 movePos);
  static void GroupNpcSkill(uint32_t groupIndex);
  void DeleteEntityByGroupIndex(uint32_t groupIndex);
  void DeleteEntityByIndex(uint32_t unitIndex);
  void DieEntityByIndex(uint32_t unitIndex);
  void DieEntityByGroupIndex(uint32_t groupIndex);
  void RandomEntityKillIndex();
  void MoveStopEntityByIndex(uint32_t unitIndex);
  void MoveToEntityByIndex(uint32_t unitIndex, Vec3 movePos);
  void UseSkillEntityByGroupIndex(uint32_t groupIndex);
  void MoveField(tiny_net_entity* entity, Vec3 pos, bool clearTarget);
  void MoveField(int32_t userSeq, bool clearTarget);

  bool IsBalanceTest = false;
  TBL::ModeType MapMode{};
  BalanceSettingData balanceData;
  GizmoType _gizmoType = GizmoType::Selected;
  GizmoLocate _gizmoLocate = GizmoLocate::Entity;
  std::optional<NPCDataSave> nPCDataSave;
  // The player's own entity; null until the map objects exist, and when the arrange data is missing.
  tiny_net_entity* myEntity = nullptr;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  Routine RunThread();
  Routine FindTarget(tiny_net_entity* caller, FindEnemyInfo* info);
  Routine FindTarget2(tiny_net_entity* caller, FindEnemyInfo* info);
  // What a search has found between its path queries: the nearest enemy by path so far, or one to take at once.
  struct PathSearch {
    std::weak_ptr<tiny_net_entity> best;
    int bestDistance = std::numeric_limits<int>::max();
    tiny_net_entity* take = nullptr;
    bool callerGone = false;
  };
  // Measures the path to a valid enemy `distance` cells away: it is taken when the path is about that short, and kept
  // as the best when it is the shortest so far under the limit. An enemy that leaves meanwhile counts for nothing.
  RoutineOf<PathSearch> WeighByPath(tiny_net_entity* caller, std::shared_ptr<tiny_net_entity> candidate, int distance,
                                    int limitDistance, PathSearch search);
  void MakeFoundList(const tiny_net_entity* caller, const FindEnemyInfo& info,
                     std::vector<tiny_net_entity*>& _foundList) const;
  FindEnemyInfo* MakeInfo(tiny_net_entity* caller, int limitDistance, bool includeItem, DelegateFoundEnemy callback);
  void ReleaseInfo(FindEnemyInfo* info);
  void FirstTeleport();
  // The field's first teleport (FieldSide), 0 without one.
  static int32_t TakeFirstTeleport();
  static void TeleportAway(int32_t teleportIndex);
  // Every unit of one placement, which respawns at the placement's points.
  void SpawnPlacement(const NPCData& data);
  template <class Test, class Action>
  void ForEachMatchFromLast(Test test, Action action);

  // Declared before everything that holds their nodes, so that they go last.
  std::unique_ptr<PacketBufferBuilder> _PacketBufferBuilder;
  std::unique_ptr<BattleNodeBuilder> _BattleNodeBuilder;
  std::unique_ptr<tiny_skill_builder> _SkillBuiler;
  std::unique_ptr<tiny_buff_builder> _BuffBuiler;
  std::shared_ptr<AIOccupiedManager> _occupiedManager;
  std::unique_ptr<SectorManager> _SectorManager;

  std::map<PacketID, std::function<void(const Format&)>> dispatchers;
  bool m_initialized = false;
  std::vector<DamageActionInfo> m_DamageActionList;
  float m_tickTime = 0;
  std::vector<std::shared_ptr<tiny_net_entity>> entity_list;
  std::map<int32_t, tiny_net_entity*> entity_dic;
  // Removed entities, freed at the end of the frame step.
  std::vector<std::shared_ptr<tiny_net_entity>> _removed;
  int32_t m_entityID = 0;
  std::deque<FindEnemyInfo*> m_queue;
  std::deque<FindEnemyInfo*> m_notUsedQueue;
  std::vector<std::unique_ptr<FindEnemyInfo>> _infoStore;
  std::shared_ptr<FloatResult> astar_distance;
  bool m_initializedPath = false;
  Subscription _itemChanges;
};

}  // namespace farland::solo
