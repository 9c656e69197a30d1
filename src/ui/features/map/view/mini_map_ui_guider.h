#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "ui/features/map/view/mini_map_markers.h"

namespace farland {

// The path of a walk: markers along its points on the area map's picture (`UI`), or on the ground of the field
// (`GAMEOBJECT`), the last one on the picture a cross, taken away as the player passes them. Attributes: `arrow` and
// `endCross` (the markers' layouts); its own object holds the picture's markers.
class MiniMapUIGuider : public Component {
 public:
  enum class ImageType { GAMEOBJECT, UI };

  // Lays the markers of a new path, one every `interval` points; `creationCountInScreen` above 0 lays them only over
  // the path's first points, and the rest follow as the first are passed.
  void SpawnGuideArrows(std::vector<Vec3> vectorPath, ImageType type, int interval, int creationCountInScreen = 0);
  void RecycleGuideArrows();
  void SetActiveGuideArrows(bool value);
  // Takes away the markers that the player has passed, with `positionScale` marker units to a world unit.
  void CheckRemoveGuideArrows(ImageType type, float positionScale);
  int Count() const { return static_cast<int>(_guiderArrowList.size()); }

  void Configure(LayoutReader& reader) override;

 private:
  void AddGuideArrow(int index, int interval, ImageType type);
  // True when there is no marker to lay from `index`.
  bool UpdateIndexAndCheckCreatePathGuider(int index, int interval);

  MarkerLayer _GuiderArrowObj, _GuiderEndCrossObj;
  Ref<SceneObject> _GuiderArrowRoot;
  std::vector<Ref<SceneObject>> _guiderArrowList;
  int _pathLength = 0;
  int _currentIndex = 0, _nextIndex = 0;
  int _interval = 1;
  std::vector<Vec3> _vectorPath;
};

}  // namespace farland
