#pragma once

#include "engine/scene/engine.h"

namespace farland {

// Whether the power-saving screen shows. Sounds, effects and tooltips elsewhere stay quiet while it does (the option
// store's alerts sound all the same). The screen sets it as it shows and hides its base, and clears it when it goes.
class PowerSaving {
 public:
  static bool IsOn() { return State(); }
  static void Show(bool on) { State() = on; }

 private:
  static bool& State() {
    struct Holder {
      bool on = false;
    };
    return EngineLocal<Holder>().on;
  }
};

}  // namespace farland
