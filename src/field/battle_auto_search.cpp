/*
 * Runs the repeating search for something to hunt or pick up. FindAutoTarget repeats
 * _FindAutoTarget, which first deals with a stop, a walk or a chase and only then, if nothing is
 * under way, goes through the candidates of CallEntityAutoOrder2 and sends a request for the first
 * within reach. SearchPoint and DistancePoint live on the entities themselves and are rewritten at
 * each gathering. lastFindTime lets CheckFindTimeOver restart a search that has stalled.
 */
#include <algorithm>

#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "engine/navigation/navigation.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/entities/item_entity.h"
#include "world/map/path_guider_controller.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

constexpr double kSecondsBetweenPasses = 0.2;
constexpr double kStopSeconds = 0.5;
constexpr float kRoamRange = 10;

bool IsAutoHunting() {
  const auto options = OptionManager::Instance();
  return options && options->AutoSetting.Get();
}

// No unit of one's own counts as not free, while a missing path guide is no obstacle.
bool IsFreeToAct(const Ref<Unit2D>& me) {
  const auto guide = PathGuiderController::Instance();
  return me && !me->IsDeathOrDeathAnimation() && !Battle::playingImmovableAction() && !(guide && guide->IsMove());
}

// A cell of distance costs one point, and of two equal scores the nearer wins.
bool SortCompareFindEnemy(const Ref<Entity>& a, const Ref<Entity>& b) {
  // The lower pair comes first. Distance 8 with 10 points gives -2 and beats distance 3 with 4
  // points, which gives -1. At -1 each, distance 3 beats distance 5.
  return std::pair(a->DistancePoint - a->SearchPoint, a->DistancePoint) <
         std::pair(b->DistancePoint - b->SearchPoint, b->DistancePoint);
}

}  // namespace

void Battle::ResetFindEnemy() {
  // The old loop and its path request both end before the new loop starts, so two searches never
  // send requests side by side.
  RepeatFindEnemy.Stop();
  CancelCurrentPathRequest();
  RepeatFindEnemy = StartRoutine(FindAutoTarget());
}

void Battle::CheckFindTimeOver() {
  if (!IsAutoHunting() || Clock::Now() <= lastFindTime + WAIT_LIMIT) return;
  ResetFindEnemy();
  // Stamped here too, since the new loop may leave its pass early without doing so, and the next
  // call would then restart it again.
  lastFindTime = Clock::Now();
}

Routine Battle::FindAutoTarget() {
  while (true) {
    co_await _FindAutoTarget();
    // The pause follows each pass, even one that left at once, so the loop cannot spin without
    // yielding.
    co_await Seconds(kSecondsBetweenPasses);
  }
}

// It runs with the auto-hunt off too: this is also what ends a stop, a walk and a chase.
Routine Battle::_FindAutoTarget() {
  if (!GameStart) co_return;
  // The stop lasts half a second from the pass that notices it, and the same pass then carries on.
  if (MoveStop) {
    co_await Seconds(kStopSeconds);
    MoveStop = false;
    ResumeGuidedWalk();
  }
  lastFindTime = Clock::Now();
  const auto me = EntityManager::MyUnit();
  if (JoystickAngle >= 1 || !IsFreeToAct(me)) co_return;

  // The two checks may change _hasMovePosition and _AttackTarget, so each must run before its flag
  // is read.
  CheckPositionMovable(*me);
  if (_hasMovePosition) co_return;
  CheckTargetMovable(*me);
  if (_AttackTarget || !(IsAutoHunting() || reservedFindTarget)) co_return;

  const bool engaged = co_await EngageFirstReachable(me);
  // The search may have waited on paths, so the own unit and the move position are tested again
  // before roaming.
  if (!engaged && !_hasMovePosition && me && FLM_Extentions::IsRoaming(MapModeType)) Roam(*me);
  // A reserved search is used up by one full pass, found or not. The early exits above keep it.
  reservedFindTarget = false;
}

RoutineOf<bool> Battle::EngageFirstReachable(Ref<Unit2D> me) {
  const auto isLive = [](const Ref<Entity>& entity) { return entity && !entity->IsDeathOrDeathAnimation(); };
  for (const Ref<Entity>& candidate : CallEntityAutoOrder2()) {
    // Each path search below may take time, so both sides are tested anew for every candidate. The
    // order itself is fixed when the loop begins.
    if (!me || !isLive(candidate)) continue;
    const auto* item = dynamic_cast<const ItemEntity*>(candidate.Get());
    // A reserved search is for units only; otherwise an item must be one the selected character
    // may pick up.
    if (item && (reservedFindTarget || !item->IsPickupPossible(UserInfo::Instance()->SelectCharSeq))) continue;

    if (me->IsAttackableDistance(candidate, true)) {
      if (item) {
        SendGetItemToServer(candidate, 1);
      } else {
        SendUserAttack(candidate->EntityId);
      }
      co_return true;
    }

    const Path path = co_await FindPathAroundUnits(me, candidate->position(), candidate, candidate->position());
    if (path.Failed() || !isLive(candidate)) continue;
    // A way around is accepted up to kLongestDetour points beyond the plain distance: at distance
    // 12, a path of 12 + kLongestDetour points still passes. A longer one gives the next candidate
    // its chance.
    if (std::ssize(path.Points) > candidate->DistancePoint + kLongestDetour) continue;
    // Items out of reach also go this way; SendGetItemToServer is used only within reach.
    SendUserAttack(candidate->EntityId);
    co_return true;
  }
  co_return false;
}

