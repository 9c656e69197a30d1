/*
 * Lays out a tree of boxes by measuring first and placing afterwards. Preferred sizes are gathered
 * from the children and kept in each node; Arrange then gives a node its size and passes places
 * down to its children. PlaceChildren serves both steps and works on Placement values, so
 * measuring leaves the children's arranged places alone. InvalidateLayout drops kept results from
 * a node upwards, and the next Arrange lays out again only the nodes that were dropped or resized.
 */
#include "engine/canvas/layout_box.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <span>
#include <utility>

#include "support/numeric.h"

namespace farland {
namespace {

// These index the components of glm::vec2, which lets the same code serve both axes.
constexpr int kX = 0;
constexpr int kY = 1;

thread_local uint64_t arrangeCount = 0;

const std::optional<float>& FixedSize(const LayoutRules& rules, int axis) {
  return axis == kX ? rules.Width : rules.Height;
}

float Limit(const LayoutRules& rules, int axis, float size) {
  // A fixed size is taken as it is, outside the limits. Otherwise the minimum beats the maximum:
  // 40 with a maximum of 30 and a minimum of 50 gives 50.
  if (const auto& fixed = FixedSize(rules, axis)) return *fixed;
  return std::max({std::min(size, rules.MaxSize[axis]), rules.MinSize[axis], 0.0f});
}

// The share of the spare room that lies before an element.
float Lead(Align align) { return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f; }
// Between leads with nothing, because its spare room goes between the children.
float Lead(Justify justify) { return justify == Justify::Center ? 0.5f : justify == Justify::End ? 1 : 0; }

}  // namespace

// A child on its way to its place. Positions count from the corner of the parent's padded area.
struct LayoutBox::Placement {
  LayoutBox* Node;
  glm::vec2 Position{0};
  glm::vec2 Size{0};

  const LayoutRules& Rules() const { return Node->_Rules; }
  float Margins(int axis) const { return Rules().Margin.Total()[axis]; }
  float Outer(int axis) const { return Size[axis] + Margins(axis); }
  // The height depends on Size.x, so the width must be settled before the vertical axis is asked
  // for.
  float Preferred(int axis) const { return axis == kX ? Node->PreferredWidth() : Node->PreferredHeight(Size.x); }

  // Sizes and aligns the child within a band. With `overflow` it may be larger than the band.
  void Fit(int axis, Align align, float start, float room, bool overflow = false) {
    // From here on, `room` is what the margins leave.
    room -= Margins(axis);
    float size = room;
    if (overflow) {
      size = align == Align::Stretch ? std::max(room, Preferred(axis)) : Preferred(axis);
    } else if (align != Align::Stretch) {
      size = std::min(room, Preferred(axis));
    }
    Size[axis] = Limit(Rules(), axis, size);
    // With 100 of room, margins of 10 and a preferred 40, Center puts the child at 10 + (80 - 40)
    // * 0.5 = 30. A stretched child held back by its maximum is centred, except with overflow,
    // where it begins at the start so that its excess runs off the far end.
    const float lead = overflow && align == Align::Stretch ? 0 : Lead(align);
    Position[axis] = start + Rules().Margin.Start()[axis] + (room - Size[axis]) * lead;
  }

