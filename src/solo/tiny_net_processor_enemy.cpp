/*
 * Finds enemies for entities that ask for one, and plays out queued damage as buff reactions.
 * RegisterFindEnemy queues a request, and a single routine takes requests one by one, picks the
 * search by the caller's unit type and answers through the request's callback, with null when
 * nobody was found. Both searches filter candidates with ValidEnemy and let WeighByPath compare
 * walking distance with straight distance. They share one candidate list and one path result,
 * which works because a second search never starts before the first ends. Damage takes a separate
 * route: RegisterDamageAction collects hits until the battle tick plays them and empties the list.
 */
#include <algorithm>
#include <memory>

#include "engine/navigation/grid_graph.h"
#include "engine/scene/engine.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "solo/ai_occupied.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {
namespace {

// One list for every search: only one search runs at a time.
std::vector<tiny_net_entity*>& FoundList() { return EngineLocal<std::vector<tiny_net_entity*>>(); }

// The entity must already be owned by a shared_ptr, otherwise shared_from_this throws. The caller
// keeps the result for as long as a wait could let the entity be removed.
std::shared_ptr<tiny_net_entity> Hold(tiny_net_entity* entity) {
  return std::static_pointer_cast<tiny_net_entity>(entity->shared_from_this());
}

// An entity seen before a path query, or none once it has left the dungeon meanwhile (and may have been freed).
tiny_net_entity* StillThere(const tiny_net_processor& processor, const std::weak_ptr<tiny_net_entity>& seen) {
  const std::shared_ptr<tiny_net_entity> entity = seen.lock();
  // Comparing pointers as well as ids rejects an entity that was removed but is still held
  // somewhere, and one whose id now belongs to another. The plain pointer returned keeps nothing
  // alive, so use it before the next wait.
  return entity && processor.GetEntity(entity->EntityId) == entity.get() ? entity.get() : nullptr;
}

bool IsMonsterHunter(const tiny_net_entity& entity) { return entity.UnitType == TBL::UnitType_MonsterHunter; }

}  // namespace

void tiny_net_processor::InitPathUtility() {
  // A second pass would start a second search routine, and the two would overwrite each other's
  // path result and candidate list.
  if (m_initializedPath) return;
  m_initializedPath = true;
  astar_distance = std::make_shared<FloatResult>();
  _infoStore.reserve(POOL_COUNT);
  // The store owns the records and the queues carry plain pointers to them. Growing the store
  // later moves the unique_ptrs but not the records, so those pointers stay valid.
  for (int i = 0; i < POOL_COUNT; ++i)
    m_notUsedQueue.push_back(_infoStore.emplace_back(std::make_unique<FindEnemyInfo>()).get());
  StartRoutine(RunThread());
}

FindEnemyInfo* tiny_net_processor::MakeInfo(tiny_net_entity* caller, int limitDistance, bool includeItem,
                                            DelegateFoundEnemy callback) {
  FindEnemyInfo* info = nullptr;
  if (!m_notUsedQueue.empty()) {
    info = m_notUsedQueue.front();
    m_notUsedQueue.pop_front();
  } else {
    // With all 1024 pooled records in use, the next request gets a new one, which joins the pool
    // when it is released.
    info = _infoStore.emplace_back(std::make_unique<FindEnemyInfo>()).get();
  }
  info->Set(caller, limitDistance, includeItem, std::move(callback));
  return info;
}

// Call it once per request. A record put back twice would be handed to two requests at the same
// time.
void tiny_net_processor::ReleaseInfo(FindEnemyInfo* info) {
  info->Reset();
  m_notUsedQueue.push_back(info);
}

void tiny_net_processor::RegisterFindEnemy(tiny_net_entity* caller, int limitDistance, bool /*includeItem*/,
                                           DelegateFoundEnemy callback) {
  m_queue.push_back(MakeInfo(caller, limitDistance, false, std::move(callback)));
}

// Newest first. A request that the search has already taken is not here, and still gets its answer.
void tiny_net_processor::UnregisterFindEnemy(tiny_net_entity* caller) {
  for (size_t i = m_queue.size(); i-- > 0;) {
    FindEnemyInfo* info = m_queue[i];
    if (info->caller != caller) continue;
    // The request leaves the queue before its callback runs. If the callback registers a new
    // search, that one lands at the back, past the indices still to be walked, so this loop does
    // not cancel it.
    m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(i));
    // Taken out first, because the record is reset and back in the pool by the time the callback
    // is called.
    DelegateFoundEnemy callback = std::move(info->callback);
    ReleaseInfo(info);
    if (callback) {
      callback(nullptr);
    } else if (!caller->IsDeath()) {
      caller->SetEnemyFinding(false);
    }
  }
}

