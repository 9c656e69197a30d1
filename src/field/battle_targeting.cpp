/*
 * Chooses which unit the player has selected or attacks, and finds candidates for both. clickUnit
 * is the selection and _AttackTarget the target; their setters keep the marks on the units in
 * step. RankUnits scores and sorts the units, and its order feeds either the search window or a
 * short queue of entity ids. The queue is filled by FillQueue and consumed by SelectFirstOnScreen,
 * which selects the first unit still present and visible.
 */
#include <algorithm>

#include "data/state/option_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "field/search_ui.h"
#include "platform/screen_prompts.h"
#include "rules/flm_extentions.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

namespace {

constexpr size_t kQueueLength = 9;
constexpr double kQueueSeconds = 3;

// True means the search is refused and the player has been told, so the caller just returns.
bool RefuseInTheDark() {
  if (!FieldScene::IsDark()) return false;
  ShowMessage("System_Msg_ApplyAbilityType_Dark");
  return true;
}

// Keeps the unit's own mark and its entry in the search window in agreement.
void MarkTarget(Unit2D& unit, bool targeted) {
  unit.OnTargeted(targeted);
  if (const auto search = SearchUI::Instance()) search->SetTarget(unit.EntityId, targeted);
}

// Points exactly on the edge count as outside, and so does everything when there is no main
// camera.
bool IsOnScreen(const Unit2D& unit) {
  const auto camera = Camera::Main();
  if (!camera) return false;
  const Vec2 point = camera->WorldToScreen(unit.Position());
  return point.x > 0 && point.x < Screen::Size().x && point.y > 0 && point.y < Screen::Size().y;
}

// The units of a targetable type that `score` rates above 0, lowest SearchPoint first or last.
template <class Score, class Order>
std::vector<Ref<Unit2D>> RankUnits(Score score, Order order) {
  std::vector<Ref<Unit2D>> units = EntityManager::Instance()->Units();
  // SearchPoint is scratch space on the shared units: every ranking overwrites it for all of them,
  // so an earlier ranking's scores are lost.
  for (const auto& unit : units) unit->SearchPoint = FLM_Extentions::IsTargetNPC(unit->UnitType) ? score(*unit) : 0;
  std::erase_if(units, [](const auto& unit) { return unit->SearchPoint < 1; });
  std::ranges::stable_sort(units, order, [](const auto& unit) { return unit->SearchPoint; });
  return units;
}

// Of the rules that the player has switched on, the last one that fits counts.
int32_t SearchPriority(const Unit2D& unit, const Unit2D& me) {
  const SearchOption& wanted = OptionManager::Instance()->searchOption;
  const bool attacksMe = unit.ServerTargetUnit.Get() == &me;
  // Each match overwrites the score, so the order of these lines is part of the rule. An NPC that
  // strikes first and attacks me goes from 1000 to 2000 to 4000 with those three options on. A
  // unit that fits no rule keeps 0 and is dropped from the ranking.
  int32_t score = 0;
  if (wanted.normalNpc && unit.Npc) score = 1000;
  if (wanted.firstAttackNpc && unit.FirstAttack) score = 2000;
  if (wanted.questNpc && unit.CheckAssociateQuest()) score = 3000;
  if (wanted.attackNpc && attacksMe) score = 4000;
  if (wanted.specialNpc && FLM_Extentions::IsNormalBoss(unit.UnitType)) score = 9000;
  if (wanted.boosNpc && FLM_Extentions::IsTimeBoss(unit.UnitType)) score = 9000;
  if (wanted.player && !unit.Npc) score = 7000;
  if (wanted.enemyGuildPlayer && unit.IsEnemyGuild()) score = 9000;
  if (wanted.attackPlayer && !unit.Npc && attacksMe) score = 10000;
  return score;
}

// Plays the search's effect, and gives its centre.
Vec3 MarkSearchCentre(Unit2D& me, bool dragSearch) {
  if (!dragSearch) {
    // Only a search around my unit attaches the effect to it; a dragged one plays it at the chosen
    // spot.
    FieldScene::ShowEffect("effect_search", me);
    return me.Position();
  }
  const auto hit = FieldScene::Pick(Input::PointerPosition());
  const GridNode* node = hit ? Navigation::Nearest(hit->Point) : nullptr;
  // A pointer that hits no ground or finds no node falls back to my position, and no effect is
  // played.
  if (!node) return me.Position();
  const Vec3 centre = GridGraph::ClosestPointOn(*node, hit->Point);
  EffectManager::CreateEffectAsync("effect_search", centre);
  return centre;
}

std::vector<Ref<Unit2D>> CalEntitySearchOrder(const Unit2D& me, Vec3 centre, bool onlyDistance) {
  const auto distance = [&](const Unit2D& unit) { return Battle::GetNodeDistance(centre, unit.Position()); };
  // Here the player's rules only decide who is listed, and the nearest comes first.
  if (onlyDistance) {
    return RankUnits([&](const Unit2D& unit) { return SearchPriority(unit, me) > 0 ? distance(unit) : 0; },
                     std::less());
  }
  // Priority counts first and distance settles ties: 2000 at distance 12 gives 1988 and beats 1000
  // at distance 3, which gives 997. A unit without a priority ends at 0 or below and drops out.
  return RankUnits([&](const Unit2D& unit) { return SearchPriority(unit, me) - distance(unit); }, std::greater());
}

// Ignores the player's search options. A unit at distance 0 scores 0 and is left out.
std::vector<Ref<Unit2D>> CalEntityViewOrder(const Unit2D& me) {
  return RankUnits([&](const Unit2D& unit) { return Battle::GetNodeDistance(me.Position(), unit.Position()); },
                   std::less());
}

}  // namespace

