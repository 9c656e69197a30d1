/*
 * Creates the field's units, pets and dropped items from records, files them by id, and updates
 * those that are awake. A record passes CanCreate, then Spawn places the object and AddEntity
 * registers it, and last comes its own Init; NPC records may first wait in a queue that a routine
 * empties one by one. Removal tells others of a unit while its id still finds it, then drops it
 * from the lists, then releases it. The update walk relies on `_Awake` being sorted by order
 * number and on `_AwakeChanges` being raised whenever that list changes.
 */
#include "world/entities/entity_manager.h"

#include <algorithm>
#include <limits>
#include <span>

#include "data/state/character_info.h"
#include "data/state/option_manager.h"
#include "data/state/quest_progress.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "foundation/facts.h"
#include "foundation/master_pool.h"
#include "foundation/vector_xz.h"
#include "net/client/network_chat.h"
#include "rules/classifications.h"
#include "support/log.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_facts.h"
#include "world/entities/item_entity.h"
#include "world/entities/pet_2d.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/path_guider_controller.h"
#include "world/targeting/field_targets.h"
#include "world/title_bar/plate_spacing.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {
namespace {

constexpr float kEntityScale = 1.15f;
constexpr float kItemYaw = 45;
constexpr double kSpawnInterval = 0.01;
constexpr float kLabelGapPixels = 2;

// Loot that lands in a heap would print its names over each other, and a boss's heap, which falls round the player
// who felled it, over the names on the units' heads. From the lowest on the screen up, each name is lifted, by whole
// pixels, just clear of every lower loot name and every drawn name plate that it meets; the items themselves stay where
// they lie.
void SpreadLabels(const SceneObject& labels, std::span<const Rect> plates) {
  std::vector<std::pair<Rect, RectTransform*>> shown;
  for (SceneObject* label : labels.Children()) {
    if (!label->ActiveSelf()) continue;
    RectTransform& element = RectTransform::Of(*label);
    shown.emplace_back(element.ScreenRect(), &element);
  }
  // Lowest first, and from the left among equals, so that each name only has to clear those
  // already placed.
  std::ranges::sort(shown, {}, [](const auto& entry) { return std::pair(entry.first.y, entry.first.x); });
  // The plates go in first and stay fixed; only loot names are lifted.
  std::vector<Rect> placed(plates.begin(), plates.end());
  placed.reserve(placed.size() + shown.size());
  for (auto& [rect, element] : shown) {
    const float start = rect.y;
    // Each lift clears one rect below for good, so this ends within as many rounds as there are rects.
    for (bool lifted = true; lifted;) {
      lifted = false;
      for (const Rect& lower : placed) {
        if (!rect.Overlaps(lower)) continue;
        // Rounded up from the starting height, to keep the lift in whole pixels: from 100, a lower
        // rect whose top is at 107.5 asks for 109.5, a lift of 9.5, so the name goes to 110.
        rect.y = start + std::ceil(lower.y + lower.height + kLabelGapPixels - start);
        lifted = true;
      }
    }
    if (rect.y != start) element->MoveTo(element->ScreenPosition() + Vec2(0, rect.y - start));
    // Stored at its lifted place, which the names after it must clear.
    placed.push_back(rect);
  }
}

// Without an option manager the names are shown.
bool ShowsDropItemNames() {
  const auto options = OptionManager::Instance();
  return !options || options->outputOption.dropItemName;
}

}  // namespace

FARLAND_COMPONENT(EntityManager);

void EntityManager::Configure(LayoutReader& layout) {
  templateUnitClient = Template::Require(layout.Require("templateUnitClient"));
  templatePetClient = Template::Require(layout.Require("templatePetClient"));
  templateDropItem = Template::Require(layout.Require("templateDropItem"));
  // A crowd that comes at once needs a unit for each of its players in that frame.
  MasterPool::CloneByCopy(templateUnitClient);
  layout.Read("lootLabels", _LootLabels);
}

void EntityManager::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  // Init sets the id back to -1, so after the world is cleared this is false until a new id is
  // set.
  NetworkChat::OfferArrival(this, [this] { return MyEntityId > 0; });
}

