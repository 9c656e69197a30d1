#include "ui/features/guild/view/guild_ranking.h"

#include "data/tables/groups/rank_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/ranking.h"
#include "rules/time_texts.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_item_view.h"

namespace farland {

FARLAND_COMPONENT(GuildUI_Ranking);

namespace {

std::vector<GuildRankingInfo>& Rows() { return RankingManager::Instance()->GuildRankingInfoList; }

}  // namespace

void GuildUI_Ranking::OnStart() {
  RankingManager::Instance()->Listed.Subscribe(this, [this](RankingTapType tab) {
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
  MakeSubTapList();
  SelectSubTap(TBL::RankMainTabType_Guild, TBL::RankSubTabType_Guild_1_100);
}

void GuildUI_Ranking::MakeSubTapList() {
  _RankingSubTapContent->DestroyChildren();
  _RankingSubTapViewList.clear();
  for (const auto& row : TBL::FLM_Rank::RootObject::root().RankInfo) {
    if (!row.IsView || row.MainTabType != TBL::RankMainTabType_Guild) continue;
    auto& view = Instantiate<RankingSubTapView>("ui/party/rank_subtab", &*_RankingSubTapContent);
    view.SettingView(TBL::RankMainTabType_Guild, row.SubTabType);
    _RankingSubTapViewList.emplace_back(&view);
  }
}

void GuildUI_Ranking::SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType) {
  _NowSubRankingTapType = rankSubTabType;
  for (const auto& view : _RankingSubTapViewList) {
    if (view) view->OnSelect(view->SubTabType() == rankSubTabType);
  }
  if (rankMainTabType != TBL::RankMainTabType_Guild) return;
  if (rankSubTabType == TBL::RankSubTabType_Guild_1_100) {
    if (Rows().empty()) return ReqGuildRanking();
    return MakeRankingList();
  }
  // Only the first hundred asks the server.
  if (rankSubTabType == TBL::RankSubTabType_Guild_101_200) MakeRankingList();
}

void GuildUI_Ranking::ReqGuildRanking() {
  Rows().clear();
  Send(CTS_GUILD_RANKING_LIST_REQT{});
}

void GuildUI_Ranking::MakeRankingList() {
  const std::string mine = GuildManager::Instance()->GetMyGuildName();
  const GuildRankingInfo* own = nullptr;
  for (const auto& row : Rows()) {
    if (!mine.empty() && row.GuildName == mine) {
      own = &row;
      break;
    }
  }
  _MyRankingItemView->SettingView_Guild(own);
  _Content->DestroyChildren();
  const bool next = _NowSubRankingTapType == TBL::RankSubTabType_Guild_101_200;
  const bool first = _NowSubRankingTapType == TBL::RankSubTabType_Guild_1_100;
  int shown = 0;
  for (const auto& row : Rows()) {
    const bool listed =
        (first && row.Ranking > 0 && row.Ranking <= 100) || (next && row.Ranking > 100 && row.Ranking <= 200);
    if (!listed) continue;
    Instantiate<RankingItemView>("ui/party/rank_row", &*_Content).SettingView_Guild(&row);
    ++shown;
  }
  _EmptyList->SetActive(shown == 0);
}

}  // namespace farland
