#pragma once

#include "engine/scene/component.h"

namespace farland {

// A dialog of the guild window: shown over it, closed by its buttons or the back key.
class GuildPopup : public Component {
 public:
  void Show();
  void Hide();
};

}  // namespace farland
