#pragma once

#include "engine/scene/component.h"

namespace farland {

// On a portrait's root: how large, and where, the windows are to show it. Attributes: `portraitSize`, `uiPosition`.
class PortraitCustomData : public Component {
 public:
  void Configure(LayoutReader& reader) override;

  float Size = 1;
  Vec2 UiPosition{0};
};

}  // namespace farland
