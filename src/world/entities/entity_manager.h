#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "foundation/singleton.h"
#include "support/shared_record.h"
#include "world/entities/entity.h"
#include "world/entities/spawn_records.h"
#include "world/units/looks_ahead.h"

namespace farland {

class Template;
class Unit2D;
struct QuestInfo;

// Owns everything that stands in the field: makes it from the server's spawn records, finds it, and takes it away.
// Attributes: the layouts `templateUnitClient`, `templatePetClient` and `templateDropItem`, and `lootLabels`, the
// canvas that takes the names of dropped items.
class EntityManager : public SingletonClassWithoutDontDestroy<EntityManager> {
 public:
  // For callers that may run outside the world scene: empty there.
  static Ref<Unit2D> MyUnit();
  static Ref<Unit2D> FindUnit(int32_t id);

  // Spawning. A record without a unit index, or with an id that is in the field already, is ignored.

  // Players always appear at once.
  void RegisterCreateEntity(const FarlandProtocol::FieldUserInfo& info, bool delayCreate = false);
  // Delayed spawns appear one a frame, so that entering a crowded map does not stall.
  void RegisterCreateEntity(const FarlandProtocol::FieldNpcInfo& info, bool delayCreate);
  // Moves a spawn that is still waiting.
  void SaveTickPos(int32_t id, int32_t packedPosition);
  void ClearGenerator();
  Ref<Entity> CreateEntity(const GenerateUserInfo& info, int32_t mp);
  Ref<Entity> CreateEntity(const GenerateNPCInfo& info);
  // A pet is not registered: its owner ticks and releases it.
  void CreatePet(int32_t petIndex, std::string_view name, Unit2D& owner);
  void AddEntity(Entity& entity);
  // Reads the figures of every kind that the stage can show, so that the units that come later only look theirs up; for
  // the field's loading screen. Those of the last stage that this one does not show go then.
  void ReadLooksAhead(Checked<const TBL::FLM_Stage::Stage> stage) { _LooksAhead.Read(LooksAhead::KeysOf(stage)); }
  // The figure's controller read ahead for the look, shared with the others that play it; none if it was not read.
  std::shared_ptr<const AnimatorController> FindLookAhead(const TBL::FLM_Resource::Ani& look) {
    return _LooksAhead.Find(look);
  }

  // Removal. Refs to a removed entity test false at once.

  // Also drops a spawn that is still waiting.
  void DeleteEntity(int32_t id);
  void RemoveEnitiy(Ref<Entity> entity);
  // Spawns that are waiting stay.
  void AllDeleteEntity(bool includeMyEntity);
  // Forgets the field without any show, for a move to another server.
  void Init();

  // The field.

  // In the order of creation. Copy it to walk it while entities may come or go.
  const std::vector<Ref<Entity>>& EntityList() const { return m_EntityList; }
  // The frame's EntityUpdate for all that are awake, in the order of the list. Entities may come and go meanwhile:
  // those that come wait for the next frame. One's failure does not stop the rest.
  void UpdateEntities();
  // Notes the node and the zone under the player's own unit; does nothing for another.
  void CheckNodeArea(Ref<Unit2D> unit);
  void HideAllEntity();
  // Shows or hides the names of dropped items, as the options say.
  void CheckItemTitle();
  // Makes every unit that targets the player forget it.
  void ResetServerTargetAll();
  void SortTargetsByDistance();

  // Lookups; empty when there is no such entity.

  bool IsExistEntity(int32_t id) const { return m_EntityDic.contains(id); }
  Ref<Entity> GetEntity(int32_t obj_id) const;
  Ref<Unit2D> GetUnit(int32_t id) const;
  Ref<Entity> GetMyEntity() const { return GetEntity(MyEntityId); }
  Ref<Unit2D> GetMyUnit() const;
  // Players only.
  Ref<Unit2D> GetEntityByName(std::string_view name) const;
  Ref<Unit2D> GetEntityByUnitIndex(int32_t index) const;
  Ref<Unit2D> GetEntityByUnitType(TBL::UnitType unitType) const;
  // A living unit that the server has put on that cell.
  Ref<Unit2D> FindUnitOnPosition(Vec3 pos) const;
  // A snapshot of the units among the entities.
  std::vector<Ref<Unit2D>> Units() const;

  // Searches among the living. `checkMonster` chooses between units that can be attacked and those that cannot.

