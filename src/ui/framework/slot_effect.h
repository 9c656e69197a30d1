#pragma once

#include <string>

#include "engine/scene/control.h"

namespace farland {

// One effect asset that a slot shows. A load that something has overtaken is thrown away when it arrives.
class SlotEffect {
 public:
  // Each replaces what was shown before.
  void Show(const std::string& key, SceneObject& parent, bool behindSiblings = false);
  // Placed by the caller; a zero scale keeps the asset's own.
  void ShowAt(const std::string& key, SceneObject& parent, Vec3 localPos, Vec3 localScale);
  // Grades below 2 have no effect.
  void ShowGrade(int grade, Ref<SceneObject> parent);
  // Plays the shown effect again from its start, or shows it when none is shown yet.
  void Play(const std::string& key, SceneObject& parent);
  void Clear();

  Ref<SceneObject> Instance() const { return _Instance; }

 private:
  void Load(const std::string& key, SceneObject& parent, Vec3 localPos, Vec3 localScale, bool behindSiblings);

  Scope _Load;
  Ref<SceneObject> _Instance;
};

// On the root of a grade effect, for slots whose icon is smaller than their frame.
class SlotGradeEffectView : public Component {
 public:
  void ChangeMaskSize(float sizeX, float sizeY);

 private:
  Control<SceneObject> _maskRect{this, "Mask", kOptional};
};

}  // namespace farland
