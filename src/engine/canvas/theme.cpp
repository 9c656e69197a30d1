/*
 * Reads the entries of the theme file in the constructor into maps, which the Find methods then
 * search. Read takes the entries in file order, so a named colour must stand before the looks and
 * inline sprites that use it, and a later entry replaces an earlier one with the same key.
 * TextSizes walks the stored styles afterwards and gathers the distinct text sizes and faces that
 * they ask for.
 */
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

// An absent attribute is 0, while one that is present but no number fails the entry.
float NumberOf(const LayoutNode& entry, std::string_view name) {
  if (!entry.Get(name)) return 0;
  const std::optional<float> number = ParseNumber<float>(*entry.Get(name));
  if (!number) entry.Fail(fmt::format("needs a number for '{}'", name));
  return *number;
}

// The pointer leads into the map itself. The theme's maps change only while its constructor reads,
// so it holds as long as the theme does.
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

// What a part says of its text, or else the styles that it names, the later the stronger, as a layout applies them.
const std::string* TextAttribute(const Theme& theme, const LayoutNode& node, std::string_view name) {
  if (const std::string* own = node.Get(name)) return own;
  if (node.tag != "Text" || !node.Get("style")) return nullptr;
  const std::vector<std::string> styles = Split(*node.Get("style"), ' ', EmptyParts::Drop);
  for (auto style = styles.rbegin(); style != styles.rend(); ++style) {
    const LayoutNode* named = theme.FindStyle("Text", *style);
    // The style for any tag counts only where Text has none of that name, not where that one
    // merely lacks the attribute.
    if (!named) named = theme.FindStyle("", *style);
    if (const std::string* given = named ? named->Get(name) : nullptr) return given;
  }
  return nullptr;
}

// The sizes of a style and of the parts it makes; a part whose size is the user's ("$fontSize") has the style's own. A
// size given to a control rather than to a text is drawn by a label whose weight the control's style sets.
void CollectTextSizes(const Theme& theme, const LayoutNode& node, std::optional<float> inherited, bool eitherWeight,
                      std::vector<TextSize>& sizes) {
  std::optional<float> size = inherited;
  const std::string* written = TextAttribute(theme, node, "fontSize");
  // A "$" value leaves the inherited size standing; a value that is no number leaves none, for
  // this node or for its children to inherit.
  if (written && !written->starts_with('$')) size = ParseNumber<float>(*written);
  // A style of a text takes the size of every text's where it names none.
  if (size && (written || node.tag == "Text" || (inherited && node.tag == "Style"))) {
    const std::string* bold = TextAttribute(theme, node, "bold");
    const std::string* serif = TextAttribute(theme, node, "serif");
    const std::string* outline = TextAttribute(theme, node, "outline");
    // Either weight sets both flags below. Otherwise "true" sets bold alone, and an absent
    // attribute regular alone.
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
  // Children inherit this node's size but not its free weight, which belongs to the root of a
  // control's style.
  for (const LayoutNode& child : node.children) CollectTextSizes(theme, child, size, false, sizes);
}

}  // namespace

std::vector<TextSize> Theme::TextSizes() const {
  // A text's style that names no size has the size of every text's.
  std::optional<float> textSize;
  if (const LayoutNode* text = FindStyle("Text", ""); text && text->Get("fontSize")) {
    textSize = ParseNumber<float>(*text->Get("fontSize"));
  }
  std::vector<TextSize> sizes;
  // With 18 as every text's size, a Text style that says only that it is bold yields 18 in bold. A
  // style for another tag that sets 20 on itself yields 20 in both weights.
  for (const auto& [key, style] : _Styles) {
    const bool isText = key.first == "Text";
    CollectTextSizes(*this, style, isText ? textSize : std::nullopt, !isText, sizes);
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
    // An unknown colour leaves the tint empty here instead of failing the entry.
    _InlineSprites[name] = {TextOf(entry, "icon"), FindColor(TextOf(entry, "color"))};
  } else if (entry.tag == "Fonts") {
    _Fonts = {TextOf(entry, "regular"), TextOf(entry, "bold"), TextOf(entry, "serif"), TextOf(entry, "icons"),
              TextOf(entry, "iconNames")};
  } else if (entry.tag == "Style") {
    // Works on a copy, as the entry is const: name and tag become the key, and the rest is what
    // the style gives.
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
  // A single colour is both the first and the last part, so From and To are equal; of three, the
  // middle one goes unread.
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
  // The theme's own names come first, so an entry wins over a spelling that Color::Parse also
  // accepts.
  const Color* color = Lookup(_Colors, name);
  return color ? *color : Color::Parse(name);
}

const Look* Theme::FindLook(std::string_view name) const { return Lookup(_Looks, name); }

const InlineSprite* Theme::FindInlineSprite(std::string_view name) const { return Lookup(_InlineSprites, name); }

// Matches tag and name exactly: a caller who also wants the styles for any tag must ask again with
// the empty tag.
const LayoutNode* Theme::FindStyle(const std::string& tag, const std::string& name) const {
  return Lookup(_Styles, std::pair(tag, name));
}

Color ThemeColor(std::string_view name) {
  const std::optional<Color> color = Theme::Current().FindColor(name);
  if (!color) throw AbsentError(fmt::format("names the unknown colour '{}'", name));
  return *color;
}

}  // namespace farland
