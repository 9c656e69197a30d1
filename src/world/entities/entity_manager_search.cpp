#include <algorithm>
#include <limits>

#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/entities/item_entity.h"
#include "world/map/battle_scene_controller.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

float SquaredDistance(const Entity& a, const Entity& b) {
  const Vec3 offset = a.position() - b.position();
  return glm::dot(offset, offset);
}

// The earliest of the nearest.
template <class Test>
Ref<Entity> Nearest(const std::vector<Ref<Entity>>& entities, const Entity& from, float maxDistance, Test test) {
  Ref<Entity> nearest;
  float least = std::numeric_limits<float>::infinity();
  for (const Ref<Entity>& entity : entities) {
    if (!entity) continue;
    const float squared = SquaredDistance(*entity, from);
    if (squared >= least || (maxDistance > 0 && squared > maxDistance * maxDistance) || !test(*entity)) continue;
    nearest = entity;
    least = squared;
  }
  return nearest;
}

bool IsCandidate(const Unit2D& unit, const Unit2D& myUnit) {
  return &unit != &myUnit && !unit.IsDeath() && !unit.IsDieReserved;
}

bool IsOfKind(const Unit2D& unit, bool checkMonster) {
  return unit.UnitType == TBL::UnitType_Object || FLM_Extentions::IsTargetNPC(unit.UnitType) == checkMonster;
}

// A tower battle knows no manners.
bool IsClaimedByAnother(const Unit2D& unit, const Unit2D& myUnit, bool mannerMode) {
  const auto scene = BattleSceneController::Instance();
  return mannerMode && scene && !scene->IsTowerMode.Get() && unit.AggroID >= 1 && unit.AggroID != myUnit.EntityId;
}

bool IsStillClaimedByAnother(const Unit2D& unit, const Unit2D& myUnit, bool mannerMode) {
  return IsClaimedByAnother(unit, myUnit, mannerMode) && unit.AggroTime > Clock::Now();
}

float WeightThreshold(const ItemOption& option) {
  if (option.weightLimit == 0) return static_cast<float>(TableManager::Vars()->DeBuff_Weight_Lv1_Per) / 100;
  if (option.weightLimit == 1) return static_cast<float>(TableManager::Vars()->DeBuff_Weight_Lv2_Per) / 100;
  return 1;
}

bool IsWantedType(TBL::ItemType type, const ItemOption& option) {
  if (type >= TBL::ItemType_PolyMaterial_Weapon && type <= TBL::ItemType_PolyMaterial_Shirts) return option.polyItem;
  switch (type) {
    case TBL::ItemType_Potion: return option.potionItem;
    case TBL::ItemType_BuffPotion:
    case TBL::ItemType_BuffScroll: return option.buffItem;
    case TBL::ItemType_MakeMaterial: return option.makeItem;
    case TBL::ItemType_ReturnScroll:
    case TBL::ItemType_TeleportScroll:
    case TBL::ItemType_StageTeleportScroll:
    case TBL::ItemType_EnchantScroll:
    case TBL::ItemType_PolyScroll:
    case TBL::ItemType_BuffPolyScroll:
    case TBL::ItemType_PetScroll: return option.scrollItem;
    default: return true;
  }
}

}  // namespace

Ref<Unit2D> EntityManager::MyUnit() {
  const auto manager = Instance();
  return manager ? manager->GetMyUnit() : nullptr;
}

Ref<Unit2D> EntityManager::FindUnit(int32_t id) {
  const auto manager = Instance();
  return manager ? manager->GetUnit(id) : nullptr;
}

Ref<Entity> EntityManager::GetEntity(int32_t obj_id) const {
  const auto found = m_EntityDic.find(obj_id);
  return found == m_EntityDic.end() ? nullptr : found->second;
}

Ref<Unit2D> EntityManager::GetUnit(int32_t id) const {
  if (id >= 0 && id < std::ssize(_UnitsById)) return _UnitsById[id];
  if (id >= 0 && id < kIndexedIds) return nullptr;
  const auto found = m_EntityDic.find(id);
  return found != m_EntityDic.end() && found->second ? found->second->AsUnit() : nullptr;
}

Ref<Unit2D> EntityManager::GetMyUnit() const { return GetUnit(MyEntityId); }

std::vector<Ref<Unit2D>> EntityManager::Units() const {
  std::vector<Ref<Unit2D>> units;
  for (const Ref<Entity>& entity : m_EntityList) {
    if (Unit2D* unit = entity ? entity->AsUnit() : nullptr) units.emplace_back(unit);
  }
  return units;
}

Ref<Unit2D> EntityManager::FindFirst(const UnitTest& test) const {
  for (const Ref<Entity>& entity : m_EntityList) {
    Unit2D* unit = entity ? entity->AsUnit() : nullptr;
    if (unit && test(*unit)) return unit;
  }
  return nullptr;
}

Ref<Unit2D> EntityManager::GetEntityByName(std::string_view name) const {
  return FindFirst([&](Unit2D& unit) { return !unit.Npc && unit.NickName == name; });
}

