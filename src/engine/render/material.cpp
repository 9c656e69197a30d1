/*
 * Turns the words of a layout attribute into a blend, a shade and a tint.
 */
#include "engine/render/material.h"

#include "engine/scene/layout_reader.h"

namespace farland {

void Material::Read(LayoutReader& reader, std::string_view attribute) {
  const auto words = reader.Get<std::vector<std::string>>(attribute);
  // Past here the old material is gone: "grey" read over an additive one gives alpha blending
  // again. Of two words for the same field, the later wins.
  if (!words) return;
  *this = {};
  for (const std::string& word : *words) {
    if (word == "additive") {
      blend = Blend::Additive;
    } else if (word == "grey") {
      shade = Shade::Grey;
    } else if (word == "silhouette") {
      shade = Shade::Silhouette;
    } else if (const std::optional<Color> color = Color::Parse(word)) {
      tint = *color;
    } else {
      reader.Fail("has a material with the unknown word '" + word + "'");
    }
  }
}

}  // namespace farland
