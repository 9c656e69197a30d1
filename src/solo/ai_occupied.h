#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/navigation/navigation.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "solo/ai_occupied_manager.h"

namespace farland::solo {

// What a path-length query answers; 100000 when there is no usable path.
struct FloatResult {
  float value = 0;
};

// Moves one entity over the grid, a whole node at a time, and holds the node it stands on in its registry. It takes
// the next node when it starts walking towards it, waits in front of nodes that others hold, searches again when the
// wait grows long and gives up after a longer one. Every step, straight or diagonal, takes the same time.
class AIOccupied : public Lifetime {
 public:
  enum class State { Idle, Waiting, Moving, StartMoving };

  static constexpr float REMAIN_DISTANCE_LIMIT = 0.0001f;
  static constexpr float kNoPath = 100000;

  explicit AIOccupied(float moveSpeedMultifly);
  virtual ~AIOccupied();

  // Set-up and activity.
  void SetSize(int value) { size = value; }
  void SetGhost(bool ghost, bool teleport);
  void SetEnablePathfinder(bool enable) { m_enabled = enable; }
  void SetEnableToSearch(bool enable) { m_enableToSearch = enable; }
  // Switching off frees the node at once.
  void SetActivePathfind(bool active);
  virtual void Teleport(glm::vec3 pos, bool clearPath);
  virtual void SetPosition(glm::vec3 pos) { Teleport(pos, true); }
  // The agent is being discarded: it leaves its node and lets go of its paths.
  void Dispose();
  State GetState(float& elapsedTime) const;
  State GetState() const { return state; }
  void ChangeState(State next, bool ignoreSameState);
  bool IsWaitingState() const { return state == State::Waiting || state == State::StartMoving; }

  // Moving.
  bool SetDestinationPos(glm::vec3 pos);
  // Searches at once when the agent is idle; otherwise the next update does.
  bool SetDestination(glm::vec3 pos);
  // The farthest free node of the seven along `dir`, else the free node nearest the seventh.
  bool SetDestinationDir(glm::vec3 dir, glm::vec3& actualPos);
  bool SetDestinationDir(glm::vec3 dir) {
    glm::vec3 actual;
    return SetDestinationDir(dir, actual);
  }
  bool SearchPath(bool force);
  void UpdateLogic(float deltaTime);
  // A moving agent stops on the centre of the node it walks to, and only then calls `stopped`.
  virtual void Stop(std::function<void()> stopped);
  virtual void Stop();
  void ForceStop();
  void CancelCurrentPathRequest();
  void ReleasePath();
  void OnTargetReached(bool trueArrived);

  // Queries.
  const GridNode* GetNearest(glm::vec3 pos) const;
  // `pos` itself when no walkable node is near.
  glm::vec3 GetNearestPos(glm::vec3 pos);
  // `pos` itself when no free node is near.
  glm::vec3 GetNearestUnoccupied(glm::vec3 pos);
  static glm::vec3 GetNodePosition(const GridNode& node) { return node.Position(); }
  static float GetNodeDistance(glm::vec3 from, glm::vec3 to);
  float GetNodeDistance(glm::vec3 targetPos) const { return GetNodeDistance(m_simulatedPosition, targetPos); }
  float GetNodeDistance(const AIOccupied* target) const;
  // The number of points of the way to `targetPos`, found over the coming frames; kNoPath without one. The strict
  // rule refuses held nodes, except the one of `target`.
  Routine GetAstarDistance(glm::vec3 targetPos, Ref<AIOccupied> target, std::shared_ptr<FloatResult> distance,
                           bool useStrictProvider);
  Routine GetAstarDistance(glm::vec3 my, glm::vec3 target, std::shared_ptr<FloatResult> distance);
  static bool IsSamePos(glm::vec3 pos1, glm::vec3 pos2);
  virtual glm::vec3 GetFeetPosition() const { return m_simulatedPosition; }

