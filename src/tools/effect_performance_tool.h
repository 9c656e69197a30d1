#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"

namespace farland {

class Template;
using TemplatePtr = std::shared_ptr<const Template>;

// A selection button of the effect performance scene: the effect it stands for. Its child toggle marks the effect
// for the random grid.
class EffectPerformanceToolBtn : public Component {
 public:
  TemplatePtr prefab;
};

// A stress test: fills a grid of cells around the tool with pooled effects, or with animated units.
// Attributes: `prefabs` (layout keys), `button`, `content`, `unit`, `animations` (animator keys), `x`, `z`, `unitX`,
// `unitZ` (the four size inputs).
class EffectPerformanceTool : public Component {
 public:
  static constexpr double kEffectSeconds = 3;

  // Integer halves either side of the cut position: a size below 2 gives none, an odd one a cell fewer.
  static std::vector<std::pair<int, int>> Cells(Vec3 position, int32_t xSize, int32_t zSize);

  void Configure(LayoutReader& layout) override;

  void Test() { CreateEffectCount(); }
  void CreateEffectCount();
  void CreateRandomEffect();
  void SetUnit();
  // A size that is not a whole number becomes 1, and so does its input.
  void Check(const std::string& x, const std::string& z);
  void CheckCharacter(const std::string& x, const std::string& z);

  std::vector<TemplatePtr> Prefabs;
  std::vector<Ref<EffectPerformanceToolBtn>> btns;
  TemplatePtr PrefabButton;
  Ref<SceneObject> Content;
  int32_t xScale = 30;
  int32_t zScale = 30;
  TemplatePtr UnitPrefab;
  std::vector<AnimatorControllerPtr> animations;
  TemplatePtr TargetPrefab;
  Ref<TextInput> inputfieldX, inputfieldZ, unitInputfieldX, unitInputfieldZ;
  int32_t unitXScale = 0;
  int32_t unitZScale = 0;
  std::vector<Ref<SceneObject>> createdUnits;

 protected:
  void OnCreate() override;

 private:
  void Place(const TemplatePtr& effect, int x, int z);
  Routine Recycle(Ref<SceneObject> v, double t);

  std::vector<std::string> _PrefabNames;  // the layout keys, which the buttons show
};

}  // namespace farland
