/*
 * Shows the guild ranking in two pages of a hundred, both cut from the one list RankingManager
 * holds, with the player's own guild in a separate row. Open selects the first page, which asks
 * the server if that list is empty; the answer arrives through Listed and fills the rows. A check
 * each second clears the list when the countdown is due.
 */
#include "ui/features/guild/view/guild_ranking.h"

#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "rules/time_texts.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_item_view.h"
#include "ui/features/party/view/ranking_rows.h"

namespace farland {

FARLAND_COMPONENT(GuildRankingRow);
FARLAND_COMPONENT(GuildUI_Ranking);

namespace {

const std::vector<GuildRankingInfo>& Rows() { return RankingManager::Instance()->GuildRankingInfoList; }

}  // namespace

void GuildRankingRow::SettingView(const GuildRankingInfo& entry) {
  Object().GetInChildren<RankingItemView>()->SettingView_Guild(&entry);
}

void GuildUI_Ranking::OnStart() {
  RankingManager::Instance()->Listed.Subscribe(this, [this](RankingTapType tab) {
    // An answer that comes while the page is hidden is not drawn; the next Open finds the list
    // filled and draws it then.
    if (tab == RankingTapType::GUILD && Object().ActiveInHierarchy()) MakeRankingList();
  });
  _Countdown.Start();
  _WaitTime->SetActive(false);
  Every(this, 1, [this] { CheckUpdate(); });
  CheckUpdate();
}

// Once the ranking is counted again, the list is asked for afresh at the next visit, and the wait shows.
void GuildUI_Ranking::CheckUpdate() {
  if (_Countdown.Check()) {
    RankingManager::Instance()->ClearRanking(RankingTapType::GUILD);
    _RemainTime->SetActive(false);
    _WaitTime->SetActive(true);
  }
  _RemainTime->SetText(ToLocales("Rank_UI_013", Helpers::DrawRemainTime(_Countdown.RemainTime())));
}

void GuildUI_Ranking::Open() {
  ShowSubTabs(_RankingSubTapViewList, TBL::RankMainTabType_Guild);
  SelectSubTap(TBL::RankMainTabType_Guild, TBL::RankSubTabType_Guild_1_100);
}

void GuildUI_Ranking::SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType) {
  _NowSubRankingTapType = rankSubTabType;
  SelectSubTab(_RankingSubTapViewList, rankSubTabType);
  if (rankMainTabType != TBL::RankMainTabType_Guild) return;
  if (rankSubTabType == TBL::RankSubTabType_Guild_1_100) {
    if (Rows().empty()) return RankingManager::Instance()->ReqGuildRanking();
    return MakeRankingList();
  }
  // Only the first hundred asks the server.
  if (rankSubTabType == TBL::RankSubTabType_Guild_101_200) MakeRankingList();
}

void GuildUI_Ranking::MakeRankingList() {
  const std::string mine = GuildManager::Instance()->GetMyGuildName();
  // Stays null when the player has no guild or it is not in the list; the empty name is ruled out
  // so it cannot match a row.
  const GuildRankingInfo* own = nullptr;
  for (const auto& row : Rows()) {
    if (!mine.empty() && row.GuildName == mine) {
      own = &row;
      break;
    }
  }
  _MyRankingItemView->SettingView_Guild(own);
  const bool next = _NowSubRankingTapType == TBL::RankSubTabType_Guild_101_200;
  const bool first = _NowSubRankingTapType == TBL::RankSubTabType_Guild_1_100;
  _Rows.Show(Rows(), [first, next](const GuildRankingInfo& row) {
    // Rank 100 falls on the first page and 101 on the second; ranks of 0 or less and above 200
    // fall on neither.
    return (first && row.Ranking > 0 && row.Ranking <= 100) || (next && row.Ranking > 100 && row.Ranking <= 200);
  });
  // Judged after the filter: with 80 guilds ranked, the second page counts as empty although the
  // list is not.
  _EmptyList->SetActive(_Rows.Empty());
}

}  // namespace farland
