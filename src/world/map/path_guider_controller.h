#pragma once

#include <vector>

#include "engine/rx/observable.h"
#include "foundation/singleton.h"

namespace farland {

struct Path;
class Unit2D;

// Walks the player's own unit to a point of the map. A long way is handed to the server in legs.
class PathGuiderController : public SingletonClassWithoutDontDestroy<PathGuiderController> {
 public:
  static constexpr float limitExceedDistance = 15;

  // Where the legs of a path end: on a corner, once the leg is long enough, and at the path's end.
  static std::vector<Vec3> CaluateDestinationList(const std::vector<Vec3>& corners);

  // The walk begins a frame later, when its path is found. Without `isMove` there is none.
  void Create(Vec3 position, bool isQuestMove, bool isMove);
  void Stop(bool isPathArrived);
  // The guide gives up on a unit that stays ten seconds on one node.
  void UpdateLastNodeChangeTime();

  bool IsMove() const { return isMove; }
  bool IsMoving() const { return isMove; }

  Observable<bool> IsGuideArrow;
  Vec3 PathGuiderPos{0};  // The end of the present leg; zero when idle.

 private:
  void OnCreate() override;

  void OnPathFound(const Path& path);
  void UpdatePosition();
  bool HasLegEndedByState(const Unit2D& unit);
  void NextLeg();
  void RestartStalledLeg(Vec3 position);
  void WalkLeg();
  void WalkTo(Vec3 point);

  Scope _Search;  // Ends with the wish for the path that is being sought.
  Ref<Unit2D> _myUnit2D;
  Vec3 _destinationPos{0};
  std::vector<Vec3> _destinationVectorPath;
  size_t _destinationPathIndex = 0;
  bool isExceedDistance = false;
  bool isMove = false;
  bool _isQuestMove = false;
  bool m_stateCheckingStarted = false;  // The unit has been seen walking in this leg.
  float moveTime = 0;
  double lastNodeChangeTime = 0;
  Vec3 _currentPlayerPos{0};
  Vec3 _lastTrimPos{0};  // Where the map window's guide arrows were last trimmed.
};

}  // namespace farland
