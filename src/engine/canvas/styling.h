#pragma once

#include <optional>
#include <string_view>

#include "engine/canvas/layout_box.h"
#include "engine/scene/layout_reader.h"

namespace farland {

// Gives an element the attributes and the parts of its theme styles.
void ApplyStyles(LayoutNode& element);

// Attribute values that several elements share.
std::optional<Color> ReadThemeColor(LayoutReader& reader, std::string_view name);
void ReadInsets(LayoutReader& reader, std::string_view name, Insets& insets);
LayoutRules ReadLayoutRules(LayoutReader& reader);

}  // namespace farland