// One request a frame, oldest first; while a search waits for a path, the queue waits with it.
Routine tiny_net_processor::RunThread() {
  while (true) {
    if (m_queue.empty()) {
      // Without this wait an empty queue would spin here forever and never give the frame back.
      co_await NextFrame();
      continue;
    }
    FindEnemyInfo* info = m_queue.front();
    m_queue.pop_front();
    tiny_net_entity* caller = info->caller;
    if (caller->IsDeath()) {
      if (info->callback) info->callback(nullptr);
    } else if (info->callback) {
      if (IsMonsterHunter(*caller)) {
        co_await FindTarget(caller, info);
      } else {
        co_await FindTarget2(caller, info);
      }
    } else {
      caller->SetEnemyFinding(false);
    }
    // Released after the search has ended, so the record cannot be reused for another request
    // while the search still reads it.
    ReleaseInfo(info);
    co_await NextFrame();
  }
}

const GridNode* tiny_net_processor::FindNode(const GridGraph* graph, Vec3 pos) {
  // The node list must fill the whole grid: a graph 40 wide and 30 deep needs exactly 1200 nodes.
  // The product is taken in the wider type so that large sizes do not overflow an int.
  if (!graph || std::ssize(graph->Nodes()) != static_cast<std::ptrdiff_t>(graph->Width()) * graph->Depth()) {
    return nullptr;
  }
  return &graph->Nearest(pos);
}

// Tests run from cheap to costly, with the walkability check last. Both outputs are reset first,
// so a refusal on team or type leaves distance at 0.
bool tiny_net_processor::ValidEnemy(const tiny_net_entity* requester, const tiny_net_entity* requestee,
                                    int limitDistance, bool& existUnwalkable, int& distance) {
  distance = 0;
  existUnwalkable = false;
  if (!requester || !requestee || requestee->IsDeath() || requestee->IsDieReservedOrDeath()) return false;
  if (FLM_Extentions::IsSameTeam(requester->TeamType, requestee->TeamType)) return false;
  if (requester->Npc) {
    if (!requestee->Npc && IsMonsterHunter(*requester)) return false;
    // Between two NPCs the unit types alone decide. This returns before the measuring below, so
    // distance stays 0 and the limit is not applied here.
    if (requestee->Npc) return FLM_Extentions::IsMonsterHunterAttackableUnit(requester->UnitType, requestee->UnitType);
  }
  if (!FLM_Extentions::IsRecognizeGuard(requester->UnitType) && !requester->IsFirstAttack) return false;
  distance = FLM_Extentions::NodeDistance(requester->netPosition(), requestee->netPosition());
  // A limit below 1 means no limit. With a limit of 5, a distance of 5 passes and 6 fails, whereas
  // MakeFoundList already drops an entity at exactly 5.
  if (limitDistance >= 1 && distance > limitDistance) return false;
  existUnwalkable =
      const_cast<tiny_net_entity*>(requester)->IsExistUnwalkableNodeToTarget(requestee->netPosition(), true);
  return true;
}

void tiny_net_processor::MakeFoundList(const tiny_net_entity* caller, const FindEnemyInfo& info,
                                       std::vector<tiny_net_entity*>& _foundList) const {
  for (const auto& entity : entity_list) {
    // Leaves the entities that are not NPCs, plus the NPCs of the monster hunter type.
    if (entity->Npc && !IsMonsterHunter(*entity)) continue;
    // Dropped items are not enemies: a monster would chase the loot.
    if (entity->Entitykind == EEntityKind::Item) continue;
    if (FLM_Extentions::NodeDistance(caller->netPosition(), entity->netPosition()) < info.limitDistance) {
      _foundList.push_back(entity.get());
    }
  }
}