// The selection and the target.

void Battle::SetClickUnit(Ref<Unit2D> unit) {
  // The attack target carries its own mark, so selecting or deselecting it leaves its click mark
  // alone.
  const auto isTarget = [this](const Unit2D& other) { return _AttackTarget.Get() == &other; };
  if (clickUnit && !isTarget(*clickUnit)) clickUnit->OnClickted(false);
  clickUnit = unit;
  // A town NPC that cannot be a target gets no mark, yet it still becomes the selection and is
  // announced through SelectTarget, where 0 means none.
  if (unit && !isTarget(*unit) &&
      (!FLM_Extentions::IsTownNPC(unit->SpeciesType) || FLM_Extentions::IsTargetNPC(unit->UnitType))) {
    unit->OnClickted(true);
  }
  SelectTarget.Set(unit ? unit->EntityId : 0);
}

void Battle::SetAttackTarget(Ref<Entity> target) {
  if (const Ref<Entity> old = _AttackTarget) {
    // Setting the same target again does not take its mark away first.
    if (old->AsUnit() && old != target) MarkTarget(*old->AsUnit(), false);
    if (const auto me = EntityManager::MyUnit()) {
      // Drops the unit's own record of the old target as well, so that the two do not disagree.
      if (me->ServerTargetUnit.Get() == old.Get()) me->ServerTargetUnit = nullptr;
      me->InitMoveAniChangeTime();
    }
  }
  _AttackTarget = target;
  // An item can be the target too, but it is neither marked nor shared with the party.
  if (!target || !target->AsUnit()) return;
  MarkTarget(*target->AsUnit(), true);
  // The master may share each new target with the party.
  const auto* party = UnitRelations::OfferedParty();
  if (party && OptionManager::Instance()->autoOption.partyTargetShare == 1 && party->IsMaster()) {
    party->ShareTarget(target->EntityId);
  }
}

void Battle::OnReserveChangeTargetFromInput(Ref<Unit2D> unit) {
  reservedMovePos = Vec3(0);
  if (playingImmovableAction()) {
    reservedTargetUnit = unit;
    SetClickUnit(unit);
  }
  OnChangeTargetFromInput(unit, false);
}

// The first request for a unit only selects it, and a second for the same unit starts the chase;
// forceChase skips the first step. OnMovePosFromInput clears OldTargetUnit, so after a move the
// count starts over.
void Battle::OnChangeTargetFromInput(Ref<Unit2D> unit, bool forceChase) {
  if (!unit || unit->IsDeath()) return;
  SetClickUnit(unit);
  if (!forceChase && OldTargetUnit != unit) {
    OldTargetUnit = unit;
    isChaseTarget = false;
  } else if (IsEnableToChaseTarget(*unit)) {
    PlayerDestination = unit->Position();
    ChaseByHand(*unit);
  }
}