void EntityManager::OnStart() {
  if (const auto quests = QuestProgress::Kept()) {
    quests->Records().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>&) { AddQuest(); });
  }
  if (const auto character = CharacterInfo::Instance()) {
    character->CharInfo.CharLv.Subscribe(this, [this](int32_t) { UpdatePlayerInfo(); });
    character->CharInfo.CharTend.Subscribe(this, [this](int32_t) { UpdatePlayerInfo(); });
  }
  StartRoutine(SpawnQueued());
  StartRoutine(SpreadLootLabels());
}

// A player is created within this call, whatever the flag says; only NPC records can wait in the
// queue.
void EntityManager::RegisterCreateEntity(const FieldUserInfo& info, bool /*delayCreate*/) {
  CreateEntity(GenerateUserInfo::Create(info), 0);
}

void EntityManager::RegisterCreateEntity(const FieldNpcInfo& info, bool delayCreate) {
  GenerateNPCInfo record = GenerateNPCInfo::Create(info);
  if (!delayCreate) {
    CreateEntity(record);
  } else if (CanCreate(record.EntityId, record.UnitIndex)) {
    // Holds the newest position of a waiting NPC. SaveTickPos overwrites it and SpawnQueued takes
    // it over, so the NPC appears where it has got to and not where it was when the record came.
    _positionInfo[record.EntityId] = record.Pos;
    _generateNPCQueue.push_back(std::move(record));
  }
}

void EntityManager::SaveTickPos(int32_t id, int32_t packedPosition) {
  // An id that is not waiting is ignored here.
  if (const auto waiting = _positionInfo.find(id); waiting != _positionInfo.end()) waiting->second = packedPosition;
}

void EntityManager::ClearGenerator() {
  _generateNPCQueue.clear();
  _positionInfo.clear();
}

Routine EntityManager::SpawnQueued() {
  while (true) {
    co_await Until([this] { return !_generateNPCQueue.empty(); });
    GenerateNPCInfo record = std::move(_generateNPCQueue.front());
    // Taken off the queue before it is created, so that a record that fails is not tried again.
    _generateNPCQueue.pop_front();
    if (const auto latest = _positionInfo.extract(record.EntityId)) record.Pos = latest.mapped();
    // One bad record must not end the routine, and with it all later spawns.
    Guarded("EntityManager::CreateEntity", [&] { CreateEntity(record); });
    // One record a round with a pause after it, so that a long queue is spread over time instead
    // of being built at once.
    co_await Seconds(kSpawnInterval);
  }
}

// After every item has placed its name for the frame.
Routine EntityManager::SpreadLootLabels() {
  while (true) {
    co_await EndOfFrame();
    if (_LootLabels) SpreadLabels(*_LootLabels, PlateSpacing::DrawnPlates());
  }
}

Ref<Entity> EntityManager::CreateEntity(const GenerateUserInfo& info, int32_t mp) {
  if (!CanCreate(info.EntityId, info.UnitIndex)) return nullptr;
  const std::string name = info.NickName.empty() ? std::to_string(info.UnitIndex) : info.NickName;
  // The index tells the kinds apart: below kFirstItemIndex it is a unit, and from there on a pet
  // in this kind of record, but a dropped item in an NPC's.
  const Ref<Entity> entity = Spawn(info.UnitIndex < kFirstItemIndex ? templateUnitClient : templatePetClient, name,
                                   info.EntityId, info.UnitIndex, false, info.Pos);
  if (const auto unit = entity.As<Unit2D>()) {
    unit->Init(info, mp);
    // Announced after Init, so that those who hear of the unit can read its values.
    AnnounceUnit(*unit);
    CheckNodeArea(unit);
  } else if (const auto pet = entity.As<Pet2D>()) {
    pet->Init();
  }
  return entity;
}

Ref<Entity> EntityManager::CreateEntity(const GenerateNPCInfo& info) {
  if (!CanCreate(info.EntityId, info.UnitIndex)) return nullptr;
  const Ref<Entity> entity = Spawn(info.UnitIndex < kFirstItemIndex ? templateUnitClient : templateDropItem,
                                   std::to_string(info.EntityId), info.EntityId, info.UnitIndex, true, info.Pos);
  if (const auto unit = entity.As<Unit2D>()) {
    unit->Init(info);
    AnnounceUnit(*unit);
  } else if (const auto item = entity.As<ItemEntity>()) {
    item->Init(_LootLabels.Get());
    // For a dropped item the record's HP fields carry other things: Hp its owner's id, and Maxhp
    // how many there are.
    item->SetOwnerID(info.Hp);
    item->ItemCount = info.Maxhp;
    item->OnTitle(ShowsDropItemNames());
  }
  return entity;
}

