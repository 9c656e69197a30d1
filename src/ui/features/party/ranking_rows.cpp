/*
 * Shows a changing number of rows through a RecyclingList, using a count and a fill callback kept
 * in the object. The first rebuild hands the list callbacks that read both fields when called;
 * later ones replace the fields and reload.
 */
#include "ui/features/party/ranking_rows.h"

#include "engine/canvas/scroll_view.h"
#include "support/absent_error.h"
#include "ui/features/party/ranking_item_view.h"
#include "ui/framework/recycling_list.h"

namespace farland {

RankingRows::RankingRows(Component* owner, std::string view) : _View(owner, std::move(view)) {}

void RankingRows::Rebuild(int count, std::function<void(RankingItemView&, int)> fill) {
  RecyclingList* recycler = _View->Object().Peek<RecyclingList>();
  if (!recycler) throw AbsentError("a ranking list needs a RecyclingList");
  _Count = count;
  _Fill = std::move(fill);
  if (std::exchange(_Started, true)) return recycler->ReloadData();
  // The callbacks capture this, so the object must stay in place while the list can call them.
  recycler->Initialize({.GetItemCount = [this] { return _Count; },
                        .SetCell =
                            [this](SceneObject& cell, int index) {
                              if (index < 0 || index >= _Count || !_Fill) return;
                              if (const Ref<RankingItemView> row = cell.GetInChildren<RankingItemView>())
                                _Fill(*row, index);
                            }});
}

void RankingRows::Clear() { Rebuild(0, {}); }

}  // namespace farland
