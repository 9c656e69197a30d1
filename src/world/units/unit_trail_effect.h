#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/control.h"

namespace farland {

class SpriteRenderer;

// Leaves fading after-images behind a unit that rushes or steps back.
// Attributes: `cloneDistance`, `maxTrailCount`, `changeAlphaSpeed`, `RushMaterial`, `BackStepMaterial`.
class UnitTrailEffect : public Component {
 public:
  void Show(bool bIsRush);
  void Clear();

  void Configure(LayoutReader& layout) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<UnitTrailEffect>(); }
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  void OnDestroy() override { Clear(); }
  Routine LeaveImages(Material material);
  void MakeImage(const Material& material);

  Control<SpriteRenderer> sr{this, "Body"};
  float _cloneDistance = 0.2f;
  int _maxTrailCount = 10;
  float _changeAlphaSpeed = 1;
  Material _RushMaterial;
  Material _BackStepMaterial;
  std::vector<Ref<SceneObject>> clones;
};

}  // namespace farland
