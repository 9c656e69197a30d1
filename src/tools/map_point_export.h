#pragma once

#include <filesystem>
#include <vector>

#include "engine/scene/component.h"

namespace farland {

// Appends the ground position of each exported object to a text file of the project, one "x,z" line each. Run from
// the project's folder; the file is created when missing and never emptied, so a second run adds the points again.
class MapPointExport {
 public:
  // `base` first, then its descendants in hierarchy order.
  static std::vector<Ref<SceneObject>> CollectTree(SceneObject& base);
  static void Append(const std::filesystem::path& file, const std::vector<Ref<SceneObject>>& points);
};

// On start, exports the spawn markers under `SpawnPointBase` that stand exactly on the ground (y = 0).
class SpawnPointMaker : public Component {
 public:
  static constexpr const char* kFile = "content/exports/SpawnPoints.txt";

  void Configure(LayoutReader& layout) override;
  void MakeTxt() const;

  Ref<SceneObject> _SpawnPointBase;
  std::vector<Ref<SceneObject>> _SpawnPoints_Temp;
  std::vector<Ref<SceneObject>> _SpawnPoints;

 protected:
  void OnStart() override;
};

// On start, gives a box collider to each object under `MapBase` (itself included) that is neither on the Tile layer
// nor drawn, then exports every one that carries a box collider.
class ColliderMapMaker : public Component {
 public:
  static constexpr const char* kFile = "content/exports/ColliderMap.txt";

  void Configure(LayoutReader& layout) override;
  void MakeTxt() const;

  Ref<SceneObject> _MapBase;
  std::vector<Ref<SceneObject>> _MapPoints_Temp;

 protected:
  void OnStart() override;
};

}  // namespace farland
