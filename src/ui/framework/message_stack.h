#pragma once

#include <string>

#include "engine/scene/control.h"

namespace farland {

// A few short lines that vanish together, `seconds` after the newest. Each is a copy of the child "Line".
class MessageStack : public Component {
 public:
  // Beyond `lines`, the oldest gives way.
  void Push(std::string text);
  // Hides the lines until the next one comes; the timer runs on.
  void Hide() { _Lines->SetActive(false); }

  void Configure(LayoutReader& reader) override;

 private:
  void Clear();

  Control<SceneObject> _Template{this, "Line"};
  Control<SceneObject> _Lines{this, "Lines"};
  int _MostLines = 1;
  float _Seconds = 2;
  Subscription _CloseTimer;
};

}  // namespace farland
