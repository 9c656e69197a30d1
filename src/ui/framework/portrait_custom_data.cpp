/*
 * Reads a portrait's own size and place from its layout and applies them on top of the scale and
 * step its caller gives.
 */
#include "ui/framework/portrait_custom_data.h"

#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(PortraitCustomData,
                       "optional on a form's portrait; the sample portraits keep the default size and place");

void PortraitCustomData::Configure(LayoutReader& reader) {
  reader.Read("portraitSize", Size);
  reader.Read("uiPosition", UiPosition);
}

void PlacePortrait(SceneObject& portrait, float scale, float step) {
  float size = scale;
  Vec2 place{0};
  if (const auto* data = portrait.Peek<PortraitCustomData>()) {
    // With a scale of 2, a step of 3, a Size of 1.5 and a UiPosition of (10, 0), the portrait is
    // drawn at scale 3 and stands at (30, 0).
    size *= data->Size;
    place = data->UiPosition * step;
  }
  portrait.SetLocalScale({size, size, 1});
  portrait.SetLocalPosition({place.x, place.y, 0});
}

}  // namespace farland
