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

// Draws a loaded portrait at `scale` times the size its data asks, moved `step` units for each unit of its
// `uiPosition`; a portrait without data keeps its middle at the parent's.
void PlacePortrait(SceneObject& portrait, float scale, float step);

}  // namespace farland