  // The height that a band must have for all of `children`, whose widths are settled.
  static float Tallest(std::span<const Placement> children) {
    float height = 0;
    for (const Placement& child : children) height = std::max(height, child.Preferred(kY) + child.Margins(kY));
    return height;
  }
};

uint64_t LayoutBox::ArrangeCount() { return arrangeCount; }

void LayoutBox::SetRules(const LayoutRules& rules) {
  if (rules == _Rules) return;
  // Once under each set of rules: the node may be leaving its parent's flow, or joining it.
  InvalidateLayout();
  _Rules = rules;
  InvalidateLayout();
}

void LayoutBox::InvalidateLayout() {
  OnLayoutChanged();
  // A pinned node is cleared itself, but the walk ends there: InFlowChildren leaves it out, so its
  // parent's measurements do not depend on it.
  for (LayoutBox* node = this; node; node = node->_Rules.Pin ? nullptr : node->LayoutParent()) {
    node->_PreferredWidth.reset();
    node->_HeightAtWidth.reset();
    node->_Arranged = false;
  }
}

void LayoutBox::InvalidateChildren() {
  _ChildrenKnown = false;
  InvalidateLayout();
}

// The pointers are kept between calls, so a child that leaves or is destroyed must be followed by
// InvalidateChildren before the list is used again.
const std::vector<LayoutBox*>& LayoutBox::LayoutChildren() {
  if (!_ChildrenKnown) {
    _Children.clear();
    CollectChildren(_Children);
    _ChildrenKnown = true;
  }
  return _Children;
}

std::vector<LayoutBox::Placement> LayoutBox::InFlowChildren() {
  std::vector<Placement> children;
  for (LayoutBox* child : LayoutChildren()) {
    if (!child->_Rules.Pin) children.push_back({child});
  }
  return children;
}

float LayoutBox::PreferredWidth() {
  if (_Rules.Width) return *_Rules.Width;
  if (!_PreferredWidth) {
    // Padding is added before the limits apply, so MinSize and MaxSize include it. Margins are
    // left to the parent.
    _PreferredWidth = Limit(_Rules, kX, std::max(ContentWidth(), ChildrenWidth()) + _Rules.Padding.Total().x);
  }
  return *_PreferredWidth;
}

float LayoutBox::PreferredHeight(float width) {
  if (_Rules.Height) return *_Rules.Height;
  // Only the last width asked for is kept, with its height; another width measures again and
  // replaces the pair.
  if (!_HeightAtWidth || _HeightAtWidth->x != width) {
    const float inner = std::max(width - _Rules.Padding.Total().x, 0.0f);
    std::vector<Placement> children = InFlowChildren();
    const float height = std::max(ContentHeight(inner), PlaceChildren(children, inner, std::nullopt));
    _HeightAtWidth = glm::vec2(width, Limit(_Rules, kY, height + _Rules.Padding.Total().y));
  }
  return _HeightAtWidth->y;
}

float LayoutBox::ChildrenWidth() {
  const std::vector<Placement> children = InFlowChildren();
  if (children.empty()) return 0;
  float widest = 0;
  float fixed = 0;
  float shares = 0;
  float perShare = 0;
  for (const Placement& child : children) {
    const float width = child.Preferred(kX);
    widest = std::max(widest, width + child.Margins(kX));
    fixed += child.Margins(kX);
    // Growing children get room in proportion to Grow, so the neediest sets the share. Widths of
    // 30 with Grow 1 and 80 with Grow 2 give max(30, 40) = 40 per share, 120 in all.
    if (child.Rules().Grow > 0 && !child.Rules().Width) {
      shares += child.Rules().Grow;
      perShare = std::max(perShare, width / child.Rules().Grow);
    } else {
      fixed += width;
    }
  }
  // A grid with set columns reserves all of them even for fewer children; without a set number it
  // would like everything in one row.
  const float count =
      static_cast<float>(_Rules.ChildFlow == Flow::Grid && _Rules.Columns > 0 ? _Rules.Columns : children.size());
  switch (_Rules.ChildFlow) {
    case Flow::Row: return fixed + shares * perShare + _Rules.Gap * (count - 1);
    case Flow::Grid: return (_Rules.Cell.x > 0 ? _Rules.Cell.x : widest) * count + _Rules.Gap * (count - 1);
    default: return widest;
  }
}

void LayoutBox::Arrange(glm::vec2 position, glm::vec2 size) {
  // The position is stored even when the layout below is skipped.
  if (std::exchange(_Position, position) != position || size != _Size) OnLayoutChanged();
  // Children's places are relative to this node, so a mere move leaves them valid.
  if (_Arranged && size == _Size) return;
  _Size = size;
  _Arranged = true;
  ++arrangeCount;

  const glm::vec2 inner = glm::max(size - _Rules.Padding.Total(), 0.0f);
  std::vector<Placement> children = InFlowChildren();
  PlaceChildren(children, inner.x, inner.y);
  for (const Placement& child : children) child.Node->Arrange(child.Position + _Rules.Padding.Start(), child.Size);
  // Pinned children come after _Size is stored, as ArrangePinned reads it. They are held against
  // the whole node, padding included.
  for (LayoutBox* child : LayoutChildren()) {
    if (child->_Rules.Pin) ArrangePinned(*child);
  }
}

void LayoutBox::ArrangePinned(LayoutBox& child) const {
  Placement place{&child};
  // A child without a pin is given the whole of this node.
  const Anchor anchor = child._Rules.Pin.value_or(Anchor{Align::Stretch, Align::Stretch});
  // Unless stretched, a pinned child keeps its preferred size even beyond the parent: 120 wide,
  // centred in 100, it starts at -10.
  place.Fit(kX, anchor.X, 0, _Size.x, anchor.X != Align::Stretch);
  place.Fit(kY, anchor.Y, 0, _Size.y, anchor.Y != Align::Stretch);
  child.Arrange(place.Position, place.Size);
}

// Without a `height` this only measures. Returns the height that the children want.
float LayoutBox::PlaceChildren(std::vector<Placement>& children, float width, std::optional<float> height) {
  // The methods below rely on at least one child: the grid reads the first one, and ShareOut
  // subtracts one from the count.
  if (children.empty()) return 0;
  switch (_Rules.ChildFlow) {
    case Flow::Box: return PlaceInBox(children, width, height);
    case Flow::Row: return PlaceInRow(children, width, height);
    case Flow::Column: return PlaceInColumn(children, width, height);
    // A grid takes no height, since its rows are sized by Cell or by their content.
    case Flow::Grid: return PlaceInGrid(children, width);
  }
  return 0;
}

float LayoutBox::PlaceInBox(std::vector<Placement>& children, float width, std::optional<float> height) {
  for (Placement& child : children) {
    // The child's own alignment comes first, then the parent's, then the default of the flow. One
    // value serves both axes here.
    const Align align = child.Rules().AlignSelf.value_or(_Rules.AlignChildren.value_or(Align::Stretch));
    child.Fit(kX, align, 0, width, _Rules.OverflowX);
    if (height) child.Fit(kY, align, 0, *height, _Rules.OverflowY);
  }
  return height ? *height : Placement::Tallest(children);
}

float LayoutBox::PlaceInRow(std::vector<Placement>& children, float width, std::optional<float> height) {
  // Widths come first, because the heights below are measured at them.
  ShareOut(children, kX, width);
  if (!height) return Placement::Tallest(children);
  for (Placement& child : children) {
    child.Fit(kY, child.Rules().AlignSelf.value_or(_Rules.AlignChildren.value_or(Align::Center)), 0, *height);
  }
  return *height;
}

float LayoutBox::PlaceInColumn(std::vector<Placement>& children, float width, std::optional<float> height) {
  // Starts one gap short to cancel the one added after the last child: heights 20 and 30 with a
  // gap of 5 give -5 + 25 + 35 = 55.
  float wanted = -_Rules.Gap;
  for (Placement& child : children) {
    // An element that cannot stretch lines up with its neighbours' left edge.
    const Align usual = child.Rules().Width ? Align::Start : Align::Stretch;
    child.Fit(kX, child.Rules().AlignSelf.value_or(_Rules.AlignChildren.value_or(usual)), 0, width);
    if (!height) wanted += child.Preferred(kY) + child.Margins(kY) + _Rules.Gap;
  }
  if (height) ShareOut(children, kY, *height);
  return height.value_or(wanted);
}

float LayoutBox::PlaceInGrid(std::vector<Placement>& children, float width) {
  const float gap = _Rules.Gap;
  float cellWidth = _Rules.Cell.x;
  float columns = static_cast<float>(_Rules.Columns);
  if (columns < 1) {
    if (cellWidth <= 0) cellWidth = std::max(children.front().Preferred(kX), 1.0f);
    // One gap is added to the width because the last column has none after it. At width 320, cell
    // 100 and gap 10 this is 330.5 / 110, so 3 columns; the half unit absorbs small rounding
    // losses.
    columns = std::max(std::floor((width + gap + 0.5f) / (cellWidth + gap)), 1.0f);
  } else if (cellWidth <= 0) {
    cellWidth = (width - gap * (columns - 1)) / columns;
  }
  const float spare = std::max(width - cellWidth * columns - gap * (columns - 1), 0.0f);
  // Between widens the step: at width 340 with three cells of 100 and gaps of 10, the spare 20
  // adds 10 to each step, so the cells start at 0, 120 and 240.
  const float step =
      cellWidth + gap + (_Rules.JustifyChildren == Justify::Between && columns > 1 ? spare / (columns - 1) : 0);
  const auto alignOf = [&](const Placement& child) {
    return child.Rules().AlignSelf.value_or(_Rules.AlignChildren.value_or(Align::Stretch));
  };

  float top = 0;
  for (std::span rest(children); !rest.empty();) {
    // At least one child is taken each time, or the loop would not end. A short last row keeps the
    // same steps and so lines up with those above.
    const std::span row = rest.first(std::min(rest.size(), std::max<size_t>(TruncateToInt<size_t>(columns), 1)));
    float left = spare * Lead(_Rules.JustifyChildren);
    for (Placement& child : row) {
      child.Fit(kX, alignOf(child), left, cellWidth);
      left += step;
    }
    // The whole row has its widths by now, which Tallest needs.
    const float height = _Rules.Cell.y > 0 ? _Rules.Cell.y : Placement::Tallest(row);
    for (Placement& child : row) child.Fit(kY, alignOf(child), top, height);
    top += height + gap;
    rest = rest.subspan(row.size());
  }
  return top - gap;
}

// Sizes and places the children along a row or a column.
void LayoutBox::ShareOut(std::vector<Placement>& children, int axis, float room) const {
  const float gaps = static_cast<float>(children.size() - 1);
  float spare = room - _Rules.Gap * gaps;
  std::vector<Placement*> growing;
  std::vector<Placement*> yielding;
  for (Placement& child : children) {
    const bool fixed = FixedSize(child.Rules(), axis).has_value();
    const bool grows = !fixed && child.Rules().Grow > 0;
    // A growing child starts from its minimum, not its preferred size, so that Grow alone divides
    // the room above the minimums.
    child.Size[axis] = grows ? child.Rules().MinSize[axis] : child.Preferred(axis);
    spare -= child.Outer(axis);
    if (!fixed) (grows ? growing : yielding).push_back(&child);
  }

  // Both cases look for the level at which the children use up exactly the room: a size per share for those that
  // grow, or a ceiling for those that give way.
  const bool grow = spare > 0;
  const std::vector<Placement*>& flexible = grow ? growing : yielding;
  // A shortfall within 0.01 counts as rounding and shrinks nothing.
  if (!flexible.empty() && (grow || spare < -0.01f)) {
    const auto sizeAt = [&](const Placement& child, float level) {
      return Limit(child.Rules(), axis, grow ? level * child.Rules().Grow : std::min(level, child.Size[axis]));
    };
    float ceiling = 0;
    // Hands back what the flexible children hold, so `spare` becomes the total that they may use.
    for (const Placement* child : flexible) spare += child->Size[axis];
    for (const Placement* child : flexible)
      ceiling = std::max(ceiling, grow ? spare / child->Rules().Grow : child->Size[axis]);
    float floor = 0;
    // Limits bend the sum, so the level is found by halving. In 300 of room, Grow 1 with a minimum
    // of 150 beside Grow 2 settles at 75: 150 and 150. When giving way, sizes 200 and 50 in 150 of
    // room settle at a ceiling of 100, and the small one keeps its 50.
    for (int step = 0; step < 24; ++step) {
      const float level = (floor + ceiling) / 2;
      float used = 0;
      for (const Placement* child : flexible) used += sizeAt(*child, level);
      (used > spare ? ceiling : floor) = level;
    }
    for (Placement* child : flexible) {
      // Snapping to 64ths turns a result such as 99.99999 into 100, which also steadies the exact
      // size comparison in Arrange.
      child->Size[axis] = std::round(sizeAt(*child, floor) * 64) / 64;
      spare -= child->Size[axis];
    }
  }

  float position = spare * Lead(_Rules.JustifyChildren);
  // Three children of 20 in 100 with a gap of 5 leave 30, so each gap gains 15 and they start at
  // 0, 40 and 80. A lone child has no gap to divide by and stays at the start.
  const bool spread = _Rules.JustifyChildren == Justify::Between && spare > 0 && gaps > 0;
  for (Placement& child : children) {
    child.Position[axis] = position + child.Rules().Margin.Start()[axis];
    position += child.Outer(axis) + _Rules.Gap + (spread ? spare / gaps : 0);
  }
}

}  // namespace farland
