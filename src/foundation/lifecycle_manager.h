#pragma once

#include "engine/scene/engine.h"

namespace farland {

class LifecycleManager {
 public:
  // True from the moment the application announces its end, so also in the OnDestroy calls that follow.
  static bool IsQutting() { return Engine::Current().IsQuitting(); }
};

}  // namespace farland
