#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"

namespace farland {

class Template;

// A list of any length that keeps only a screenful and a half of cells, and refills those that scroll out of sight.
//   <ScrollView name="Ranks" grow="1"><RecyclingList cell="ui/party/rank_row"/></ScrollView>
// It runs the way that its scroll view does, with that view's `gap`. Cells are as long as their layout makes them.
// Attributes: `segments` (columns or rows of a grid), `moveToEnd` (starts at the last item), `childToCenter` (comes to
// rest on whole cells), `floors` (starts at the end, and moves only by MoveToCellHeight).
class RecyclingList : public Component {
 public:
  struct DataSource {
    std::function<int()> GetItemCount;
    // A cell is used for many items in turn, so this must set all that differs between them.
    std::function<void(SceneObject& cell, int index)> SetCell;
    // With `childToCenter`: the item at which a drag has ended.
    std::function<void(int index)> SetFloor;
  };

  // A list of floors, or one that rests on whole cells, starts `curFloor` cells before its end.
  void Initialize(DataSource source, int curFloor = 1);
  // Asks for the count again and starts over.
  void ReloadData();
  // Asks for the count again and shows every item anew, where the list stands: a list that grew, or whose items moved,
  // stays where the player has scrolled it, and one that shrank comes back to its new end.
  void RefreshData();
  void ClearRecyclable();
  // Toward the end by that many cells.
  void MoveToCellHeight(int floor);
  int PoolSize() const { return static_cast<int>(_cellPool.size()); }

  void Configure(LayoutReader& layout) override;

 private:
  struct Cell {
    Ref<SceneObject> Object;
    int Index = -1;
  };

  void OnStart() override;
  void OnLateFrame() override;
  Routine MakeOriginalAhead();
  void Refit();
  void Fit();
  SceneObject& AddCell();
  void Recycle();
  void Snap();
  float Position() const;
  void SetPosition(float position);
  int LineCount() const { return (_Count + _segments - 1) / _segments; }

  Ref<ScrollView> _View;
  std::shared_ptr<const Template> PrototypeCell;
  int _segments = 1;
  bool IsMoveToEnd = false;
  bool IsChildToCenter = false;
  bool _Floors = false;

  DataSource _Source;
  // Item i is always shown by cell i modulo the size, so a cell that stays in view is never touched.
  std::vector<Cell> _cellPool;
  int _Count = 0;
  int _StartFloor = 1;
  int _Axis = 1;       // The one that it scrolls along: 0 is x.
  Vec2 _Pitch{0};      // From one cell to the next.
  Vec2 _FittedTo{-1};  // The view's size when the pool was made.
  Tween _Snapping;
};

}  // namespace farland