Ref<Entity> EntityManager::Spawn(const TemplatePtr& source, std::string name, int32_t id, int32_t unitIndex, bool npc,
                                 int32_t pos) {
  const Ref<Entity> entity = MasterPool::Spawn<Entity>(source, &UnitContainer());
  if (!entity) return nullptr;
  const Vec3 position = VectorXZ::ToVector3(pos);
  SceneObject& object = entity->Object();
  object.SetName(fmt::format("{}_{}", name, id));
  object.SetPosition(position);
  object.SetRotation(FromEuler({0, unitIndex < kFirstItemIndex ? RandomRotation() : kItemYaw, 0}));
  object.SetLocalScale(Vec3(kEntityScale));
  // The id must be set before AddEntity, which files the entity under it.
  entity->EntityId = id;
  entity->Npc = npc;
  entity->EntityType = unitIndex;
  entity->SetStartPos(position);
  AddEntity(*entity);
  return entity;
}

// Outside a battle scene the entities become children of the manager's own object.
SceneObject& EntityManager::UnitContainer() const {
  const auto scene = BattleSceneController::Instance();
  return scene ? scene->UnitsParent() : Object();
}

// A multiple of 45.5 degrees to either side: a draw of 3 gives 136.5 or -136.5.
float EntityManager::RandomRotation() {
  const float degrees = static_cast<float>(Random().Range(0, 5)) * 45.5f;
  return Random().Range(0, 2) == 0 ? -degrees : degrees;
}

void EntityManager::AnnounceUnit(Unit2D& unit) { Publish(UnitAppeared{unit}); }

// The pet is not passed to AddEntity: it keeps id 0 and order 0, so the manager's walk does not
// update it and no id finds it. It is reached through its owner's MyPet.
void EntityManager::CreatePet(int32_t petIndex, std::string_view name, Unit2D& owner) {
  const Ref<Pet2D> pet =
      MasterPool::Spawn<Pet2D>(templatePetClient, &UnitContainer(), Vec3(0), FromEuler({0, RandomRotation(), 0}));
  if (!pet) return;
  const std::string& ownerName = owner.Object().Name();
  pet->Object().SetName(name.empty() ? ownerName : fmt::format("{}_{}", name, ownerName));
  pet->EntityType = petIndex;
  pet->Npc = true;
  pet->parent = owner;
  owner.MyPet = pet;
  // The owner may be resting, and its update would then not run with the new pet.
  Wake(owner);
  // Placed first, since its effects appear where it stands.
  pet->Object().SetPosition(pet->PointNearOwner());
  pet->Init();
}

void EntityManager::AddEntity(Entity& entity) {
  // An entity without a positive id is still listed and updated, but cannot be looked up.
  if (entity.EntityId > 0) {
    if (!m_EntityDic.try_emplace(entity.EntityId, entity).second) return;
    if (Unit2D* unit = entity.AsUnit(); unit && entity.EntityId < kIndexedIds) {
      // Units with low ids also get a slot in a vector indexed by id: id 7 grows a vector of 3 to
      // 8 slots, with the new ones between left null.
      if (entity.EntityId >= std::ssize(_UnitsById)) _UnitsById.resize(entity.EntityId + 1);
      _UnitsById[entity.EntityId] = unit;
    }
  }
  // Numbers must keep rising for `_Awake` to stay sorted, and 0 means unregistered, so the count
  // may not wrap round.
  if (_LastOrder == std::numeric_limits<uint32_t>::max()) Renumber();
  m_EntityList.emplace_back(entity);
  entity._UpdateOrder = ++_LastOrder;
  entity._Resting = false;
  // The newest order is the highest, so adding at the end keeps the list sorted.
  _Awake.push_back({entity._UpdateOrder, entity});
  ++_AwakeChanges;
}

void EntityManager::DeleteEntity(int32_t id) {
  // The NPC may still be waiting in the queue; left there, it would appear after it had been
  // deleted.
  if (_positionInfo.erase(id)) {
    std::erase_if(_generateNPCQueue, [id](const GenerateNPCInfo& record) { return record.EntityId == id; });
  }
  const Ref<Entity> entity = GetEntity(id);
  if (!entity) return;
  if (const auto targets = FieldTargets::Held(); targets && targets->SelectTarget.Get() == id)
    targets->SelectTarget.Set(0);
  RemoveEnitiy(entity);
}

