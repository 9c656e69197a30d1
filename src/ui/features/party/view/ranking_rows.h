#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/ref.h"
#include "ui/features/party/view/ranking_item_view.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A ranking in a recycling list of RankingItemView cells (<ScrollView><RecyclingList cell="ui/party/rank_row"/>).
// The cells read a copy of the entries taken when the list was shown, so that a store list that is emptied or filled
// again meanwhile leaves the rows on screen as they were until the next Show.
//   RankingRows _Rows{this, "RankingList"};
//   _Rows.Show(std::span(rankings.PvpRankingInfoList),
//              [](RankingItemView& row, const PvpRankingInfo& entry) { row.SettingView_Pvp(&entry); });
class RankingRows {
 public:
  RankingRows(Component* owner, std::string view);

  template <class Entry>
  void Show(std::span<const Entry> entries, std::function<void(RankingItemView&, const Entry&)> fill) {
    auto snapshot = std::make_shared<const std::vector<Entry>>(entries.begin(), entries.end());
    Rebuild(static_cast<int>(snapshot->size()),
            [snapshot, fill = std::move(fill)](RankingItemView& row, int index) { fill(row, (*snapshot)[index]); });
  }
  // No rows, and no copy kept.
  void Clear();
  int Count() const { return _Count; }
  ScrollView& View() const { return *_View; }

 private:
  void Rebuild(int count, std::function<void(RankingItemView&, int)> fill);

  Control<ScrollView> _View;
  int _Count = 0;
  std::function<void(RankingItemView&, int)> _Fill;
  bool _Started = false;
};

// The sub-tab buttons of a ranking: a button for each row of the rank table.
using SubTabList = BoundList<RankingSubTapView, const TBL::FLM_Rank::RankInfo*>;
// The rows that the rank table shows for a main tab, in table order.
void ShowSubTabs(SubTabList& tabs, TBL::RankMainTabType main);
// Marks the button of `sub` and no other.
void SelectSubTab(const SubTabList& tabs, TBL::RankSubTabType sub);

// The PvP kill, wanted and sheriff rankings of the ranking store in `rows`. The PvP kill list also puts the player's
// own entry, or none, in `own`.
void ShowPvpRanking(RankingRows& rows, RankingItemView& own);
void ShowWantedRanking(RankingRows& rows);
void ShowSheriffRanking(RankingRows& rows);

}  // namespace farland
