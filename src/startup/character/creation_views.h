#pragma once

#include <string>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"

namespace farland {

// A kind of weapon that the class on show can use.
class WeaponIconView : public Component {
 public:
  void SettingView(const std::string& weaponStr);

 private:
  Control<Image> _WeaponIcon{this, "WeaponIcon"};
  Control<Text> _WeaponName{this, "WeaponName"};
};

// On a class's toggle: hides it unless the creation table offers that class.
class NewCharToggleView : public Component {
 public:
  void Refresh();
  void Configure(LayoutReader& reader) override;

 private:
  int _UnitIndex = 0;
};

}  // namespace farland
