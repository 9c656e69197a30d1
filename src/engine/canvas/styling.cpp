/*
 * Merges theme styles into a layout element before it is built, and reads the attributes that
 * elements share. ApplyStyles lets StylesOf rank the matching styles, fills in their attributes as
 * defaults, and then lets AddParts graft one style's child nodes into the element, with the
 * element's own children moved into the slots or the body. The Read functions work later, on the
 * merged attributes, and mostly leave a value as it was when its attribute is absent.
 */
#include "engine/canvas/styling.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/canvas/theme.h"
#include "engine/scene/layout_registry.h"

namespace farland {
namespace {

// What an element says about its children, which follows them into its body.
constexpr std::array kBodyAttributes{"flow", "gap", "padding", "align", "justify", "columns", "cell"};

// "size" is short for two attributes, either of which may override a style's.
void SplitSize(LayoutNode& node) {
  // One number serves both sides: "40" gives a width and a height of 40. A width or height written
  // beside it wins.
  if (!node.Get("size")) return;
  const std::vector<std::string> words = Split(node.Take("size"), ' ', EmptyParts::Drop);
  if (words.empty() || words.size() > 2) node.Fail("needs one or two numbers for 'size'");
  if (!node.Get("width")) node.Set("width", words.front());
  if (!node.Get("height")) node.Set("height", words.back());
}

// Strongest first.
std::vector<const LayoutNode*> StylesOf(LayoutNode& element) {
  // Each name goes to the front, so later names are stronger, and a style stands just before its
  // base. For "a b", where b has the base c, the order is b, c, a, and then the general styles.
  // The base of a base is not followed.
  const Theme& theme = Theme::Current();
  std::vector<const LayoutNode*> styles;
  bool hasOwnKind = false;
  for (const std::string& name : Split(element.Take("style"), ' ', EmptyParts::Drop)) {
    const LayoutNode* style = theme.FindStyle(element.tag, name);
    hasOwnKind |= style != nullptr;
    if (!style) style = theme.FindStyle("", name);
    if (!style) element.Fail(fmt::format("names the unknown style '{}'", name));
    if (const std::string* base = style->Get("base"))
      styles.insert(styles.begin(), theme.FindStyle(element.tag, *base));
    styles.insert(styles.begin(), style);
  }
  // A style without a tag does not count as the element's own kind, so the tag's default still
  // applies beneath it.
  if (!hasOwnKind) styles.push_back(theme.FindStyle(element.tag, "default"));
  styles.push_back(theme.FindStyle(element.tag, ""));
  // Lookups for a base, the default or the bare tag may have found nothing, and ApplyStyles
  // dereferences every entry.
  std::erase(styles, nullptr);
  return styles;
}

// Fills the element's values into a style's parts, and notes the attributes that were used.
void FillIn(std::vector<LayoutNode>& parts, const LayoutNode& element, std::set<std::string>& used) {
  // Only the presence of the named attribute counts, not its value. This test does not mark the
  // attribute as used; a '$' reference does.
  std::erase_if(parts, [&](const LayoutNode& part) { return part.Get("if") && !element.Get(*part.Get("if")); });
  for (LayoutNode& part : parts) {
    part.Take("if");
    part.file = element.file;
    part.line = element.line;
    for (LayoutNode::Attribute& attribute : std::exchange(part.attributes, {})) {
      if (attribute.value.starts_with('$')) {
        // "$label" takes the element's label. Without one the attribute is dropped, not left
        // empty. The value is copied, because another part may refer to the same name; AddParts
        // takes it off the element once the whole tree is filled.
        const std::string* given = element.Get(*used.insert(attribute.value.substr(1)).first);
        if (!given) continue;
        attribute.value = *given;
      }
      part.attributes.push_back(std::move(attribute));
    }
    FillIn(part.children, element, used);
  }
}

LayoutNode& PartNamed(std::vector<LayoutNode>& parts, const std::string& name, const LayoutNode& asker) {
  for (LayoutNode& part : parts) {
    if (LayoutNode* found = part.Find(name)) return *found;
  }
  asker.Fail(fmt::format("finds no part '{}'", name));
}

// A component's tag stays on the element that it was written in, and so do that component's records.
bool StaysOnElement(const LayoutNode& child) {
  // So an Include, a known element or a component with a name moves to a slot or the body, and all
  // other tags stay.
  return child.tag != "Include" && !FindElement(child.tag) && !(FindComponentFactory(child.tag) && child.Get("name"));
}

void AddParts(LayoutNode& element, std::vector<LayoutNode> parts) {
  std::set<std::string> used;
  FillIn(parts, element, used);
  for (const std::string& name : used) element.Take(name);

  const std::string body = element.Take("body");
  if (!body.empty()) {
    // The children will live in the body part, so the attributes that arrange them must move there
    // too.
    for (const char* name : kBodyAttributes) {
      if (element.Get(name)) PartNamed(parts, body, element).Set(name, element.Take(name));
    }
  }
  std::vector<LayoutNode> own;
  for (LayoutNode& child : element.children) {
    // A child's own slot goes before the style's body. With neither, the child stays directly
    // under the element, after the style's parts.
    const std::string place = StaysOnElement(child) ? "" : child.Get("slot") ? child.Take("slot") : body;
    if (place.empty()) {
      own.push_back(std::move(child));
    } else {
      PartNamed(parts, place, child).children.push_back(std::move(child));
    }
  }
  std::ranges::move(own, std::back_inserter(parts));
  element.children = std::move(parts);
}

void ReadLength(LayoutReader& reader, std::string_view name, std::optional<float>& length) {
  // "auto" and a missing attribute both leave the length unset; anything else must be a number.
  if (reader.Get(name).value_or("auto") != "auto") length = reader.Require<float>(name);
}

void ReadAlign(LayoutReader& reader, std::string_view name, std::optional<Align>& align) {
  using enum Align;
  reader.Choose(name, align, {{"start", Start}, {"center", Center}, {"end", End}, {"stretch", Stretch}});
}

void ReadAnchor(LayoutReader& reader, std::optional<Anchor>& anchor) {
  using enum Align;
  // The first of each pair is across, the second is down. "none" lets an element undo an anchor
  // that a style would give it.
  reader.Choose("anchor", anchor,
                {{"none", std::nullopt},
                 {"top-left", Anchor{Start, Start}},
                 {"top", Anchor{Center, Start}},
                 {"top-right", Anchor{End, Start}},
                 {"left", Anchor{Start, Center}},
                 {"center", Anchor{Center, Center}},
                 {"right", Anchor{End, Center}},
                 {"bottom-left", Anchor{Start, End}},
                 {"bottom", Anchor{Center, End}},
                 {"bottom-right", Anchor{End, End}},
                 {"fill", Anchor{Stretch, Stretch}},
                 {"fill-top", Anchor{Stretch, Start}},
                 {"fill-bottom", Anchor{Stretch, End}},
                 {"fill-left", Anchor{Start, Stretch}},
                 {"fill-right", Anchor{End, Stretch}}});
}

}  // namespace

void ApplyStyles(LayoutNode& element) {
  // Must come before the styles: otherwise a style's width would already be in place when the
  // element's own size is split.
  SplitSize(element);
  const LayoutNode* withParts = nullptr;
  for (const LayoutNode* style : StylesOf(element)) {
    // A copy, since the loop below moves the strings out and the theme's style must stay whole for
    // the next element.
    LayoutNode defaults{.attributes = style->attributes};
    SplitSize(defaults);
    for (LayoutNode::Attribute& attribute : defaults.attributes) {
      element.SetDefault(std::move(attribute.name), std::move(attribute.value));
    }
    // Attributes add up over all the styles, but parts come from the strongest style that has
    // some; they are not mixed.
    if (!withParts && !style->children.empty()) withParts = style;
  }
  // Last, so that '$' references and the body also find values that came from the styles.
  if (withParts) AddParts(element, withParts->children);
}

std::optional<Color> ReadThemeColor(LayoutReader& reader, std::string_view name) {
  const std::optional<std::string> written = reader.Get(name);
  return written ? std::optional(ThemeColor(*written)) : std::nullopt;
}

void ReadInsets(LayoutReader& reader, std::string_view name, Insets& insets) {
  std::vector<float> sides;
  if (!reader.Read(name, sides)) return;
  const size_t count = sides.size();
  if (count != 1 && count != 2 && count != 4) reader.Fail(fmt::format("needs one, two or four numbers for '{}'", name));
  // The remainder repeats short lists: "8" gives 8 on all four sides, and "8 16" gives 8, 16, 8,
  // 16.
  insets = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

LayoutRules ReadLayoutRules(LayoutReader& reader) {
  LayoutRules rules;
  ReadLength(reader, "width", rules.Width);
  ReadLength(reader, "height", rules.Height);
  reader.Read("minWidth", rules.MinSize.x);
  reader.Read("minHeight", rules.MinSize.y);
  reader.Read("maxWidth", rules.MaxSize.x);
  reader.Read("maxHeight", rules.MaxSize.y);
  reader.Read("grow", rules.Grow);
  ReadInsets(reader, "margin", rules.Margin);
  ReadAlign(reader, "alignSelf", rules.AlignSelf);
  ReadAnchor(reader, rules.Pin);

  reader.Choose("flow", rules.ChildFlow,
                {{"box", Flow::Box}, {"row", Flow::Row}, {"column", Flow::Column}, {"grid", Flow::Grid}});
  ReadInsets(reader, "padding", rules.Padding);
  reader.Read("gap", rules.Gap);
  ReadAlign(reader, "align", rules.AlignChildren);
  using enum Justify;
  reader.Choose("justify", rules.JustifyChildren,
                {{"start", Start}, {"center", Center}, {"end", End}, {"between", Between}});
  reader.Read("columns", rules.Columns);
  reader.Read("cell", rules.Cell);
  // After the flow is read, because either attribute makes a grid whatever the flow says.
  if (reader.Has("columns") || reader.Has("cell")) rules.ChildFlow = Flow::Grid;
  return rules;
}

}  // namespace farland
