#pragma once

#include "engine/scene/component.h"

namespace farland {

// The base of the maker's components. A base class may put work of its own in front of OnAwake, which is why
// subclasses override that rather than OnCreate.
class VessaBehaviour : public Component {
 protected:
  virtual void OnAwake() {}
  virtual void OnUpdate() {}

  void OnCreate() override { OnAwake(); }

 private:
  void OnFrame() override { OnUpdate(); }
};

}  // namespace farland