void Battle::Roam(const Unit2D& me) {
  if (!Navigation::Graph()) return;
  const Vec3 point = GetNearWalkablePos(RandomPoint(me.Position(), kRoamRange));
  // A point that lands on the unit itself or lies behind an unwalkable node is dropped without
  // another draw.
  if (point != me.Position() && !IsExistUnwalkableNodeToTarget(me.netPosition(), point, false)) SendAutoMovePos(point);
}

// An autoDistance of 2 gives 2 * 5 + 10 = 20, and 40 with a factor of 2. In the dark the factor
// has no effect.
int32_t Battle::SearchRadius(int32_t factor) {
  return FieldScene::IsDark() ? 1 : (OptionManager::Instance()->autoOption.autoDistance * 5 + 10) * factor;
}

std::vector<Ref<Entity>> Battle::CallEntityAutoOrder2() const {
  const auto me = EntityManager::MyUnit();
  if (!me || me->IsDeath()) return {};
  const int32_t radius = SearchRadius(FLM_Extentions::IsSingleDungeon(MapModeType) ? 2 : 1);
  const bool manners = OptionManager::Instance()->autoOption.mannderMode != 0;

  std::vector<Ref<Entity>> candidates;
  for (const Ref<Entity>& entity : EntityManager::Instance()->EntityList()) {
    if (!entity) continue;
    // Cleared even for entities skipped below. CheckSearchPoint_Unit does not write a score for
    // every unit, so an old one would let a unit pass wrongly.
    entity->SearchPoint = entity->DistancePoint = 0;
    const int32_t distance = GetNodeDistance(me->Position(), entity->position());
    if (entity.Get() == me.Get() || entity->IsDeathOrDeathAnimation() || distance > radius) continue;
    entity->DistancePoint = distance;
    Unit2D* unit = entity->AsUnit();
    auto* item = dynamic_cast<ItemEntity*>(entity.Get());
    // Units and items have separate tests; an entity that is neither is left out.
    if (unit ? CheckSearchPoint_Unit(manners, *me, *unit) : item && CheckSearchPoint_Item(*item)) {
      candidates.push_back(entity);
    }
  }
  std::ranges::stable_sort(candidates, SortCompareFindEnemy);
  return candidates;
}

// Here SearchPoint holds the plain distance, so lower is better, and nothing but null entries is
// filtered out: the own unit and the dead stay in the list.
std::vector<Ref<Entity>> Battle::CalEntitySearchPointOnlyDistance() {
  const auto me = EntityManager::MyUnit();
  if (!me) return {};
  std::vector<Ref<Entity>> entities = EntityManager::Instance()->EntityList();
  std::erase_if(entities, [](const Ref<Entity>& entity) { return !entity; });
  for (const Ref<Entity>& entity : entities) entity->SearchPoint = GetNodeDistance(me->Position(), entity->position());
  std::ranges::stable_sort(entities, {}, [](const Ref<Entity>& entity) { return entity->SearchPoint; });
  return entities;
}

// The rules overwrite rather than add up, so the last one that matches decides: a quest NPC that
// is also targeting the player ends at SEARCH_LEVEL05 if both preferences are on. SearchPoint must
// be 0 on entry, because a unit that matches no rule is rejected by it.
bool Battle::CheckSearchPoint_Unit(bool isMannerMode, const Unit2D& kMyUnit, Unit2D& kTargetUnit) {
  Unit2D& unit = kTargetUnit;
  if (!IsFairGame(unit) || (isMannerMode && !FieldScene::IsTowerMode() && IsAnothersPrey(kMyUnit, unit))) return false;
  const AutoOption& prefer = OptionManager::Instance()->autoOption;
  if (unit.Npc) unit.SearchPoint = SEARCH_LEVEL01;
  if (prefer.firstAttackNpc && unit.FirstAttack) unit.SearchPoint = SEARCH_LEVEL02;
  if (prefer.questNpc && unit.Npc && unit.CheckAssociateQuest()) unit.SearchPoint = SEARCH_LEVEL03;
  if (prefer.attackNpc && unit.Npc && unit.ServerTargetUnit.Get() == &kMyUnit) unit.SearchPoint = SEARCH_LEVEL05;
  return unit.SearchPoint > 0;
}

bool Battle::IsFairGame(const Unit2D& unit) {
  return !unit.IsSpawning() && !unit.IsMyEntity() && unit.CheckEnableTarget() &&
         !FLM_Extentions::IsGuard(unit.UnitType);
}

// A boss is everybody's.
bool Battle::IsAnothersPrey(const Unit2D& me, const Unit2D& target) {
  // The claim lapses with time: with AggroTime 50, the target is open to others from 50 on.
  return !FLM_Extentions::IsBossUnit(target.UnitType) && target.AggroID > 0 && target.AggroID != me.EntityId &&
         target.AggroTime > Clock::Now();
}

// Never below 1, so a target in the same cell is still found with the radius of 1 used in the
// dark.
int32_t Battle::GetNodeDistance(Vec3 from, Vec3 to) { return std::max(1, FLM_Extentions::GetNodeDistance(from, to)); }

}  // namespace farland
