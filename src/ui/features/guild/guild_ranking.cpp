/*
 * Shows the guild ranking in two ranges, places 1 to 100 and 101 to 200, with the player's own
 * guild in a separate row. Open selects the first range, which asks the server if RankingManager
 * holds no rows; the second is drawn from what is already there. Once RankingManager reports the
 * guild tab as listed, MakeRankingList rebuilds the rows from that shared list, and _next decides
 * which range it keeps.
 */
#include "ui/features/guild/guild_ranking.h"

#include <fmt/format.h>

#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/ranking.h"
#include "ui/features/guild/guild_helper.h"
#include "ui/features/guild/guild_manager.h"
#include "ui/features/party/ranking_manager.h"

namespace farland {

FARLAND_COMPONENT(GuildRankingSlot);
FARLAND_COMPONENT(GuildUI_Ranking);

void GuildRankingSlot::SettingView(const GuildRankingInfo* row) {
  if (row) {
    _Rank->SetText(std::to_string(row->Ranking));
    _GuildName->SetText(row->GuildName);
    _GuildLevel->SetText(ToLocales("Guild_UI_text_3", row->GuildLevel));
    _Members->SetText(fmt::format("{}/{}", row->CurCount, row->MaxCount));
    GuildHelper::SetGuildMarkSprite(row->GuildEmblem, _Mark);
    // An emblem of 0 hides the image, which could otherwise keep an earlier guild's mark.
    _Mark->SetActive(row->GuildEmblem > 0);
    return;
  }
  // The player's guild without a place, or no guild.
  const auto mine = GuildManager::Instance()->GetMyGuildInfo();
  _Rank->SetText("-");
  _GuildName->SetText(mine ? mine->GuildName : "-");
  _GuildLevel->SetText(mine ? ToLocales("Guild_UI_text_3", mine->GuildLevel) : "");
  _Members->SetText("");
  if (mine) GuildHelper::SetGuildMarkSprite(mine->Emblem, _Mark);
  _Mark->SetActive(mine != nullptr);
}

void GuildUI_Ranking::OnStart() {
  RankingManager::Instance()->Listed.Subscribe(this, [this](RankingTapType tab) {
    // The signal names the tab it is for and can come while this one is hidden; a hidden tab skips
    // the work, as Open draws the rows later.
    if (tab == RankingTapType::GUILD && Object().ActiveInHierarchy()) MakeRankingList();
  });
}

// TODO(party): the sub-tabs from the rank table's guild rows, and the countdown to the guild ranking's reset with
// its wait text, through the ranking window's sub-tab buttons and reset time.
void GuildUI_Ranking::Open() {
  _Next->SetOnSilently(false);
  _Top->SetOnSilently(true);
  OnValueChanged_Top(true);
}

void GuildUI_Ranking::OnValueChanged_Top(bool on) {
  if (!on) return;
  _next = false;
  // Nothing is drawn on this path; the Listed handler does it when the rows are in.
  if (RankingManager::Instance()->GuildRankingInfoList.empty()) return ReqGuildRanking();
  MakeRankingList();
}

// Only the first hundred asks the server.
void GuildUI_Ranking::OnValueChanged_Next(bool on) {
  if (!on) return;
  _next = true;
  MakeRankingList();
}

void GuildUI_Ranking::ReqGuildRanking() {
  RankingManager::Instance()->GuildRankingInfoList.clear();
  Send(CTS_GUILD_RANKING_LIST_REQT{});
}

void GuildUI_Ranking::MakeRankingList() {
  const auto& rows = RankingManager::Instance()->GuildRankingInfoList;
  const std::string mine = GuildManager::Instance()->GetMyGuildName();
  const GuildRankingInfo* own = nullptr;
  for (const auto& row : rows) {
    // Searches the whole list by name, whatever range is shown, so a guild at place 150 also
    // appears in the own row on the first tab. An empty name means no guild and matches nothing.
    if (!mine.empty() && row.GuildName == mine) {
      own = &row;
      break;
    }
  }
  _MyRankingItemView->SettingView(own);
  _Content->DestroyChildren();
  int shown = 0;
  for (const auto& row : rows) {
    // Place 100 belongs to the first range and 101 to the second; a Ranking of 0 or above 200 is
    // in neither.
    const bool listed = _next ? row.Ranking > 100 && row.Ranking <= 200 : row.Ranking > 0 && row.Ranking <= 100;
    if (!listed) continue;
    Instantiate<GuildRankingSlot>("ui/guild/rank_row", &*_Content).SettingView(&row);
    ++shown;
  }
  _EmptyList->SetActive(shown == 0);
}

}  // namespace farland