RoutineOf<tiny_net_processor::PathSearch> tiny_net_processor::WeighByPath(tiny_net_entity* caller,
                                                                          std::shared_ptr<tiny_net_entity> candidate,
                                                                          int distance, int limitDistance,
                                                                          PathSearch search) {
  // The candidate is held by value so that it survives the wait. The result lands in the shared
  // astar_distance, which has to be read before another query is started.
  co_await caller->Pathfinder->GetAstarDistance(candidate->netPosition(), Ref<AIOccupied>(candidate->Pathfinder.get()),
                                                astar_distance, false);
  search.callerGone = GetEntity(caller->EntityId) != caller;
  const float path = astar_distance->value;
  if (search.callerGone || path >= 100000 || GetEntity(candidate->EntityId) != candidate.get()) co_return search;
  // Example with distance 6: a path of 15 is a detour of 9, within ALLOWED_DISTANCE, and is taken
  // at once even if the limit is 8. A path of 17 is a detour of 11, so it can only become the
  // best, and only under the limit.
  if (path - static_cast<float>(distance) <= ALLOWED_DISTANCE) {
    search.take = candidate.get();
  } else if (path < static_cast<float>(search.bestDistance) && path < static_cast<float>(limitDistance)) {
    search.best = candidate;
    // The fraction is cut off: after a path of 17.9 the best is 17, and a later path of 17.5 does
    // not replace it.
    search.bestDistance = static_cast<int>(path);
  }
  co_return search;
}

Routine tiny_net_processor::FindTarget2(tiny_net_entity* caller, FindEnemyInfo* info) {
  const std::shared_ptr<tiny_net_entity> keepCaller = Hold(caller);
  const DelegateFoundEnemy callback = info->callback;
  const int limitDistance = info->limitDistance;
  std::vector<tiny_net_entity*>& found = FoundList();
  // The list is shared between searches and still holds pointers from the previous one, which may
  // be dangling by now.
  found.clear();
  MakeFoundList(caller, *info, found);
  const Vec3 from = caller->netPosition();
  // Nearest first, so the loop can stop at the first good candidate. Entities at equal distance
  // keep their order in entity_list.
  std::ranges::stable_sort(found, {}, [from](const tiny_net_entity* entity) {
    return FLM_Extentions::NodeDistance(from, entity->netPosition());
  });
  // The list is copied out and watched: a path query lets other code run in between, which may remove and free
  // a candidate.
  std::vector<std::weak_ptr<tiny_net_entity>> candidates;
  candidates.reserve(found.size());
  for (tiny_net_entity* entity : found) candidates.emplace_back(Hold(entity));

  PathSearch search;
  for (const std::weak_ptr<tiny_net_entity>& seen : candidates) {
    tiny_net_entity* candidate = StillThere(*this, seen);
    if (!candidate) continue;
    bool existUnwalkable = false;
    int distance = 0;
    if (!ValidEnemy(caller, candidate, limitDistance, existUnwalkable, distance)) continue;
    // Already within attack range, so no path query is spent on it.
    if (caller->GetFindAttackRange(true) >= distance) {
      callback(candidate);
      co_return;
    }
    // The search state goes in and comes back, which carries the best candidate from one query to
    // the next.
    search = co_await WeighByPath(caller, Hold(candidate), distance, limitDistance, std::move(search));
    if (search.callerGone) co_return;  // nobody to answer
    if (search.take) {
      callback(search.take);
      co_return;
    }
  }
  // The best may have left during a later query, so it is looked up again. The answer is null if
  // it did, or if there was none.
  callback(StillThere(*this, search.best));
}

// A square spiral over the cells around the caller: (0,0), (1,0), (1,1), (0,1), (-1,1), (-1,0), ...
Routine tiny_net_processor::FindTarget(tiny_net_entity* caller, FindEnemyInfo* info) {
  const std::shared_ptr<tiny_net_entity> keepCaller = Hold(caller);
  const DelegateFoundEnemy callback = info->callback;
  const int limitDistance = info->limitDistance;
  const Vec3 origin = caller->position();
  static constexpr int kStepX[4] = {1, 0, -1, 0};
  static constexpr int kStepZ[4] = {0, 1, 0, -1};

  PathSearch search;
  Vec3 cell = origin;
  int visited = 0;
  int direction = 0;
  int run = 1;
  int steps = 0;
  int runsAtLength = 0;
  while (true) {
    // A limit of 5 allows 25 cells, the 5 by 5 square around the origin. With a limit of 0 this
    // test is skipped and the next one ends the search on the first cell.
    if (limitDistance >= 1 && visited >= limitDistance * limitDistance) break;
    if (FLM_Extentions::NodeDistance(origin, cell) >= limitDistance) break;
    ++visited;

    tiny_net_entity* candidate = FindEntityOnPathNodeIndex(caller, FLM_Extentions::ToPathNodeIndex(cell));
    bool existUnwalkable = false;
    int distance = 0;
    if (candidate && candidate != caller && ValidEnemy(caller, candidate, limitDistance, existUnwalkable, distance)) {
      if (caller->GetFindAttackRange(true) >= distance) {
        callback(candidate);
        co_return;
      }
      search = co_await WeighByPath(caller, Hold(candidate), distance, limitDistance, std::move(search));
      if (search.callerGone) co_return;
      if (search.take) {
        callback(search.take);
        co_return;
      }
    }

    cell.x += static_cast<float>(kStepX[direction]);
    cell.z += static_cast<float>(kStepZ[direction]);
    // Runs have lengths 1, 1, 2, 2, 3, 3 and so on: the direction turns after each run, and the
    // length grows after every second one.
    if (++steps == run) {
      steps = 0;
      direction = (direction + 1) % 4;
      if (++runsAtLength == 2) runsAtLength = 0, ++run;
    }
  }
  callback(StillThere(*this, search.best));
}

