#include "engine/canvas/theme.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "support/absent_error.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

std::string TextOf(const LayoutNode& entry, std::string_view name) {
  const std::string* value = entry.Get(name);
  return value ? *value : std::string();
}

float NumberOf(const LayoutNode& entry, std::string_view name) {
  if (!entry.Get(name)) return 0;
  const std::optional<float> number = ParseNumber<float>(*entry.Get(name));
  if (!number) entry.Fail(fmt::format("needs a number for '{}'", name));
  return *number;
}

template <class Map, class Key>
auto* Lookup(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

const Theme& Theme::Current() { return EngineLocal<Theme>(); }

Theme::Theme() {
  Guarded("The theme", [this] {
    const auto file = Template::Require("ui/theme");
    for (const LayoutNode& entry : file->Root().children) Read(entry);
  });
}

namespace {

// The sizes of a style and of the parts it makes; a part whose size is the user's ("$fontSize") has the style's own. A
// size given to a control rather than to a text is drawn by a label whose weight the control's style sets.
void CollectTextSizes(const LayoutNode& node, std::optional<float> inherited, bool eitherWeight,
                      std::vector<TextSize>& sizes) {
  std::optional<float> size = inherited;
  if (const std::string* written = node.Get("fontSize"); written && !written->starts_with('$')) {
    size = ParseNumber<float>(*written);
  }
  // A style of a text takes the size of every text's where it names none.
  if (size && (node.Get("fontSize") || node.tag == "Text" || (inherited && node.tag == "Style"))) {
    const std::string* bold = node.Get("bold");
    const std::string* serif = node.Get("serif");
    const std::string* outline = node.Get("outline");
    const bool either = eitherWeight || (bold && bold->starts_with('$'));
    TextSize text{.size = *size,
                  .bold = either || (bold && *bold == "true"),
                  .regular = either || !bold || *bold != "true",
                  .serif = serif && *serif == "true",
                  .outline = outline != nullptr};
    if (std::ranges::find_if(sizes, [&](const TextSize& known) {
          return known.size == text.size && known.bold == text.bold && known.regular == text.regular &&
                 known.serif == text.serif && known.outline == text.outline;
        }) == sizes.end()) {
      sizes.push_back(text);
    }
  }
  for (const LayoutNode& child : node.children) CollectTextSizes(child, size, false, sizes);
}

}  // namespace

std::vector<TextSize> Theme::TextSizes() const {
  // A text's style that names no size has the size of every text's.
  std::optional<float> textSize;
  if (const LayoutNode* text = FindStyle("Text", ""); text && text->Get("fontSize")) {
    textSize = ParseNumber<float>(*text->Get("fontSize"));
  }
  std::vector<TextSize> sizes;
  for (const auto& [key, style] : _Styles) {
    const bool isText = key.first == "Text";
    CollectTextSizes(style, isText ? textSize : std::nullopt, !isText, sizes);
  }
  return sizes;
}

void Theme::Read(const LayoutNode& entry) {
  const std::string name = TextOf(entry, "name");
  if (entry.tag == "Color") {
    _Colors[name] = ReadColor(entry, TextOf(entry, "value"));
  } else if (entry.tag == "Look") {
    _Looks[name] = ReadLook(entry);
  } else if (entry.tag == "InlineSprite") {
    _InlineSprites[name] = {TextOf(entry, "icon"), FindColor(TextOf(entry, "color"))};
  } else if (entry.tag == "Fonts") {
    _Fonts = {TextOf(entry, "regular"), TextOf(entry, "bold"), TextOf(entry, "serif"), TextOf(entry, "icons"),
              TextOf(entry, "iconNames")};
  } else if (entry.tag == "Style") {
    LayoutNode style = entry;
    style.Take("name");
    std::string tag = style.Take("for");
    _Styles[{std::move(tag), name}] = std::move(style);
  } else {
    entry.Fail("is no part of a theme");
  }
}

Color Theme::ReadColor(const LayoutNode& entry, std::string_view written) const {
  if (written.empty()) return kClear;
  const std::optional<Color> color = FindColor(written);
  if (!color) entry.Fail(fmt::format("names the unknown colour '{}'", written));
  return *color;
}

Look Theme::ReadLook(const LayoutNode& entry) const {
  const std::vector<std::string> fill = Split(TextOf(entry, "fill"), ' ');
  return {.From = ReadColor(entry, fill.front()),
          .To = ReadColor(entry, fill.back()),
          .Horizontal = TextOf(entry, "horizontal") == "true",
          .Radius = NumberOf(entry, "radius"),
          .Border = NumberOf(entry, "border"),
          .BorderColor = ReadColor(entry, TextOf(entry, "borderColor")),
          .Shadow = NumberOf(entry, "shadow"),
          .ShadowColor = ReadColor(entry, TextOf(entry, "shadowColor")),
          .Shine = ReadColor(entry, TextOf(entry, "shine"))};
}

std::optional<Color> Theme::FindColor(std::string_view name) const {
  const Color* color = Lookup(_Colors, name);
  return color ? *color : Color::Parse(name);
}

const Look* Theme::FindLook(std::string_view name) const { return Lookup(_Looks, name); }

const InlineSprite* Theme::FindInlineSprite(std::string_view name) const { return Lookup(_InlineSprites, name); }

const LayoutNode* Theme::FindStyle(const std::string& tag, const std::string& name) const {
  return Lookup(_Styles, std::pair(tag, name));
}

Color ThemeColor(std::string_view name) {
  const std::optional<Color> color = Theme::Current().FindColor(name);
  if (!color) throw AbsentError(fmt::format("names the unknown colour '{}'", name));
  return *color;
}

}  // namespace farland