Ref<Unit2D> EntityManager::GetEntityByUnitIndex(int32_t index) const {
  return FindFirst([&](Unit2D& unit) { return unit.EntityType == index; });
}

Ref<Unit2D> EntityManager::GetEntityByUnitType(TBL::UnitType unitType) const {
  return FindFirst([&](Unit2D& unit) { return unit.UnitType == unitType; });
}

Ref<Unit2D> EntityManager::FindUnitOnPosition(Vec3 pos) const {
  return FindFirst(
      [&](Unit2D& unit) { return !unit.IsDeath() && FLM_Extentions::IsSameGridPos(unit.NetPosition, pos); });
}

void EntityManager::SortTargetsByDistance() {
  const Ref<Entity> me = GetMyEntity();
  if (!me) return;
  std::erase_if(m_EntityList, [](const Ref<Entity>& entity) { return !entity; });
  std::ranges::stable_sort(m_EntityList, {}, [&](const Ref<Entity>& entity) { return SquaredDistance(*entity, *me); });
  Renumber();
}

Ref<Unit2D> EntityManager::FindWithin(const Unit2D& myUnit, float maxDistance, const UnitTest& test) const {
  return FindFirst([&](Unit2D& unit) {
    return IsCandidate(unit, myUnit) && SquaredDistance(unit, myUnit) < maxDistance * maxDistance && test(unit);
  });
}

Ref<Unit2D> EntityManager::FindNearest(const Unit2D& myUnit, float maxDistance, const UnitTest& test) const {
  const auto fits = [&](Entity& entity) {
    Unit2D* unit = entity.AsUnit();
    return unit && IsCandidate(*unit, myUnit) && test(*unit);
  };
  return Nearest(m_EntityList, myUnit, maxDistance, fits).As<Unit2D>();
}

Ref<Unit2D> EntityManager::FindQuestConversation(const Unit2D& myUnit, bool checkMonster, float maxDistance) const {
  return FindWithin(myUnit, maxDistance, [&](Unit2D& unit) {
    return IsOfKind(unit, checkMonster) &&
           (unit.CheckAssociateQuest() || (unit.TitleUI() && unit.TitleUI()->IsShowSubQuestMark()));
  });
}

Ref<Unit2D> EntityManager::FindQuestAssociate(const Unit2D& myUnit, bool checkMonster, float maxDistance) const {
  return FindWithin(myUnit, maxDistance,
                    [&](Unit2D& unit) { return IsOfKind(unit, checkMonster) && unit.CheckAssociateQuest(); });
}

Ref<Unit2D> EntityManager::FindAttackMonsterMinDistance(const Unit2D& myUnit, bool checkMonster, bool mannerMode,
                                                        float maxDistance) const {
  return FindNearest(myUnit, maxDistance, [&](Unit2D& unit) {
    return unit.Npc && IsOfKind(unit, checkMonster) && unit.ServerTargetUnit == &myUnit &&
           !IsClaimedByAnother(unit, myUnit, mannerMode);
  });
}

Ref<Unit2D> EntityManager::FindFirstAttackMinDistance(const Unit2D& myUnit, bool checkMonster, bool mannerMode,
                                                      float maxDistance) const {
  return FindNearest(myUnit, maxDistance, [&](Unit2D& unit) {
    return IsOfKind(unit, checkMonster) && unit.FirstAttack && !IsStillClaimedByAnother(unit, myUnit, mannerMode);
  });
}

Ref<Unit2D> EntityManager::FindQuestAssociateMinDistance(const Unit2D& myUnit, bool checkMonster, bool mannerMode,
                                                         float maxDistance) const {
  return FindNearest(myUnit, maxDistance, [&](Unit2D& unit) {
    return IsOfKind(unit, checkMonster) && unit.CheckAssociateQuest() &&
           !IsStillClaimedByAnother(unit, myUnit, mannerMode);
  });
}

Ref<Unit2D> EntityManager::FindEnemyGuildMinDistance(const Unit2D& myUnit, float maxDistance) const {
  return FindNearest(myUnit, maxDistance, [](Unit2D& unit) { return unit.Npc && unit.IsEnemyGuild(); });
}

Ref<Entity> EntityManager::FindItem(const Unit2D& myUnit, float maxDistance) const {
  return Nearest(m_EntityList, myUnit, maxDistance, [](Entity& entity) {
    const auto* item = dynamic_cast<ItemEntity*>(&entity);
    return item && item->IsPickupPossible(UserInfo::Instance()->SelectCharSeq) && CheckItemOption(item->ItemIndex);
  });
}

bool EntityManager::CheckItemOption(int32_t itemIndex) {
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return true;
  const ItemOption& option = OptionManager::Instance()->itemOption;
  const auto items = ItemManager::Instance();
  if (items && items->PreCalculateWeight(static_cast<float>(item->Weight) / 100) >= WeightThreshold(option)) {
    return false;
  }
  if (item->ItemUseType != TBL::ItemUseType_Equip) return IsWantedType(item->ItemType, option);
  return option.itemGrade == 0 || item->Grade >= (option.itemGrade == 1 ? 2u : 3u);
}

}  // namespace farland
