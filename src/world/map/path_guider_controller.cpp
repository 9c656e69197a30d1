/*
 * Leads the player's unit along a found path by sending move orders, one for a short way and one
 * per leg for a long one. Create asks for the path, OnPathFound sends the first order, and a
 * repeating check then watches the unit, moves on to the next leg or ends the walk. PathGuiderPos
 * holds the point against which arrival is measured. Stop clears the walk's state before it tells
 * the listeners, so they find the guide idle.
 */
#include "world/map/path_guider_controller.h"

#include "engine/navigation/navigation.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "platform/screen_prompts.h"
#include "support/numeric.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/path_guide_facts.h"
#include "world/map/path_guider_painter.h"
#include "world/targeting/field_targets.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr double kCheckSeconds = 0.1;
// Compared with squared distances: the unit has arrived within about 2.24 units of the point.
constexpr float kArrivalSquared = 5;
constexpr float kStallSeconds = 0.1f;
constexpr float kGivenUpIdleSeconds = 1;
constexpr double kStuckSeconds = 10;

float SquaredDistance(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b); }

void HideTapMarker() {
  if (const auto scene = BattleSceneController::Instance()) scene->OffViewTouch();
}

}  // namespace

FARLAND_COMPONENT(PathGuiderController);

// Sums the stretches between corners and closes a leg at the first corner where the sum reaches
// the limit. Stretches of 10, 10 and 3 give ends at the third corner (20) and at the last one (3
// more). The height of each end is set to 0, and no corners give no ends.
std::vector<Vec3> PathGuiderController::CaluateDestinationList(const std::vector<Vec3>& corners) {
  std::vector<Vec3> ends;
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    length += glm::distance(corners[i - 1], corners[i]);
    if (length < limitExceedDistance) continue;
    ends.emplace_back(corners[i].x, 0, corners[i].z);
    length = 0;
  }
  if (!corners.empty()) ends.emplace_back(corners.back().x, 0, corners.back().z);
  return ends;
}

void PathGuiderController::OnCreate() {
  // Only the component that became the instance gets the timer, so a duplicate never steers the
  // unit.
  if (Singleton::OnCreate(); !IsInstance()) return;
  Every(this, kCheckSeconds, [this] {
    if (ActiveInHierarchy()) UpdatePosition();
  });
}

void PathGuiderController::Create(Vec3 position, bool isQuestMove, bool isMove) {
  // Taken over even without a move, so a walk already under way reports the new flag when it
  // stops.
  _isQuestMove = isQuestMove;
  Publish(PathGuideAsked{});
  if (!isMove) return;

  _destinationPos = PathGuiderPos = position;
  _myUnit2D = EntityManager::MyUnit();
  if (!_myUnit2D) return;
  _currentPlayerPos = _myUnit2D->Position();
  // The guide looks through other units; the server finds the way around them on each leg.
  const PathRequest request{_currentPlayerPos, position, std::make_shared<NodeConstraint>()};
  // Drops an earlier search, so that its path cannot arrive later and replace this one.
  _Search.Reset();
  Navigation::RequestPath(_Search, request, [this](const Path& path) { OnPathFound(path); });
}

void PathGuiderController::OnPathFound(const Path& path) {
  m_stateCheckingStarted = false;
  isMove = true;
  HideTapMarker();
  Publish(PathGuideFound{path.Points});
  if (_myUnit2D) _lastTrimPos = _myUnit2D->Position();

  // A path of exactly 15 is still walked in one order; only a longer one is split. The single
  // order goes to the requested point itself and not to the path's last corner.
  isExceedDistance = path.Length() > limitExceedDistance;
  _destinationVectorPath = isExceedDistance ? CaluateDestinationList(path.Points) : std::vector<Vec3>();
  _destinationPathIndex = 0;
  if (isExceedDistance) {
    WalkLeg();
  } else {
    WalkTo(_destinationPos);
  }

  if (const auto painter = PathGuiderPainter::Instance()) painter->Draw(_destinationPos, true);
  IsGuideArrow.Set(true);
  UpdateLastNodeChangeTime();
}

