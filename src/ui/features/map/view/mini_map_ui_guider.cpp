/*
 * Marks the path of a walk with pooled objects and moves the marking along as the player advances.
 * SpawnGuideArrows stores the path and step and lays the first markers; CheckRemoveGuideArrows
 * then recycles passed ones and continues from _nextIndex, where the last laying stopped. Both go
 * through AddGuideArrow, and both must be given the same ImageType for one path, since it decides
 * how a marker's position is read back.
 */
#include "ui/features/map/view/mini_map_ui_guider.h"

#include <algorithm>

#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/master_pool.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(MiniMapUIGuider);

void MiniMapUIGuider::Configure(LayoutReader& reader) {
  // Set before the two layers, which copy it as their parent.
  _GuiderArrowRoot = Object();
  _GuiderArrowObj = {Template::Require(reader.Require("arrow")), _GuiderArrowRoot};
  _GuiderEndCrossObj = {Template::Require(reader.Require("endCross")), _GuiderArrowRoot};
}

// An interval below 1 would never advance; it counts as 1.
void MiniMapUIGuider::SpawnGuideArrows(std::vector<Vec3> vectorPath, ImageType type, int interval,
                                       int creationCountInScreen) {
  _interval = std::max(interval, 1);
  _vectorPath = std::move(vectorPath);
  _pathLength = static_cast<int>(_vectorPath.size());
  RecycleGuideArrows();
  // The limit counts path points, not markers. With 20 points, an interval of 3 and a limit of 10,
  // markers stand at 0, 3, 6 and 9, and _nextIndex is left at 12 for the first replacement.
  const int limit =
      creationCountInScreen > 0 && creationCountInScreen < _pathLength ? creationCountInScreen : _pathLength;
  for (int index = 0; index < limit; index += _interval) AddGuideArrow(index, _interval, type);
}

// Both indices are clamped to the last point, so equal indices mean the path is used up. With 10
// points and an interval of 3, index 6 gives 6 and 9, while index 9 gives 9 and 9 and lays
// nothing.
bool MiniMapUIGuider::UpdateIndexAndCheckCreatePathGuider(int index, int interval) {
  _currentIndex = std::min(_pathLength - 1, index);
  _nextIndex = std::min(_pathLength - 1, index + interval);
  return _currentIndex == _nextIndex;
}

// On the ground a marker stands a little above it, facing the next point.
void MiniMapUIGuider::AddGuideArrow(int index, int interval, ImageType type) {
  // The length is tested first because an empty path would clamp both indices to -1.
  if (_pathLength == 0 || UpdateIndexAndCheckCreatePathGuider(index, interval)) return;
  const Vec3 point = _vectorPath[_currentIndex];
  Ref<SceneObject> marker;
  if (type == ImageType::GAMEOBJECT) {
    const Vec3 toward = _vectorPath[_nextIndex] - point;
    marker = MasterPool::Spawn(_GuiderArrowObj.source, nullptr, Vec3(point.x, 0.2f, point.z));
    // Two equal points give no direction, and a zero vector cannot be normalized.
    if (marker && glm::length(toward) > 0)
      marker->SetRotation(glm::quatLookAtLH(glm::normalize(toward), Vec3(0, 1, 0)));
  } else {
    // The cross marks the start of the last step: with 10 points and an interval of 3, index 3
    // gets an arrow (6 < 9) and index 6 the cross (9 is not below 9).
    const MarkerLayer& layer = index + interval < _pathLength - 1 ? _GuiderArrowObj : _GuiderEndCrossObj;
    marker = MasterPool::Spawn(layer.source, layer.parent.Get(), MiniMapHelper::ToMiniMap(point));
  }
  if (marker) _guiderArrowList.push_back(marker);
}

void MiniMapUIGuider::RecycleGuideArrows() {
  for (const Ref<SceneObject>& marker : std::exchange(_guiderArrowList, {})) MasterPool::Recycle(marker);
}

void MiniMapUIGuider::SetActiveGuideArrows(bool value) {
  for (const Ref<SceneObject>& marker : _guiderArrowList) {
    if (marker) marker->SetActive(value);
  }
}

// The first marker that is no nearer the destination than the player, and within a world unit of the player, has been
// passed; it goes with every one before it, and as many follow from the rest of the path.
void MiniMapUIGuider::CheckRemoveGuideArrows(ImageType type, float positionScale) {
  const auto battle = Battle::Instance();
  const Ref<Unit2D> player = EntityManager::MyUnit();
  if (!battle || !player) return;
  // Drops the height and converts to marker units. For markers on the picture `positionScale` has
  // to equal the scale used by ToMiniMap, or the distances below would mix units.
  const auto ground = [positionScale](Vec3 world) { return Vec3(world.x * positionScale, 0, world.z * positionScale); };
  const Vec3 destination = ground(battle->PlayerDestination), position = ground(player->Position());
  const float remaining = glm::distance(destination, position);
  std::optional<size_t> passed;
  for (size_t i = 0; i < _guiderArrowList.size() && !passed; ++i) {
    const Vec3 local = _guiderArrowList[i] ? _guiderArrowList[i]->LocalPosition() : Vec3(0);
    // ToMiniMap puts the world's z into the picture's y.
    const Vec3 marker(local.x, 0, type == ImageType::GAMEOBJECT ? local.z : local.y);
    // With a scale of 1, the destination at x 10 and the player at 4, 6 units remain; a marker at
    // 3.5 is 6.5 from the destination and 0.5 from the player, so it is passed.
    if (glm::distance(destination, marker) >= remaining && glm::distance(position, marker) < positionScale) passed = i;
  }
  if (!passed) return;
  // Runs from the passed marker down to 0, so an erase does not shift the entries still to go.
  // Replacements are appended behind them, and none is added once the path is used up.
  for (size_t j = *passed + 1; j-- > 0;) {
    MasterPool::Recycle(_guiderArrowList[j]);
    _guiderArrowList.erase(_guiderArrowList.begin() + static_cast<std::ptrdiff_t>(j));
    AddGuideArrow(_nextIndex, _interval, type);
  }
}

}  // namespace farland
