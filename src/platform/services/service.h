#pragma once

#include "engine/scene/ref.h"

namespace farland {

// A service of the hub, which it lives as long as.
class IService : public Lifetime {
 public:
  virtual ~IService() = default;

  // Once all the services exist.
  virtual void ServiceAwake() {}
  // At the hub's first frame.
  virtual void ServiceStart() {}
};

}  // namespace farland