  // Properties.
  AIOccupiedManager& manager() const;
  void SetManager(std::shared_ptr<AIOccupiedManager> value) { _manager = std::move(value); }
  float speed() const { return moveSpeed; }
  void SetSpeed(float value) { moveSpeed = value; }
  bool Npc() const { return npc; }
  void SetNpc(bool value) { npc = value; }
  glm::vec3 position() const { return m_simulatedPosition; }
  glm::quat rotation() const { return m_simulatedRotation; }
  glm::vec3 destination() const { return m_destination; }
  bool isActivated() const { return m_activated && m_enabled; }
  bool enableSearch() const { return canSearch && m_enableToSearch; }
  void SetEnableSearch(bool value) { canSearch = m_enableToSearch = value; }
  bool hasPath() const { return m_path && !m_path->Points.empty(); }
  float remainingDistance() const { return std::max(m_totalDistance - m_movedDistance, 0.0f); }
  glm::vec3 gridPosition() const { return m_nowNode ? m_nowNode->Position() : m_simulatedPosition; }
  int nowZoneType() const { return isActivated() && m_nowNode ? m_nowNode->FarlandAreaType : 0; }
  const GridNode* nowNode() const;
  bool isGhostMove() const { return m_isGhostMove; }
  bool isDisposing() const { return _isDisposing; }
  bool IsAlive() const { return !_isDisposing; }
  bool reachedEndOfPath() const { return _reachedEndOfPath; }
  bool isSearching() const { return isSearchingPath; }
  int Size() const { return size; }
  // The path being followed, or null.
  const Path* CurrentPath() const { return m_path ? &*m_path : nullptr; }
  virtual bool shouldRecalculatePath() const;
  virtual bool shouldStopHere() const;
  virtual int PrevSegment() const { return m_pathSegment - 1; }
  virtual int NextSegment() const { return m_pathSegment + 1; }

  float radius = 0.5f;
  float stopTimeWhenWaiting = 3;
  float repathRate = std::numeric_limits<float>::infinity();
  float waitingRepathRate = 1;
  float waitingRepathRateForPlayer = 0.4f;
  bool canSearch = true;
  bool canMove = true;
  bool enableRotation = true;
  bool isStopped = false;
  std::function<void(bool trueArrived)> onTargetReached;
  std::function<void(const GridNode& node)> onChangedGridNode;
  std::function<void()> onSearchPath;
  OccupiedConstraint occupiedContraint;

 private:
  static float Now();
  const GridNode* Node(int index) const { return m_path->Nodes[static_cast<size_t>(index)]; }
  glm::vec3 Point(int index) const { return m_path->Points[static_cast<size_t>(index)]; }
  int LastPoint() const { return static_cast<int>(m_path->Points.size()) - 1; }
  void OnPathComplete(const Path& path);
  void TakePath(Path path);
  void RecalculateDistances();
  void CalculateSegment(bool fromPosition);
  void EnterNodeWithSegmentFirst(const GridNode* node);
  bool IsNeedToRecalculatePathForWaiting() const;
  void MovementUpdate(float deltaTime);
  void Arrived(bool sendTargetReached, bool trueArrived);
  void SetWaiting();
  PathRequest MakeRequest(glm::vec3 from, glm::vec3 to, std::shared_ptr<const TraversalRule> rule) const;

  float moveSpeed = 1;
  bool npc = false;
  float moveSpeedMultifly;
  std::optional<Path> m_path;
  PathSearch m_searchingPath;
  bool m_searchInFlight = false;
  std::optional<Path> m_nextPath;  // a path that replaces m_path at the end of the step
  int m_pathSegment = 0;
  bool canSearchAgain = true;
  glm::vec3 m_simulatedPosition{};
  glm::quat m_simulatedRotation{1, 0, 0, 0};
  float lastRepath = -9999;
  const GridNode* m_nowNode = nullptr;
  float m_fStateTime = 0;
  std::shared_ptr<const AIOccupiedTraversalProvider> traversalProvider;
  bool m_enabled = false;
  bool m_activated = false;
  bool m_reservedStop = false;
  bool m_enableToSearch = true;
  State state = State::Idle;
  int size = 1;
  float m_totalDistance = 0;
  float m_movedDistance = 0;
  std::shared_ptr<AIOccupiedManager> _manager;
  std::function<void()> pathStopped;
  bool isSearchingPath = false;
  float m_currentSegmentDistance = 0;
  float m_distanceToSegmentStart = 0;
  glm::vec3 m_currentDir{};
  float m_previoudRemainLength = 0;
  bool m_isGhostMove = false;
  bool _isDisposing = false;
  bool _reachedEndOfPath = false;
  glm::vec3 m_destination{};
  bool m_shouldRecalculate = false;
};

}  // namespace farland::solo
