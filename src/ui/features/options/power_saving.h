#pragma once

#include "engine/rx/observable.h"
#include "engine/scene/engine.h"

namespace farland {

// Whether the power-saving screen shows. Sounds, effects and tooltips elsewhere stay quiet while it does (the option
// store's alerts sound all the same). The screen sets it as it shows and hides its base, and clears it when it goes.
class PowerSaving {
 public:
  static bool IsOn() { return State().Get(); }
  static const Observable<bool>& On() { return State(); }
  static void Show(bool on) { State().Set(on); }

 private:
  static Observable<bool>& State() {
    struct Holder {
      Observable<bool> on{false};
    };
    return EngineLocal<Holder>().on;
  }
};

}  // namespace farland
