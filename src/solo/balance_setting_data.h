#pragma once

namespace farland::solo {

// Switches for balance tests of the simulation. Play leaves them at these values.
struct BalanceSettingData {
  bool Undead = false;
  bool Movable = true;
  bool Attackable = true;
  bool Resurrection = true;
  bool isSkillSucceedEverytime = false;
  bool NoMana = false;
};

}  // namespace farland::solo