void EntityManager::RemoveEnitiy(Ref<Entity> entity) {
  if (!entity) return;
  // Comes first, while the id still finds the unit and its fields are still set.
  if (Unit2D* unit = entity->AsUnit()) ForgetUnit(*unit);
  std::erase(m_EntityList, entity);
  // A resting entity is not in this list, and then nothing is erased.
  if (const auto awake = FindAwake(entity->_UpdateOrder); awake != _Awake.end()) {
    _Awake.erase(awake);
    ++_AwakeChanges;
  }
  // Must come before Release, which sets the id to 0. The search in `_Awake` above needs its order
  // number in the same way.
  ForgetId(entity->EntityId);
  entity->Release();
}

void EntityManager::ForgetUnit(Unit2D& unit) {
  // The effect has no owner: the unit is about to go back to the pool, and would take it along.
  if (unit.IsMyEntity()) EffectManager::CreateEffectAsync("effect_teleport", unit.Position(), nullptr, unit.UnitHeight);
  if (const auto orders = FieldTargets::Orders()) orders->UseTeleport(unit);
  if (unit.TitleUI()) unit.TitleUI()->OnUnitTitle(false, false);
  Publish(UnitLeft{unit.EntityId});
  UnitRelations::UnitGone(unit);
}

void EntityManager::AllDeleteEntity(bool includeMyEntity) {
  // A copy, newest first, because each removal erases from the real list. Each Ref is tested again
  // in the loop, since removing one entity may end another.
  const std::vector<Ref<Entity>> entities(m_EntityList.rbegin(), m_EntityList.rend());
  for (const Ref<Entity>& entity : entities) {
    if (entity && (includeMyEntity || entity->EntityId != MyEntityId)) RemoveEnitiy(entity);
  }
}

void EntityManager::ForgetId(int32_t id) {
  m_EntityDic.erase(id);
  // The slot is emptied but the vector keeps its length, so the other ids stay in place.
  if (id >= 0 && id < std::ssize(_UnitsById)) _UnitsById[id] = nullptr;
}

// Clears the whole world. Units are announced as leaving first, while the id tables are still
// whole; then the tables are emptied, and only then are the entities released, without the
// teleport effect and the other steps of a single removal.
void EntityManager::Init() {
  for (const Ref<Entity>& entity : m_EntityList) {
    if (entity && entity->AsUnit()) Publish(UnitLeft{entity->EntityId});
  }
  m_EntityDic.clear();
  _UnitsById.clear();
  _Awake.clear();
  ++_AwakeChanges;
  // The member is already empty while the entities are released, so code that runs during a
  // release does not meet a half-cleared list.
  for (const Ref<Entity>& entity : std::exchange(m_EntityList, {})) {
    if (entity) entity->Release();
  }
  _LastOrder = 0;
  ClearGenerator();
  MyEntityId = -1;
  MyZoneType.Set(-1);
}

void EntityManager::UpdateEntities() {
  // An entity registered during the walk gets a higher order than this, and so waits for the next
  // walk.
  const uint32_t last = _LastOrder;
  uint32_t passed = 0;
  uint32_t changes = _AwakeChanges;
  size_t next = 0;
  while (true) {
    // Entities may have come, gone, rested or woken in the last update.
    if (std::exchange(changes, _AwakeChanges) != _AwakeChanges) {
      // The index may be stale, so the place is found again from the last order passed. With 3, 5
      // and 8 awake, if 5 rests in its own update, the list becomes 3 and 8 and the old index 2
      // would miss 8; the search for an order above 5 gives index 1.
      next = std::ranges::upper_bound(_Awake, passed, {}, &Awake::order) - _Awake.begin();
    }
    if (next == _Awake.size() || _Awake[next].order > last) return;
    // Copied, since the update may shift or clear the list that holds it.
    const Ref<Entity> entity = _Awake[next].entity;
    passed = _Awake[next].order;
    if (!entity) {
      // Released behind the manager's back.
      _Awake.erase(_Awake.begin() + static_cast<ptrdiff_t>(next));
      ++_AwakeChanges;
      continue;
    }
    ++next;
    // Guarded, so that one failing update does not stop those after it.
    Guarded("EntityUpdate", [&] { entity->EntityUpdate(); });
  }
}