  // These two give the first that is nearer than `maxDistance`.
  Ref<Unit2D> FindQuestConversation(const Unit2D& myUnit, bool checkMonster, float maxDistance) const;
  Ref<Unit2D> FindQuestAssociate(const Unit2D& myUnit, bool checkMonster, float maxDistance) const;
  // These give the nearest; a `maxDistance` of 0 is no limit. `mannerMode` leaves others' prey alone.
  Ref<Unit2D> FindAttackMonsterMinDistance(const Unit2D& myUnit, bool checkMonster, bool mannerMode,
                                           float maxDistance) const;
  Ref<Unit2D> FindFirstAttackMinDistance(const Unit2D& myUnit, bool checkMonster, bool mannerMode,
                                         float maxDistance) const;
  Ref<Unit2D> FindQuestAssociateMinDistance(const Unit2D& myUnit, bool checkMonster, bool mannerMode,
                                            float maxDistance) const;
  Ref<Unit2D> FindEnemyGuildMinDistance(const Unit2D& myUnit, float maxDistance) const;
  // The nearest dropped item that the player may take and that passes CheckItemOption.
  Ref<Entity> FindItem(const Unit2D& myUnit, float maxDistance) const;
  // Whether the player's options let this item be picked up automatically.
  static bool CheckItemOption(int32_t itemIndex);

  // These refresh the units' quest marks.
  void AddQuest();
  void UpdatePlayerInfo();
  void OnUpdateQuest(const Shared<QuestInfo>& quest);
  void DeleteQuest(const Shared<QuestInfo>& quest);

  static bool IsTimeBoss(int32_t unitIndex);
  static bool IsTownNpc(int32_t unitIndex);
  static bool IsTowerNpc(int32_t unitIndex);

  void Configure(LayoutReader& layout) override;

  int32_t MyEntityId = -1;
  Observable<int32_t> MyZoneType;  // The ZoneType under the player's own unit; -1 after Init.

 private:
  using TemplatePtr = std::shared_ptr<const Template>;
  using UnitTest = std::function<bool(Unit2D&)>;
  // An entity that is awake, under its place in the list.
  struct Awake {
    uint32_t order;
    Ref<Entity> entity;
  };

  friend class Entity;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Smaller ids, the usual ones, index the units directly.
  static constexpr int32_t kIndexedIds = 1 << 14;

  void ForgetId(int32_t id);
  void Rest(Entity& entity);
  void Wake(Entity& entity);
  std::vector<Awake>::iterator FindAwake(uint32_t order);
  // Numbers the entities again in the order of the list.
  void Renumber();

  Routine SpawnQueued();
  Routine SpreadLootLabels();
  bool CanCreate(int32_t id, int32_t unitIndex) const { return unitIndex > 0 && !IsExistEntity(id); }
  Ref<Entity> Spawn(const TemplatePtr& source, std::string name, int32_t id, int32_t unitIndex, bool npc, int32_t pos);
  SceneObject& UnitContainer() const;
  void AnnounceUnit(Unit2D& unit);
  void ForgetUnit(Unit2D& unit);
  static float RandomRotation();

  Ref<Unit2D> FindFirst(const UnitTest& test) const;
  Ref<Unit2D> FindWithin(const Unit2D& myUnit, float maxDistance, const UnitTest& test) const;
  Ref<Unit2D> FindNearest(const Unit2D& myUnit, float maxDistance, const UnitTest& test) const;
  void RefreshIdleUnitMarks(const std::function<void(Unit2D&)>& forClicked);

  Ref<SceneObject> _LootLabels;
  LooksAhead _LooksAhead;
  TemplatePtr templateUnitClient;
  TemplatePtr templatePetClient;
  TemplatePtr templateDropItem;
  std::deque<GenerateNPCInfo> _generateNPCQueue;
  std::unordered_map<int32_t, int32_t> _positionInfo;  // The latest position of each waiting spawn.
  std::vector<Ref<Entity>> m_EntityList;
  // The awake among m_EntityList, in its order, so that the frame's walk reads no entity that has nothing to do.
  std::vector<Awake> _Awake;
  uint32_t _LastOrder = 0;
  uint32_t _AwakeChanges = 0;  // Counts the changes of _Awake, so that a walk knows when to find its place again.
  std::unordered_map<int32_t, Ref<Entity>> m_EntityDic;
  std::vector<Ref<Unit2D>> _UnitsById;  // The units of m_EntityDic under ids below kIndexedIds.
  int32_t lastNodeIndex = 0;
};

}  // namespace farland
