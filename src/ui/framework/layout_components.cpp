/*
 * Places and sizes elements by code: a grid of equal cells, a tween of its spacing, an element
 * sized after another and one that follows the edge of a text. The grid is laid out on request,
 * and a request made while it is hidden waits in m_Dirty until OnEnable. GridAnimation drives it
 * by writing `spacing` and calling DoArrange at each step. The other two work anew in each late
 * frame.
 */
#include "ui/framework/layout_components.h"

#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "support/numeric.h"

namespace farland {

FARLAND_COMPONENT(UICustomGridLayout);
FARLAND_COMPONENT(GridAnimation);
FARLAND_KEPT_COMPONENT(
    UIContentSizeAdder,
    "for an element sized by another outside it; the layouts size a panel to its content by themselves");
FARLAND_KEPT_COMPONENT(UIAttacher,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void UICustomGridLayout::Configure(LayoutReader& layout) {
  layout.Read("cell", cellSize);
  layout.Read("spacing", spacing);
  layout.Read("alignment", _Alignment);
  layout.Read("byColumns", _ByColumns);
  _Fixed = {layout.Get("columns", 0), layout.Get("rows", 0)};
  _Mirrored = {layout.Get("fromRight", false), layout.Get("fromBottom", false)};
  _Fit = {layout.Get("fitWidth", false), layout.Get("fitHeight", false)};
}

void UICustomGridLayout::SetDirty(bool flag) {
  m_Dirty = flag && !ActiveInHierarchy();
  if (flag && !m_Dirty) DoArrange();
}

// Fixed columns win over fixed rows, and the other count is rounded up: 7 children in 3 columns
// need 3 rows. Otherwise the room decides. A width of 320 with cells of 100 and spacing of 10
// gives 330 / 110 = 3, and the small addition keeps a rounding error from making that 2.
glm::ivec2 UICustomGridLayout::CellCounts(int children, Vec2 room) const {
  if (_Fixed.x > 0) return {_Fixed.x, (children + _Fixed.x - 1) / _Fixed.x};
  if (_Fixed.y > 0) return {(children + _Fixed.y - 1) / _Fixed.y, _Fixed.y};
  const Vec2 fitting = (room + spacing + 0.001f) / glm::max(cellSize + spacing, 0.f);
  return {std::max(FloorToInt(fitting.x), 1), std::max(FloorToInt(fitting.y), 1)};
}

void UICustomGridLayout::DoArrange() {
  std::vector<RectTransform*> cells;
  // A list that fills itself again leaves its old rows here until the frame ends; they take no cell.
  for (SceneObject* child : Object().Children()) {
    if (child->ActiveSelf() && !child->Condemned() && child->Peek<RectTransform>()) {
      cells.push_back(child->Peek<RectTransform>());
    }
  }
  const int count = static_cast<int>(cells.size());
  RectTransform& own = RectTransform::Of(*this);
  const Insets padding = own.Rules().Padding;
  // The last cell has no spacing after it: 3 cells of 100 with spacing of 10 take 320.
  const auto extent = [this](Vec2 counts) { return glm::max(counts * (cellSize + spacing) - spacing, 0.f); };
  const glm::ivec2 counts = CellCounts(count, own.Size() - padding.Total());
  if (_Fit.x) own.SetWidth(extent(counts).x + padding.Total().x);
  if (_Fit.y) own.SetHeight(extent(counts).y + padding.Total().y);
  // Left only after the fitting above, so that a grid that has lost its last child still shrinks.
  if (count == 0) return;

  const int along = _ByColumns ? 1 : 0, across = 1 - along;
  glm::ivec2 used;
  used[along] = std::min(counts[along], count);
  used[across] = (count - 1) / counts[along] + 1;
  // The block of used cells is aligned, not the whole grid: whatever room it leaves is shared out
  // by _Alignment.
  const Vec2 start = padding.Start() + (own.Size() - padding.Total() - extent(used)) * _Alignment;
  for (int i = 0; i < count; ++i) {
    glm::ivec2 at;
    at[along] = i % counts[along];
    at[across] = i / counts[along];
    // Mirroring counts from the far end of the used cells. With 3 to a row, child 5 is at column
    // 2, row 1, and `fromRight` moves it to column 0.
    at = glm::mix(at, used - 1 - at, _Mirrored);
    cells[i]->SetAnchor(Anchor{Align::Start, Align::Start});
    cells[i]->SetSize(cellSize);
    // Rows count downwards while offsets grow upwards, hence the negated y.
    cells[i]->SetOffset((start + Vec2(at) * (cellSize + spacing)) * Vec2(1, -1));
  }
}

void GridAnimation::Configure(LayoutReader& layout) {
  layout.Read("endSpacing", _EndSpacing);
  layout.Read("seconds", animationDuration);
  layout.Read("subTarget", subTarget);
  layout.Read("subTargetEnd", _SubTargetEnd);
}

void GridAnimation::StartAnimation() {
  if (std::exchange(isPlaying, true)) return;
  isEnded = false;
  const Ref<UICustomGridLayout> group = Object().Get<UICustomGridLayout>();
  // The starting values are taken once. The tween leaves `spacing` at its end value, so reading it
  // again would make a second run start where the first one ended.
  if (!startOffset) {
    startOffset = group->spacing;
    if (subTarget) subTargetStartOffset = subTarget->LocalPosition();
  }
  if (subTarget) {
    subTarget->SetLocalPosition(subTargetStartOffset);
    MoveLocalTo(*subTarget, {_SubTargetEnd, 0}, animationDuration);
  }
  TweenValue(group, *startOffset, _EndSpacing, animationDuration, [group](Vec2 spacing) {
    group->spacing = spacing;
    group->DoArrange();
  }).OnComplete(this, [this] {
    isEnded = true;
    isPlaying = false;
  });
}

void UIContentSizeAdder::Configure(LayoutReader& layout) {
  _target = layout.Require<Ref<RectTransform>>("target");
  layout.Read("resize", _type);
  layout.Read("add", _Add);
  layout.Read("minimum", _Minimum);
}

void UIContentSizeAdder::SetDirty() {
  if (!_target || !IsActiveAndEnabled()) return;
  // A target of 200 by 50 with `add` 20 10 and `minimum` 0 80 gives 220 by 80.
  const Vec2 size = glm::max(_target->Size() + _Add, _Minimum);
  if (_type != ResizeType::Height) RectTransform::Of(*this).SetWidth(size.x);
  if (_type != ResizeType::Width) RectTransform::Of(*this).SetHeight(size.y);
}

void UIAttacher::Configure(LayoutReader& layout) {
  TargetObject = layout.Require<Ref<Text>>("target");
  layout.Choose("side", _Side, {{"left", -1.f}, {"right", 1.f}});
  layout.Read("add", AddPosition);
  _Limit = layout.Get<float>("limit");
}

void UIAttacher::OnLateFrame() {
  if (!TargetObject) return;
  RectTransform& label = TargetObject->Transform();
  RectTransform& own = RectTransform::Of(*this);
  const float edge = TargetObject->CaretPosition(_Side < 0 ? 0 : TargetObject->CharacterCount()).x;
  // The caret's x is made relative to the label's pivot, then moved outwards by half of this
  // element's width. With a label 300 wide, a pivot of 0.5, the caret at 210 and a width of 40 on
  // the right side, that is 210 - 150 + 20 = 80.
  const float middle = edge - label.Size().x * label.Pivot().x + _Side * own.Size().x / 2;
  float x = own.OffsetAt(label.LocalToScreen({middle, 0})).x + AddPosition.x;
  if (_Limit) x = _Side < 0 ? std::max(x, *_Limit) : std::min(x, *_Limit);
  // Only x follows the text; y is the fixed one from `add`.
  own.SetOffset({x, AddPosition.y});
}

}  // namespace farland
