/*
 * Scrolls through many items with a small pool of cells. ReloadData and RefreshData both ask for
 * the count through Refit, let Fit size the pool and the content, and then have Recycle bind items
 * to cells; only ReloadData also moves the view. Setting the position binds nothing by itself:
 * OnLateFrame calls Recycle for whatever moved the view, and Fit before it when the view changed
 * size. Fit unbinds every cell, so a list with items needs a Recycle after it.
 */
#include "ui/framework/recycling_list.h"

#include "engine/canvas/scroll_view.h"
#include "engine/scene/layout.h"
#include "support/numeric.h"
#include "ui/framework/row_copies.h"

namespace farland {
namespace {

constexpr float kMinPoolCoverage = 1.5f;
constexpr int kMinPoolSize = 10;
constexpr float kSnapSeconds = 0.3f;

}  // namespace

FARLAND_COMPONENT(RecyclingList);

void RecyclingList::Configure(LayoutReader& layout) {
  _View = Object().Get<ScrollView>();
  if (!_View) layout.Fail("must stand inside a ScrollView");
  PrototypeCell = Template::Require(layout.Require("cell"));
  // LineCount and Fit divide by this, so it is at least 1.
  _segments = std::max(layout.Get("segments", 1), 1);
  layout.Read("moveToEnd", IsMoveToEnd);
  layout.Read("childToCenter", IsChildToCenter);
  layout.Read("floors", _Floors);
  if (_Floors) _View->SetEnabled(false);
  // A drag takes over from a snap, which would otherwise keep setting the position under the
  // finger.
  _View->DragBegan.Subscribe(this, [this] { _Snapping.Kill(); });
  if (IsChildToCenter) _View->DragEnded.Subscribe(this, [this] { Snap(); });
}

void RecyclingList::Initialize(DataSource source, int curFloor) {
  _Source = std::move(source);
  _StartFloor = curFloor;
  ReloadData();
}

void RecyclingList::ReloadData() {
  if (!_Source.GetItemCount) return;
  _Snapping.Kill();
  Refit();
  const float end = _View->MaxPosition()[_Axis];
  if (_Floors || IsChildToCenter) {
    // With an end of 900, a pitch of 100 and a start floor of 1, the list opens at 800.
    SetPosition(end - _Pitch[_Axis] * static_cast<float>(_StartFloor));
  } else {
    SetPosition(IsMoveToEnd ? end : 0);
  }
  Recycle();
}

void RecyclingList::RefreshData() {
  if (!_Source.GetItemCount) return;
  Refit();
  Recycle();
}

void RecyclingList::Refit() {
  _Count = std::max(_Source.GetItemCount(), 0);
  _Axis = _View->IsVertical() ? 1 : 0;
  Fit();
}

void RecyclingList::ClearRecyclable() {
  _Source = {};
  // With no items Fit wants no cells, so it destroys the whole pool.
  _Count = 0;
  _Snapping.Kill();
  Fit();
}

SceneObject& RecyclingList::AddCell() {
  SceneObject& cell = RowCopies::Make(PrototypeCell, _View->Content());
  cell.SetName("Cell");
  RectTransform::Of(cell).SetAnchor(Anchor{Align::Start, Align::Start});
  _cellPool.push_back({cell});
  return cell;
}

// Sizes the cells, their number and the content for the view as it is now.
void RecyclingList::Fit() {
  _FittedTo = _View->Viewport().Size();
  const int across = 1 - _Axis;
  const float gap = _View->ContentRect().Rules().Gap;
  int wanted = 0;
  if (_Count > 0) {
    // An empty pool gets its first cell here just to be measured. It is kept, as a list with items
    // wants at least one.
    _Pitch = RectTransform::Of(_cellPool.empty() ? AddCell() : *_cellPool[0].Object).PreferredSize() + gap;
    _Pitch[_Axis] = std::max(_Pitch[_Axis], 1.f);
    // One gap is added because the last cell has none after it: a view of 300 with a gap of 20 and
    // 4 segments gives (300 + 20) / 4 = 80, so cells of 60.
    _Pitch[across] = (_FittedTo[across] + gap) / static_cast<float>(_segments);
    const float inView = _FittedTo[_Axis] / _Pitch[_Axis];
    // A view of 6 lines gets max(9, 8) = 9 lines, one of 2.5 lines gets max(4, 5) = 5. The pool is
    // then raised to 10 cells if smaller, but never exceeds the item count, on which the clamp in
    // Recycle relies.
    const int lines = std::max(CeilToInt(inView * kMinPoolCoverage), CeilToInt(inView) + 2);
    wanted = std::min(std::max(lines * _segments, kMinPoolSize), _Count);
  }
  while (PoolSize() < wanted) AddCell();
  for (; PoolSize() > wanted; _cellPool.pop_back()) _cellPool.back().Object->DestroyNow();
  for (Cell& cell : _cellPool) {
    // No item has this index, so the next Recycle places and fills every cell again.
    cell.Index = -1;
    RectTransform::Of(*cell.Object).SetSize(_Pitch - gap);
  }
  const float length = std::max(_Pitch[_Axis] * static_cast<float>(LineCount()) - gap, 0.f);
  _Axis == 1 ? _View->ContentRect().SetHeight(length) : _View->ContentRect().SetWidth(length);
}

void RecyclingList::OnStart() { StartRoutine(MakeOriginalAhead()); }

// A list is shown before its items come (a search's answer is a frame or more away), so the original of its cells is
// made in the frame after it first shows, and the frame that brings the items only copies it.
Routine RecyclingList::MakeOriginalAhead() {
  co_await NextFrame();
  if (_cellPool.empty()) RowCopies::MakeOriginal(PrototypeCell, _View->Content());
}

void RecyclingList::OnLateFrame() {
  if (_Count == 0) return;
  if (_View->Viewport().Size() != _FittedTo) Fit();
  Recycle();
}

void RecyclingList::Recycle() {
  if (_cellPool.empty()) return;
  // The pool is centred on the view, with as much to spare before it as after.
  const float middleLine = (Position() + _FittedTo[_Axis] / 2) / _Pitch[_Axis];
  const int poolLines = PoolSize() / _segments;
  const int firstLine = RoundToInt(middleLine - static_cast<float>(poolLines) / 2);
  const int first = std::clamp(std::min(firstLine, LineCount()) * _segments, 0, _Count - PoolSize());
  for (int index = first; index < first + PoolSize(); ++index) {
    // When the first item goes from 8 to 9 in a pool of 10, item 18 takes cell 8 from item 8, and
    // the other nine cells are skipped below.
    Cell& cell = _cellPool[index % PoolSize()];
    if (std::exchange(cell.Index, index) == index) continue;
    Vec2 place(index % _segments);
    place[_Axis] = static_cast<float>(index / _segments);
    RectTransform::Of(*cell.Object).SetOffset(place * _Pitch * Vec2(1, -1));
    _Source.SetCell(*cell.Object, index);
  }
}

// Whole cells are counted from the end.
void RecyclingList::Snap() {
  if (_Count == 0) return;
  const float end = _View->MaxPosition()[_Axis], pitch = _Pitch[_Axis];
  const float target = std::clamp(end - std::round((end - Position()) / pitch) * pitch, 0.f, end);
  _Snapping = TweenValue(this, Position(), target, kSnapSeconds, [this](float position) { SetPosition(position); });
  if (_Source.SetFloor) _Source.SetFloor(std::min(RoundToInt(target / pitch) * _segments, _Count - 1));
}

void RecyclingList::MoveToCellHeight(int floor) {
  if (_Count == 0) return;
  // A running snap is finished first, so that the step counts from its resting place.
  _Snapping.Complete();
  SetPosition(Position() + _Pitch[_Axis] * static_cast<float>(floor));
  Recycle();
}

float RecyclingList::Position() const { return _View->Position()[_Axis]; }

void RecyclingList::SetPosition(float position) { _View->SetPosition(Vec2(position)); }

}  // namespace farland