std::vector<EntityManager::Awake>::iterator EntityManager::FindAwake(uint32_t order) {
  const auto found = std::ranges::lower_bound(_Awake, order, {}, &Awake::order);
  // Order 0 belongs to unregistered entities and is not searched for.
  return order != 0 && found != _Awake.end() && found->order == order ? found : _Awake.end();
}

void EntityManager::Rest(Entity& entity) {
  // Does nothing for an unregistered entity or one that already rests. Setting the flag in the
  // same step makes a repeated call harmless.
  if (!entity._UpdateOrder || std::exchange(entity._Resting, true)) return;
  if (const auto awake = FindAwake(entity._UpdateOrder); awake != _Awake.end()) {
    _Awake.erase(awake);
    ++_AwakeChanges;
  }
}

void EntityManager::Wake(Entity& entity) {
  if (!entity._UpdateOrder || !std::exchange(entity._Resting, false)) return;
  // Put back by its old order and not at the end, which keeps the list sorted and the entity's
  // turn the same.
  const auto place = std::ranges::lower_bound(_Awake, entity._UpdateOrder, {}, &Awake::order);
  _Awake.insert(place, {entity._UpdateOrder, entity});
  ++_AwakeChanges;
}

// Numbers the living entities again from 1. The list is in order of registration, so they keep
// their turns and `_Awake` is rebuilt sorted. Resting ones get a number too, which Wake needs to
// put them back.
void EntityManager::Renumber() {
  std::erase_if(m_EntityList, [](const Ref<Entity>& entity) { return !entity; });
  _Awake.clear();
  ++_AwakeChanges;
  _LastOrder = 0;
  for (const Ref<Entity>& entity : m_EntityList) {
    entity->_UpdateOrder = ++_LastOrder;
    if (!entity->_Resting) _Awake.push_back({entity->_UpdateOrder, entity});
  }
}

void EntityManager::OnDestroy() {
  // So that they do not wake into a later manager.
  for (const Ref<Entity>& entity : m_EntityList) {
    if (entity) entity->_UpdateOrder = 0;
  }
}

void EntityManager::CheckNodeArea(Ref<Unit2D> unit) {
  if (!unit || unit->EntityId != MyEntityId) return;
  const GridNode* node = Navigation::Nearest(unit->Position());
  // With no node near, the last zone type stands.
  if (!node) return;
  // The guide is told only when the player's own unit reaches another node, not on each check
  // within the same one.
  if (std::exchange(lastNodeIndex, node->Index()) != node->Index()) {
    if (const auto guide = PathGuiderController::Instance()) guide->UpdateLastNodeChangeTime();
  }
  MyZoneType.Set(node->FarlandAreaType);
}

void EntityManager::HideAllEntity() {
  for (const Ref<Unit2D>& unit : Units()) {
    if (unit->TitleUI()) unit->TitleUI()->OnUnitTitle(false, true);
    unit->ShowSprite(false);
  }
}

// Applies the present option to the items already lying in the field; new ones read it when they
// are created.
void EntityManager::CheckItemTitle() {
  for (const Ref<Entity>& entity : m_EntityList) {
    if (const auto item = entity.As<ItemEntity>()) item->OnTitle(ShowsDropItemNames());
  }
}

void EntityManager::ResetServerTargetAll() {
  const Ref<Unit2D> myUnit = GetMyUnit();
  if (!myUnit) return;
  for (const Ref<Unit2D>& unit : Units()) {
    // Only units whose server target is the player's own unit are cleared; fights among others go
    // on.
    if (unit->ServerTargetUnit == myUnit) unit->ClearBattleData();
  }
}

bool EntityManager::IsTimeBoss(int32_t unitIndex) {
  const auto row = TableManager::GetUnit(unitIndex);
  // An index without a table row counts as no time boss; the two tests below treat it the same
  // way.
  return row && FLM_Extentions::IsTimeBoss(row->UnitType);
}

bool EntityManager::IsTownNpc(int32_t unitIndex) {
  const auto row = TableManager::GetUnit(unitIndex);
  return row && FLM_Extentions::IsTownNPC(row->SpeciesType);
}

bool EntityManager::IsTowerNpc(int32_t unitIndex) {
  const auto row = TableManager::GetUnit(unitIndex);
  return row && row->SpeciesType == TBL::SpeciesType_TowerNpc;
}

}  // namespace farland
