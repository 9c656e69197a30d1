/*
 * Walks one agent along grid paths, node by node, while a registry records who holds which node.
 * SearchPath sends a request, OnPathComplete judges the answer and TakePath starts the walk, which
 * UpdateLogic then drives. The node ahead is entered in the registry before the agent moves
 * towards it; if it has to be left to another, the agent waits, and timers lead to a new search or
 * a stop. m_pathSegment is the path point being left, so the point ahead is m_pathSegment + 1.
 * Arrived and ForceStop end a walk.
 */
#include "solo/ai_occupied.h"

#include <cmath>
#include <utility>

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "support/numeric.h"

namespace farland::solo {
namespace {

// Movement this close to the end of a step counts as the end.
constexpr float kStepDoneLength = 0.01f;
// A path that starts farther than this from the agent (squared world units) belongs to an older position.
constexpr float kMaxPathStartDistanceSq = 25;

// A destination with x at plus infinity stands for none: SearchPath refuses it and the timed
// search skips it.
bool IsInfinite(glm::vec3 pos) { return std::isinf(pos.x) && pos.x > 0; }

}  // namespace

float AIOccupied::Now() { return static_cast<float>(Clock::Now()); }

AIOccupied::AIOccupied(float moveSpeedMultifly)
    : moveSpeedMultifly(moveSpeedMultifly),
      traversalProvider(std::make_shared<const AIOccupiedTraversalProvider>(this)) {}

AIOccupied::~AIOccupied() {
  // A registry of the dungeon outlives no agent it may still list; the shared one forgets a gone agent by itself.
  if (_manager && m_nowNode) _manager->LeaveNode(m_nowNode, *this);
  // The request's callback holds a bare pointer to this agent, so it must not run after this.
  m_searchingPath.Cancel();
}

AIOccupiedManager& AIOccupied::manager() const { return _manager ? *_manager : EngineLocal<AIOccupiedManager>(); }

void AIOccupied::SetGhost(bool ghost, bool teleport) {
  m_isGhostMove = ghost;
  // The agent ends its ghost move on a node of its own near where it stands, with the old path
  // dropped.
  if (!ghost && teleport) Teleport(m_simulatedPosition, true);
}

void AIOccupied::SetActivePathfind(bool active) {
  const bool wasActivated = m_activated;
  m_enabled = m_activated = active;
  // Only the change from active to inactive gives up path and node. Switching on claims no node;
  // that is left to Teleport or to the first step.
  if (wasActivated && !active) {
    canSearchAgain = true;
    ReleasePath();
    if (m_nowNode) manager().LeaveNode(m_nowNode, *this);
    m_nowNode = nullptr;
  }
}

void AIOccupied::Teleport(glm::vec3 pos, bool clearPath) {
  // A teleport also switches the agent on, whatever SetActivePathfind said before.
  m_enabled = m_activated = true;
  const GridNode* node = manager().FindUnOccupiedNode(pos, *this, occupiedContraint);
  // Every node around is held: the agent stands on the nearest walkable one, sharing it.
  if (!node) node = manager().FindWalkableNode(pos, *this, occupiedContraint);
  m_simulatedPosition = node ? node->Position() : pos;
  const GridNode* before = m_nowNode;
  m_nowNode = manager().EnterNode(m_nowNode, node, *this);
  // Listeners hear of the new node while the old path is still in place, as it is cleared below.
  if (node && node != before && onChangedGridNode) onChangedGridNode(*node);
  if (clearPath) {
    // Making the present position the destination keeps shouldRecalculatePath quiet. The call may
    // raise m_shouldRecalculate, so that flag is lowered after it.
    SetDestinationPos(m_simulatedPosition);
    ForceStop();
    m_pathSegment = 0;
    m_totalDistance = m_movedDistance = 0;
    m_shouldRecalculate = false;
    state = State::Idle;
  }
}

void AIOccupied::Dispose() {
  _isDisposing = true;
  if (m_nowNode) manager().LeaveNode(m_nowNode, *this);
  m_nowNode = nullptr;
  ReleasePath();
}

AIOccupied::State AIOccupied::GetState(float& elapsedTime) const {
  elapsedTime = Now() - m_fStateTime;
  return state;
}

void AIOccupied::ChangeState(State next, bool ignoreSameState) {
  // Keeping the old start time matters for Waiting: SetWaiting is repeated while the node ahead is
  // held, and a fresh time on each call would keep the waiting timers from running out.
  if (ignoreSameState && state == next) return;
  state = next;
  m_fStateTime = Now();
}

bool AIOccupied::SetDestinationPos(glm::vec3 pos) {
  if (pos == m_destination) return false;
  m_destination = pos;
  m_shouldRecalculate = true;
  return true;
}

bool AIOccupied::SetDestination(glm::vec3 pos) {
  if (!SetDestinationPos(pos)) return true;
  // An idle agent searches now. For any other state the result is false, yet the destination is
  // kept and the raised flag makes a later UpdateLogic search for it.
  return state == State::Idle && SearchPath(false);
}

bool AIOccupied::SetDestinationDir(glm::vec3 dir, glm::vec3& actualPos) {
  actualPos = {};
  const glm::vec3 from = gridPosition();
  // Tries the nearest point first, so the agent goes to the first free one in that direction. When
  // all seven fail, it heads for the free node nearest to the seventh.
  for (int i = 1; i <= 7; ++i) {
    const glm::vec3 p = from + dir * static_cast<float>(i);
    const GridNode* node = GetNearest(p);
    if (node && node->Walkable() && !manager().IsOccupied(*node, this)) {
      actualPos = p;
      SetDestination(p);
      return true;
    }
  }
  actualPos = GetNearestUnoccupied(from + dir * 7.0f);
  SetDestination(actualPos);
  return true;
}

PathRequest AIOccupied::MakeRequest(glm::vec3 from, glm::vec3 to, std::shared_ptr<const TraversalRule> rule) const {
  return PathRequest{.Start = from, .End = to, .Rule = std::move(rule)};
}

bool AIOccupied::SearchPath(bool force) {
  m_shouldRecalculate = false;
  if (IsInfinite(m_destination)) return false;
  // Standing on the destination counts as success without a request, unless the caller forces one.
  if (!force && m_simulatedPosition == m_destination) return true;
  if (!canSearch || !m_enableToSearch || !m_activated) return false;
  // Even a forced search does not overtake one that is still running.
  if (m_searchInFlight && !m_searchingPath.IsDone()) return false;

  if (onSearchPath) onSearchPath();
  m_nextPath.reset();
  lastRepath = Now();
  isSearchingPath = true;
  canSearchAgain = false;
  CancelCurrentPathRequest();
  // Raised before the request, so that a callback run within the call could lower it again.
  m_searchInFlight = true;
  m_searchingPath = Navigation::RequestPath(this, MakeRequest(GetFeetPosition(), m_destination, traversalProvider),
                                            [this](const Path& path) { OnPathComplete(path); });
  return true;
}

void AIOccupied::OnPathComplete(const Path& path) {
  // The flags are lowered before the path is judged, so a failed search does not block the next
  // one. An unusable path leaves the one in use untouched.
  isSearchingPath = false;
  canSearchAgain = true;
  m_searchInFlight = false;
  m_searchingPath = {};
  // A single node leads nowhere. The order of the tests matters: the first point is read only once
  // the path is known to have nodes. The start may lie at most 5 units away, as 25 is the square.
  const bool usable = !path.Failed() && path.Nodes.size() > 1 &&
                      glm::dot(path.Points.front() - m_simulatedPosition, path.Points.front() - m_simulatedPosition) <=
                          kMaxPathStartDistanceSq;
  if (!usable) return;
  TakePath(path);
}

void AIOccupied::TakePath(Path path) {
  m_path = std::move(path);
  _reachedEndOfPath = false;
  m_pathSegment = 0;
  RecalculateDistances();
  // A path this short counts as reached at once, and no movement is started for it.
  if (remainingDistance() < REMAIN_DISTANCE_LIMIT && !_reachedEndOfPath) {
    _reachedEndOfPath = true;
    if (onTargetReached) onTargetReached(true);
  } else if (state != State::Moving && state != State::StartMoving) {
    ChangeState(State::StartMoving, false);
  }
}

void AIOccupied::RecalculateDistances() {
  for (int index = m_pathSegment; index < LastPoint(); ++index) {
    m_totalDistance += glm::distance(Point(index), Point(index + 1));
  }
  m_movedDistance = 0;
  // The first segment is measured from where the agent stands, which need not be the path's first
  // point.
  CalculateSegment(true);
}

void AIOccupied::CalculateSegment(bool fromPosition) {
  if (m_pathSegment + 1 > LastPoint()) return;
  const glm::vec3 start = fromPosition ? m_simulatedPosition : Point(m_pathSegment);
  const glm::vec3 end = Point(m_pathSegment + 1);
  glm::vec3 direction = end - start;
  // Movement is flat; the height is taken over when the agent snaps to the next point. The length
  // test avoids normalizing a zero vector, which would give NaN.
  direction.y = 0;
  m_currentDir = glm::dot(direction, direction) > 0 ? glm::normalize(direction) : glm::vec3{};
  // Despite its name this is what is left up to the segment's end, and MovementUpdate counts it
  // down to 0. The full length from point to point is kept apart as the scale for speed.
  m_distanceToSegmentStart = glm::distance(end, start);
  m_currentSegmentDistance = glm::distance(end, Point(m_pathSegment));
  m_previoudRemainLength = 0;
}

void AIOccupied::EnterNodeWithSegmentFirst(const GridNode* node) {
  // UpdateLogic comes here on each moving update, so this test limits the registry call and the
  // listeners to real changes of node.
  if (node == m_nowNode) return;
  m_nowNode = manager().EnterNode(m_nowNode, node, *this);
  if (onChangedGridNode && m_nowNode) onChangedGridNode(*m_nowNode);
  if (enableRotation && glm::dot(m_currentDir, m_currentDir) > 0) {
    m_simulatedRotation = glm::quatLookAtLH(m_currentDir, glm::vec3(0, 1, 0));
  }
}

bool AIOccupied::shouldRecalculatePath() const {
  if (m_simulatedPosition == m_destination || isSearchingPath) return false;
  // A changed destination skips the repath timer, though not the wait for a running search.
  if (m_shouldRecalculate) return true;
  return Now() - lastRepath >= repathRate && canSearchAgain && canSearch && m_enableToSearch &&
         !IsInfinite(m_destination);
}

bool AIOccupied::IsNeedToRecalculatePathForWaiting() const {
  // Waiting has a timer of its own, with separate rates for an npc and a player, counted from the
  // moment the wait began.
  return canSearch && m_enableToSearch && !isSearchingPath && state == State::Waiting &&
         m_simulatedPosition != m_destination &&
         Now() - m_fStateTime >= (npc ? waitingRepathRate : waitingRepathRateForPlayer);
}

bool AIOccupied::shouldStopHere() const {
  return canSearch && m_enableToSearch && IsWaitingState() && Now() - m_fStateTime >= stopTimeWhenWaiting;
}

void AIOccupied::SetWaiting() { ChangeState(State::Waiting, true); }

void AIOccupied::UpdateLogic(float deltaTime) {
  if (!isActivated()) return;
  if (shouldRecalculatePath() || IsNeedToRecalculatePathForWaiting()) {
    // An update that asks for a search does not move the agent.
    SearchPath(true);
    return;
  }
  if (shouldStopHere()) {
    // After too long a wait the agent gives up. Off its grid position it heads there first;
    // otherwise it ends the walk and passes false, so listeners can tell this from a true arrival.
    if (m_simulatedPosition != gridPosition()) {
      SetDestination(gridPosition());
      // SetDestination searches only for an idle agent, so the search is asked for here too.
      SearchPath(false);
    } else {
      Arrived(true, false);
    }
  }
  if (!canMove || !hasPath() || state == State::Idle || moveSpeed <= 0) return;
  if (m_pathSegment + 1 > LastPoint()) return;
  // Asked before the node is entered, so that a node to be left to another agent is not claimed.
  if (manager().IsWaitStopHere(*this, *Node(m_pathSegment + 1))) {
    SetWaiting();
    return;
  }
  state = State::Moving;
  m_fStateTime = Now();
  EnterNodeWithSegmentFirst(Node(m_pathSegment + 1));
  MovementUpdate(deltaTime);
}

void AIOccupied::MovementUpdate(float deltaTime) {
  if (isStopped) return;
  // Scaling by the segment's length makes every segment take the same time: at a combined speed of
  // 2 a straight and a diagonal step both last half a second.
  float step = deltaTime * moveSpeed * moveSpeedMultifly * m_currentSegmentDistance;
  while (step > 0) {
    // Movement beyond the segment's end is carried on: with 0.03 left and a step of 0.1, the agent
    // reaches the point and takes 0.07 into the next segment. A remainder saved while waiting is
    // added once.
    const float moved = std::min(step, m_distanceToSegmentStart) + m_previoudRemainLength;
    m_previoudRemainLength = 0;
    m_simulatedPosition += moved * m_currentDir;
    m_movedDistance += moved;
    m_distanceToSegmentStart = std::max(m_distanceToSegmentStart - moved, 0.0f);
    step = std::max(step - moved, 0.0f);
    if (m_distanceToSegmentStart > kStepDoneLength) return;

    if (m_nextPath) {
      TakePath(*std::exchange(m_nextPath, std::nullopt));
      return;
    }
    // Snapping removes the small rest that kStepDoneLength tolerates, or any overshoot, so errors
    // do not add up over a long path.
    m_simulatedPosition = Point(m_pathSegment + 1);
    ++m_pathSegment;
    // A reserved stop is made here, on a node, so the agent does not come to rest between two. The
    // callback is taken out of its member before it runs, so it may reserve another stop.
    if (m_reservedStop) {
      Arrived(true, true);
      if (auto stopped = std::exchange(pathStopped, {})) stopped();
      return;
    }
    if (m_pathSegment >= LastPoint()) {
      Arrived(true, true);
      return;
    }
    if (manager().IsWaitStopHere(*this, *Node(m_pathSegment + 1))) {
      SetWaiting();
      // Has to precede the next line, because it sets m_previoudRemainLength to 0.
      CalculateSegment(false);
      m_previoudRemainLength = step;  // the rest of this frame's movement, for when the node is free
      return;
    }
    EnterNodeWithSegmentFirst(Node(m_pathSegment + 1));
    CalculateSegment(false);
  }
}

void AIOccupied::Arrived(bool sendTargetReached, bool trueArrived) {
  SetDestinationPos(m_simulatedPosition);
  ReleasePath();
  m_shouldRecalculate = false;
  m_pathSegment = 0;
  m_totalDistance = m_movedDistance = 0;
  m_reservedStop = false;
  state = State::Idle;
  m_fStateTime = Now();
  // Comes last, so a listener that sets a new destination finds an idle agent, and nothing here
  // wipes its request.
  if (sendTargetReached) OnTargetReached(trueArrived);
}

void AIOccupied::Stop(std::function<void()> stopped) {
  // While moving, the stop waits for the next node, and this callback replaces one that was still
  // pending. Otherwise the agent is put on its grid position and the callback runs before the
  // return.
  if (state == State::Moving && m_enabled) {
    pathStopped = std::move(stopped);
    m_reservedStop = true;
    return;
  }
  Teleport(gridPosition(), true);
  CancelCurrentPathRequest();
  if (stopped) stopped();
}

void AIOccupied::Stop() {
  if (state == State::Moving) {
    m_reservedStop = true;
  } else if (pathStopped) {
    pathStopped();
  }
}

void AIOccupied::ForceStop() {
  ReleasePath();
  // The stop is made here; one left reserved would cut the next walk short after its first node.
  m_reservedStop = false;
  if (auto stopped = std::exchange(pathStopped, {})) stopped();
  state = State::Idle;
  m_fStateTime = Now();
}

void AIOccupied::CancelCurrentPathRequest() {
  // Does the resetting that OnPathComplete would have done; without it, the agent would still
  // count as searching and start no other search.
  if (m_searchInFlight) {
    m_searchingPath.Cancel();
    m_searchingPath = {};
    m_searchInFlight = false;
    isSearchingPath = false;
    canSearchAgain = true;
  }
  m_nextPath.reset();
}

void AIOccupied::ReleasePath() {
  m_path.reset();
  m_nextPath.reset();
  CancelCurrentPathRequest();
}

void AIOccupied::OnTargetReached(bool trueArrived) {
  if (onTargetReached) onTargetReached(trueArrived);
}

const GridNode* AIOccupied::GetNearest(glm::vec3 pos) const { return Navigation::Nearest(pos); }

glm::vec3 AIOccupied::GetNearestPos(glm::vec3 pos) {
  const GridNode* node = manager().FindWalkableNode(pos, *this, occupiedContraint);
  // With no node to be found the position is handed back unchanged, so the result need not be
  // walkable.
  return node ? node->Position() : pos;
}

glm::vec3 AIOccupied::GetNearestUnoccupied(glm::vec3 pos) {
  const GridNode* node = manager().FindUnOccupiedNode(pos, *this, occupiedContraint);
  return node ? node->Position() : pos;
}

float AIOccupied::GetNodeDistance(glm::vec3 from, glm::vec3 to) {
  // An endless coordinate is held at the int limit, and the difference is taken in 64 bits.
  const auto cut = [](float value) { return int64_t{TruncateToInt(value)}; };
  const int64_t dx = std::abs(cut(from.x) - cut(to.x));
  const int64_t dz = std::abs(cut(from.z) - cut(to.z));
  // The larger of the two differences, so a diagonal step counts as one: from (0, 0) to (3, 2) is
  // 3. Height plays no part.
  return static_cast<float>(std::max(dx, dz));
}

float AIOccupied::GetNodeDistance(const AIOccupied* target) const {
  // No target is infinitely far, so it loses any comparison for the nearest.
  return target ? GetNodeDistance(m_simulatedPosition, target->m_simulatedPosition)
                : std::numeric_limits<float>::infinity();
}

const GridNode* AIOccupied::nowNode() const {
  if (!isActivated()) return nullptr;
  // An active agent that has entered no node yet is given the one nearest to it.
  return m_nowNode ? m_nowNode : GetNearest(m_simulatedPosition);
}

Routine AIOccupied::GetAstarDistance(glm::vec3 targetPos, Ref<AIOccupied> target, std::shared_ptr<FloatResult> distance,
                                     bool useStrictProvider) {
  // Set before the wait, so whoever reads the shared result early sees kNoPath and not an old
  // value.
  distance->value = kNoPath;
  std::shared_ptr<const TraversalRule> rule = traversalProvider;
  if (useStrictProvider) {
    auto strict = std::make_shared<AIStrictOccupiedTraversalProvider>(this);
    strict->SetExceptor(target.Get());
    rule = std::move(strict);
  }
  const Path path = co_await Navigation::RequestPath(this, MakeRequest(gridPosition(), targetPos, std::move(rule)));
  // The distance is a count of path points. A path of two nodes or fewer gives kNoPath as well, so
  // a caller cannot tell a direct neighbour from a target without a path.
  distance->value = !path.Failed() && path.Nodes.size() > 2 ? static_cast<float>(path.Points.size()) : kNoPath;
}

Routine AIOccupied::GetAstarDistance(glm::vec3 my, glm::vec3 target, std::shared_ptr<FloatResult> distance) {
  distance->value = kNoPath;
  const Path path = co_await Navigation::RequestPath(this, MakeRequest(my, target, traversalProvider));
  distance->value = !path.Failed() && path.Nodes.size() > 2 ? static_cast<float>(path.Points.size()) : kNoPath;
}

bool AIOccupied::IsSamePos(glm::vec3 pos1, glm::vec3 pos2) {
  // Fractions are cut towards zero and height is ignored: 2.1 and 2.9 match, and so do -0.5 and
  // 0.5.
  return TruncateToInt(pos1.x) == TruncateToInt(pos2.x) && TruncateToInt(pos1.z) == TruncateToInt(pos2.z);
}

}  // namespace farland::solo
