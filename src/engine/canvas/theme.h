#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"
#include "engine/scene/layout_node.h"

namespace farland {

// A background that is computed rather than painted, so it is sharp at every size. Lengths are canvas units.
struct Look {
  Color From = kClear, To = kClear;  // Top to bottom, or left to right.
  bool Horizontal = false;
  float Radius = 0;
  float Border = 0;
  Color BorderColor = kClear;
  float Shadow = 0;
  Color ShadowColor = kClear;
  Color Shine = kClear;  // A line inside the top edge.

  bool IsPlain() const { return From == To && Radius == 0 && Border == 0 && Shadow == 0 && Shine.a == 0; }
};

struct InlineSprite {
  std::string Icon;
  std::optional<Color> Tint;
};

struct FontFiles {
  std::string Regular, Bold, Serif, Icons, IconNames;
};

// The colours, looks and styles of ui/theme.xml; docs/layouts.md describes the file.
// A size of text that the theme's styles give, with what they say of its face.
struct TextSize {
  float size = 0;
  bool bold = false;  // or, where the style leaves it to its user, either
  bool regular = true;
  bool serif = false;
  bool outline = false;
};

class Theme {
 public:
  static const Theme& Current();

  // Loads the built-in theme. If that fails it logs why and stays empty.
  Theme();

  // A theme colour or a "#" code.
  std::optional<Color> FindColor(std::string_view name) const;
  const Look* FindLook(std::string_view name) const;
  const InlineSprite* FindInlineSprite(std::string_view name) const;
  // The empty name is the style of all elements of the tag; the empty tag holds the styles for any tag.
  const LayoutNode* FindStyle(const std::string& tag, const std::string& name) const;
  const FontFiles& Fonts() const { return _Fonts; }
  // Every size of text that a style names, once for each way it is drawn.
  std::vector<TextSize> TextSizes() const;

 private:
  void Read(const LayoutNode& entry);
  Color ReadColor(const LayoutNode& entry, std::string_view written) const;
  Look ReadLook(const LayoutNode& entry) const;

  std::map<std::string, Color, std::less<>> _Colors;
  std::map<std::string, Look, std::less<>> _Looks;
  std::map<std::string, InlineSprite, std::less<>> _InlineSprites;
  std::map<std::pair<std::string, std::string>, LayoutNode> _Styles;
  FontFiles _Fonts;
};

// The theme's colour of that name, or a "#" code. An unknown one throws.
Color ThemeColor(std::string_view name);

}  // namespace farland