void tiny_net_processor::RegisterDamageAction(int32_t attackerId, int32_t targetId, int32_t dmgType, int32_t damageHP,
                                              int32_t damageMP, int32_t abilityType, bool isSkillAttack) {
  if (attackerId == targetId) return;
  const auto type = static_cast<TBL::ApplyAbilityType>(abilityType);
  // A type that is not an attack ability is stored as a magic attack, so its hit later uses up the
  // magic life counts.
  m_DamageActionList.push_back({.dmgType = dmgType,
                                .damageHP = damageHP,
                                .damageMP = damageMP,
                                .attackerId = attackerId,
                                .targetId = targetId,
                                .abilityType = FLM_Extentions::IsAttackAbility(type)
                                                   ? abilityType
                                                   : static_cast<int32_t>(TBL::ApplyAbilityType_MagicAttack),
                                .isSkillAttack = isSkillAttack});
}

// Last registered first. What the reactions register meanwhile goes with the queue, unplayed.
void tiny_net_processor::ProcessDamageAction() {
  if (m_DamageActionList.empty()) return;
  const size_t count = m_DamageActionList.size();
  for (size_t i = count; i-- > 0;) {
    // Copied, because a reaction may register more damage, and the growing vector would leave a
    // reference dangling.
    const DamageActionInfo action = m_DamageActionList[i];
    ProcessDamageAction(action.dmgType, action.damageHP, action.damageMP, action.attackerId, action.targetId,
                        action.abilityType, action.isSkillAttack);
  }
  m_DamageActionList.clear();
}

void tiny_net_processor::ProcessDamageAction(int32_t dmgType, int32_t damageHP, int32_t damageMP, int32_t attackerId,
                                             int32_t targetId, int32_t abilityType, bool isSkillAttack) {
  tiny_net_entity* attacker = GetEntity(attackerId);
  tiny_net_entity* target = GetEntity(targetId);
  // An earlier action of the same tick may have killed or removed either side, and the hits left
  // between them are then dropped.
  if (!attacker || !target || attacker->IsDeath() || target->IsDeath()) return;
  if (dmgType == 0) return target->ProcessBuffAction_Evaded(attacker);

  // The attack reaction runs even when the hit does no damage. The amounts are only compared with
  // 1 here, and this method itself subtracts nothing from HP or MP.
  attacker->ProcessBuffAction_Attack(target, isSkillAttack);
  if (damageHP < 1 && damageMP < 1) return;
  const auto type = static_cast<TBL::ApplyAbilityType>(abilityType);
  target->ProcessBuffAction_Damaged(attacker, type);
  target->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_HarmApplyAbility);
  // A reaction may have taken either out of the dungeon.
  if (GetEntity(attackerId) != attacker || GetEntity(targetId) != target) return;
  // Each kind of hit counts down two buff lives: the attacker's for damage dealt and the target's
  // for damage suffered.
  switch (type) {
    case TBL::ApplyAbilityType_NearAttack:
      attacker->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_NearDmg);
      target->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_HarmNearDmg);
      break;
    case TBL::ApplyAbilityType_RangeAttack:
      attacker->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_RangeDmg);
      target->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_HarmRange);
      break;
    case TBL::ApplyAbilityType_MagicAttack:
      attacker->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_MagicDmg);
      target->ProcessReduceBuffLifeCountBuff(TBL::LifeCntType_HarmMagic);
      break;
    default: break;
  }
}

}  // namespace farland::solo
