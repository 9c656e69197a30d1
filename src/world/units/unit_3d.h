#pragma once

#include "world/units/unit_2d.h"

namespace farland {

// A unit whose template brings a model and its controller. It turns as a whole, and neither flashes nor has an outline.
class Unit3D : public Unit2D {
 public:
  void CheckChangePoly() override;
  void OnTargeted(bool value) override;
  void StartHitShader(bool /*isCritical*/) override {}
  void StopHitShader() override {}

 private:
  void PlayDirection() override { Object().SetRotation(FromEuler(Rotation())); }
};

}  // namespace farland