void PathGuiderController::WalkTo(Vec3 point) {
  if (const auto orders = FieldTargets::Orders()) orders->ReserveMovePos(point, true);
  PathGuiderPos = point;
}

void PathGuiderController::WalkLeg() {
  WalkTo(_destinationVectorPath.at(_destinationPathIndex));
  HideTapMarker();
}

// The checks never push this deadline back, so whoever sees the unit reach another node has to
// call this during the walk.
void PathGuiderController::UpdateLastNodeChangeTime() { lastNodeChangeTime = Clock::Now() + kStuckSeconds; }

void PathGuiderController::UpdatePosition() {
  if (!isMove || !_myUnit2D) return;
  const Vec3 position = _myUnit2D->Position();
  if (const auto popups = WorldPrompts::Shown()) {
    popups->SetMoveDistance(TruncateToInt(glm::distance(position, _destinationPos)));
  }
  // Giving up is reported as an arrival, yet without the PathGuideArrived that follows a real one.
  if (lastNodeChangeTime < Clock::Now()) return Stop(true);
  if (SquaredDistance(position, _lastTrimPos) >= 1) {
    _lastTrimPos = position;
    Publish(PathGuideAdvanced{});
  }

  // The state test comes first because it also notes that the unit has begun to move; behind the
  // distance test it would be skipped near the point.
  if (HasLegEndedByState(*_myUnit2D) || SquaredDistance(position, PathGuiderPos) <= kArrivalSquared) {
    if (isExceedDistance) {
      NextLeg();
    } else {
      Stop(true);
      Publish(PathGuideArrived{});
    }
  }
  // This also runs after a Stop above. The leg list is empty by then, so no new order goes out.
  RestartStalledLeg(position);
}

bool PathGuiderController::HasLegEndedByState(const Unit2D& unit) {
  using State = Unit2D::AnimationState;
  float stateTime = 0;
  const State state = unit.GetAnimationState(stateTime);
  if (state == State::Move) m_stateCheckingStarted = true;
  // The unit may still stand idle when a leg begins. Without the flag, one that had been idle for
  // three seconds would end the leg before its first step.
  return m_stateCheckingStarted && (state == State::Die || (state == State::Idle && stateTime >= kGivenUpIdleSeconds));
}

// After the last leg, the next check finds the unit at its end and stops the guide.
void PathGuiderController::NextLeg() {
  m_stateCheckingStarted = false;
  // With two ends, the first call raises the index to 1 and walks the second leg. The next makes
  // it 2, which clears the flag and sends UpdatePosition into its branch for a final arrival.
  isExceedDistance = ++_destinationPathIndex < _destinationVectorPath.size();
  if (isExceedDistance) WalkLeg();
}

void PathGuiderController::RestartStalledLeg(Vec3 position) {
  moveTime += Clock::Delta();
  if (moveTime < kStallSeconds) return;
  const bool stalled = SquaredDistance(position, _currentPlayerPos) < 1e-10f;
  // Stalled means less than 0.00001 units from the last sample. The order is repeated from the
  // second leg on; the first leg and walks without legs are left alone.
  if (stalled && _destinationPathIndex >= 1 && _destinationPathIndex < _destinationVectorPath.size()) WalkLeg();
  moveTime = 0;
  _currentPlayerPos = position;
}

void PathGuiderController::Stop(bool isPathArrived) {
  // Also ends a search still under way, which would otherwise start a walk after the stop.
  _Search.Reset();
  m_stateCheckingStarted = isExceedDistance = isMove = false;
  _destinationVectorPath.clear();
  IsGuideArrow.Set(false);
  PathGuiderPos = Vec3(0);
  // The quest helper's talk, which a quest walk's arrival starts, comes before the painter puts its arrow away.
  Publish(PathGuideStopped{isPathArrived, _isQuestMove});
  if (const auto painter = PathGuiderPainter::Instance()) painter->Erase(true);
}

}  // namespace farland
