#pragma once

#include "engine/render/draw_list.h"

namespace farland {

// How a renderer's picture is put on the screen. In a layout it is a few words, in any order: `additive`, `grey` or
// `silhouette`, and a colour. material="grey #9fd8ff" is frozen; material="additive #ffb040" glows.
struct Material {
  Color tint;
  Shade shade = Shade::Normal;
  Blend blend = Blend::Alpha;

  // Leaves the material as it is without the attribute.
  void Read(LayoutReader& reader, std::string_view attribute);
  bool operator==(const Material&) const = default;
};

}  // namespace farland
