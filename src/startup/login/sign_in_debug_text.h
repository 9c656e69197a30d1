#pragma once

#include "engine/scene/component.h"

namespace farland {

// In a development build, writes who is signed in into the Text on its object, once a second; on the title screen it
// stays hidden where the typed id is the way in. A developer may add it to a scene; no code creates it.
class ServiceManagerDebugText : public Component {
 private:
  void OnCreate() override;
  Routine Refresh();
};

}  // namespace farland