bool Battle::IsEnableToChaseTarget(const Unit2D& unit) {
  if (FLM_Extentions::IsGuard(unit.UnitType) || FLM_Extentions::IsTownNPC(unit.SpeciesType)) return false;
  if (unit.Npc) return true;
  const auto me = EntityManager::MyUnit();
  return FieldScene::IsTowerMode() && !FLM_Extentions::IsSameTeam(static_cast<ETeamType>(me ? me->TeamType : 0),
                                                                  static_cast<ETeamType>(unit.TeamType));
}

// The search window.

void Battle::FindBunttonSearch(bool dragSearch) {
  const auto me = EntityManager::MyUnit();
  const auto window = SearchUI::Instance();
  if (!me || me->IsDeath() || !window) return;
  window->Init(false);
  if (RefuseInTheDark()) return;
  const bool onlyDistance = OptionManager::Instance()->searchOption.searchType != 0;
  for (const auto& unit : CalEntitySearchOrder(*me, MarkSearchCentre(*me, dragSearch), onlyDistance)) {
    // A false from AddItem ends the listing, but the window is still shown with what it has.
    if (IsFairGame(*unit) && !window->AddItem(unit->EntityId)) break;
  }
  window->ShowSearched();
}

// The queue of nearby units. It lasts a while, so that repeated presses step through it.

void Battle::MakeEntityQueue(bool init, bool checkWall, bool includePlayers) {
  const auto me = EntityManager::MyUnit();
  if (!me || me->IsDeath()) return;
  // Must precede FillQueue, which moves the deadline. Presses at 0 and 2 seconds share one queue,
  // which then lasts until 5; a press at 6 builds a new one.
  if (init || Clock::Now() > lastMakeQueueTime) m_entityFindQueue.clear();
  FillQueue(*me, [&](const Ref<Unit2D>& unit) {
    return (unit->Npc || includePlayers) &&
           !(checkWall && IsExistUnwalkableNodeToTarget(me->netPosition(), unit->netPosition(), false));
  });
}

void Battle::MakeEntityQueueForSkill(const Unit2D& owner, const Ability& ability) {
  const auto me = EntityManager::MyUnit();
  if (!me || me->IsDeath()) return;
  // Cleared every time, because a queue kept from before may have been filled by a different test.
  m_entityFindQueue.clear();
  FillQueue(*me, [&](const Ref<Unit2D>& unit) {
    bool tooFar = false;
    return owner.IsValidApplyAbilityTarget(unit, ability, Unit2D::SkillTargetType::ClickTarget, false, true, tooFar) &&
           (unit->Npc || FLM_Extentions::IsBeneficialAbility(&ability));
  });
}

void Battle::FillQueue(const Unit2D& me, const UnitTest& wanted) {
  lastMakeQueueTime = Clock::Now() + kQueueSeconds;
  // A queue with units left is kept as it is and merely lives longer. An empty one is refilled, so
  // stepping past its end begins again with the nearest.
  if (!m_entityFindQueue.empty()) return;
  for (const auto& unit : CalEntityViewOrder(me)) {
    if (IsFairGame(*unit) && wanted(unit)) m_entityFindQueue.push_back(unit->EntityId);
    if (m_entityFindQueue.size() == kQueueLength) break;
  }
}

// Ids taken from the queue are not put back, so a unit that has gone or is off screen is skipped
// until the queue is refilled. If none fits, the selection stays as it was.
void Battle::SelectFirstOnScreen() {
  while (!m_entityFindQueue.empty()) {
    const auto unit = EntityManager::FindUnit(m_entityFindQueue.front());
    m_entityFindQueue.pop_front();
    if (unit && IsOnScreen(*unit)) return SetClickUnit(unit);
  }
}

// Candidates come nearest first, players included, and walls do not rule them out.
void Battle::FindRandomSearch() {
  if (RefuseInTheDark()) return;
  MakeEntityQueue(false, false, true);
  SelectFirstOnScreen();
}

void Battle::FindRandomSearchForSkill(const Unit2D& owner, const Ability& ability) {
  if (RefuseInTheDark()) return;
  MakeEntityQueueForSkill(owner, ability);
  SelectFirstOnScreen();
}

}  // namespace farland
