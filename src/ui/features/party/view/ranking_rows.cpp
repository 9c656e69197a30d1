/*
 * Feeds a recycling list with ranking rows and holds the helpers that show sub-tab buttons and the
 * PvP, wanted and sheriff lists. The typed Show in the header reduces its entries to a count and a
 * fill function; Rebuild stores both and makes the list draw again, and the list then calls back
 * for the cells it needs. The helpers read the ranking store and choose which row method draws an
 * entry.
 */
#include "ui/features/party/view/ranking_rows.h"

#include "data/state/user_info.h"
#include "data/tables/groups/rank_table.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/layout.h"
#include "support/absent_error.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_item_view.h"
#include "ui/framework/recycling_list.h"

namespace farland {

RankingRows::RankingRows(Component* owner, std::string view) : _View(owner, std::move(view)) {}

void RankingRows::Rebuild(int count, std::function<void(RankingItemView&, int)> fill) {
  RecyclingList* recycler = _View->Object().Peek<RecyclingList>();
  if (!recycler) throw AbsentError("a ranking list needs a RecyclingList");
  _Count = count;
  _Fill = std::move(fill);
  // Only the first call hands over the callbacks. They read _Count and _Fill through `this`, so
  // later calls just store new values and reload, and the values must be stored before the reload.
  if (std::exchange(_Started, true)) return recycler->ReloadData();
  recycler->Initialize({.GetItemCount = [this] { return _Count; },
                        .SetCell =
                            [this](SceneObject& cell, int index) {
                              if (index < 0 || index >= _Count || !_Fill) return;
                              if (const Ref<RankingItemView> row = cell.GetInChildren<RankingItemView>())
                                _Fill(*row, index);
                            }});
}

void RankingRows::Clear() { Rebuild(0, {}); }

void ShowSubTabs(SubTabList& tabs, TBL::RankMainTabType main) {
  std::vector<const TBL::FLM_Rank::RankInfo*> shown;
  // The list gets pointers to the table's own rows, not copies, so the table must outlive the
  // buttons.
  for (const auto& row : TBL::FLM_Rank::RootObject::root().RankInfo) {
    if (row.IsView && row.MainTabType == main) shown.push_back(&row);
  }
  tabs.Show(shown);
}

void SelectSubTab(const SubTabList& tabs, TBL::RankSubTabType sub) {
  for (int index = 0; index < tabs.Count(); ++index) {
    if (const Ref<RankingSubTapView> view = tabs.RowAt(index)) view->OnSelect(tabs.Items()[index]->SubTabType == sub);
  }
}

void ShowPvpRanking(RankingRows& rows, RankingItemView& own) {
  const RankingManager& rankings = *RankingManager::Instance();
  // Blank the own row first, so a player who is not in the list gets no leftover rank.
  own.SettingView_Pvp(nullptr);
  for (const PvpRankingInfo& entry : rankings.PvpRankingInfoList) {
    if (entry.BaseRankingData.CharacterNick == UserInfo::Instance()->SelectCharName) own.SettingView_Pvp(&entry);
  }
  rows.Show<PvpRankingInfo>(rankings.PvpRankingInfoList,
                            [](RankingItemView& row, const PvpRankingInfo& entry) { row.SettingView_Pvp(&entry); });
}

void ShowWantedRanking(RankingRows& rows) {
  rows.Show<WantedRankingInfo>(RankingManager::Instance()->WantedRankingInfoList,
                               [](RankingItemView& row, const auto& entry) { row.SettingView_Wanted(&entry); });
}

void ShowSheriffRanking(RankingRows& rows) {
  rows.Show<SheriffRankingInfo>(RankingManager::Instance()->SheriffRankingInfoList,
                                [](RankingItemView& row, const auto& entry) { row.SettingView_Sheriff(&entry); });
}

}  // namespace farland
