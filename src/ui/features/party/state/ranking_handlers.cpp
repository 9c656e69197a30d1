// Rankings come in pages. Whoever asks for one empties its list first; the last page puts it in order, and the store
// announces it.

#include "ui/features/party/state/ranking_handlers.h"

#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "protocol/messages/ranking.h"
#include "ui/features/party/state/ranking_manager.h"

namespace farland {
namespace {

// One row for each level tab that has a list. The members are named by pointer, so
// StoreLevelRankingPage can walk the seven lists in a loop. The pairs have to agree with
// RankingManager::LevelList: a tab known there but not here would have its list emptied on request
// and never filled.
constexpr std::pair<TBL::RankSubTabType, std::vector<LevelRankingInfo> RankingManager::*> kLevelLists[] = {
    {TBL::RankSubTabType_ChaLevel_All, &RankingManager::LevelRankingInfoList},
    {TBL::RankSubTabType_ChaLevel_Fighter, &RankingManager::LevelRankingFighterInfoList},
    {TBL::RankSubTabType_ChaLevel_Dancer, &RankingManager::LevelRankingDancerInfoList},
    {TBL::RankSubTabType_ChaLevel_Doctor, &RankingManager::LevelRankingDoctorInfoList},
    {TBL::RankSubTabType_ChaLevel_Gunner, &RankingManager::LevelRankingGunnerInfoList},
    {TBL::RankSubTabType_ChaLevel_Police, &RankingManager::LevelRankingPoliceInfoList},
    {TBL::RankSubTabType_ChaLevel_Engineer, &RankingManager::LevelRankingEngineerInfoList},
};

// The tower's row carries the base fields itself.
LevelRankingInfo BaseOf(const FarlandProtocol::SnakeTowerRankingInfo& row) {
  // Designated initializers have to follow the order in which LevelRankingInfo declares its
  // fields, so moving a field there means moving it here too.
  return {.CharacterNick = row.CharacterNick(),
          .Characterindex = row.Characterindex(),
          .Ranking = row.Ranking(),
          .GuildName = row.GuildName(),
          .GuildEmblem = row.GuildEmblem(),
          .PreRanking = row.PreRanking()};
}

// The server sends its pages in order, and a list already in order is left as it is, as a stable sort leaves it.
template <class Row>
void SortByRank(std::vector<Row>& list) {
  // Some rows hold their rank inside BaseRankingData and others hold it directly. The test is made
  // at compile time for each Row, so the branch that does not fit the type is never compiled for
  // it.
  const auto rank = [](const Row& row) {
    if constexpr (requires { row.BaseRankingData; }) {
      return row.BaseRankingData.Ranking;
    } else {
      return row.Ranking;
    }
  };
  if (!std::ranges::is_sorted(list, {}, rank)) std::ranges::stable_sort(list, {}, rank);
}

RankingManager& Rankings() { return *RankingManager::Instance(); }

// Pages are only ever appended here, so the list must have been emptied when the ranking was asked
// for. Each tab's handler supplies the conversion from the packet's row to the stored one.
template <class Row>
void StorePage(const auto& packet, std::vector<Row> RankingManager::*list, RankingTapType tab, auto convert) {
  std::vector<Row> page;
  for (const auto& row : packet.RankingList()) page.push_back(convert(row));
  RankingManager& rankings = Rankings();
  std::ranges::move(page, std::back_inserter(rankings.*list));
  // While more pages are to come, the list stays unsorted and unannounced. A last page without
  // rows still gets past this line, so an empty ranking is announced as well.
  if (packet.Continue()) return;
  SortByRank(rankings.*list);
  rankings.Listed.Emit(tab);
}

// A page that does not name the player leaves the rank as it was, so a place found on an earlier
// page is not lost here.
void NoteOwnRank(const auto& packet, Observable<int32_t>& rank) {
  for (const auto& row : packet.RankingList()) {
    if (row.CharacterNick() == UserInfo::Instance()->SelectCharName) rank.Set(row.Ranking());
  }
}

}  // namespace

void StoreLevelRankingPage(const STC_LEVEL_RANKING_LIST_NTF& packet, TBL::RankSubTabType tab) {
  RankingManager& rankings = Rankings();
  rankings.RankingLevel.Set(0);
  // A tab that is not in the table, such as RankSubTabType_None, matches no entry: its rows are
  // dropped, though a last page still sorts and announces.
  for (const auto& [listTab, list] : kLevelLists) {
    if (listTab == tab) {
      for (const auto& row : packet.RankingList()) (rankings.*list).push_back(Unpack(row));
      // Under the all-class tab RankingLevel stays at 0, because it is meant for the place within
      // a class.
      if (tab != TBL::RankSubTabType_ChaLevel_All) NoteOwnRank(packet, rankings.RankingLevel);
    }
    if (!packet.Continue()) SortByRank(rankings.*list);
  }
  if (!packet.Continue()) rankings.Listed.Emit(RankingTapType::LEVEL);
}

// The pages belong to the tab that asked, not to the one shown when they arrive.
FARLAND_HANDLER(STC_LEVEL_RANKING_LIST_NTF, packet) {
  RankingManager& rankings = Rankings();
  const TBL::RankSubTabType tab = rankings.RequestedLevelTab();
  // The tab has to be read before this drops it from the queue. With Fighter and Dancer waiting,
  // Fighter's last page is still stored under Fighter, and the next page to arrive finds Dancer in
  // front.
  if (!packet.Continue()) rankings.LevelRankingAnswered();
  StoreLevelRankingPage(packet, tab);
}

FARLAND_HANDLER(STC_PVP_RANKING_LIST_NTF, packet) {
  StorePage(packet, &RankingManager::PvpRankingInfoList, RankingTapType::PVP, [](const PVPRankingInfo& row) {
    return PvpRankingInfo{Unpack(*row.BaseRankingData()), row.KillCount(), row.PrisonCount()};
  });
}

FARLAND_HANDLER(STC_WEALTH_RANKING_LIST_NTF, packet) {
  StorePage(packet, &RankingManager::WealthRankingInfoList, RankingTapType::WEALTH,
            [](const BaseRankingInfo& row) { return WealthRankingInfo{Unpack(row)}; });
}

FARLAND_HANDLER(STC_COLOSSEUM_RANKING_LIST_NTF, packet) {
  // Noted before the page is stored, so that whoever hears Listed after the last page already
  // finds the new rank.
  NoteOwnRank(packet, Rankings().RankingColosseum);
  StorePage(packet, &RankingManager::ColosseumRankingInfoList, RankingTapType::COLOSSEUM,
            [](const BaseRankingInfo& row) { return ColosseumRankingInfo{Unpack(row)}; });
}

FARLAND_HANDLER(STC_GUILD_RANKING_LIST_NTF, packet) {
  StorePage(packet, &RankingManager::GuildRankingInfoList, RankingTapType::GUILD,
            [](const FarlandProtocol::GuildRankingInfo& row) {
              // The member limit is looked up by guild level in the tables. A level without a row
              // there gives a limit of 0.
              const auto level = TableManager::GetGuildLevel(row.GuildLevel());
              GuildRankingInfo guild;
              row.UnPackTo(&guild);
              guild.MaxCount = static_cast<int16_t>(level ? level->MemberLimit : 0);
              return guild;
            });
}

FARLAND_HANDLER(STC_HONOR_RANKING_LIST_NTF, packet) {
  // The sheriff tab is called honor in the packets: this fills the list that ReqSheriffRanking
  // empties before it sends the honor request.
  StorePage(packet, &RankingManager::SheriffRankingInfoList, RankingTapType::SHERIFF,
            [](const HonorRankingInfo& row) { return Unpack(row); });
}

FARLAND_HANDLER(STC_SNAKE_TOWER_RANKING_LIST_NTF, packet) {
  StorePage(packet, &RankingManager::SnakeTowerRankingInfoList, RankingTapType::SNAKETOWER,
            [](const FarlandProtocol::SnakeTowerRankingInfo& row) {
              return SnakeTowerRankingInfo{BaseOf(row), row.Floor(), row.PlayTime()};
            });
}

// A refused level request is answered all the same: the pages that follow belong to the next one asked for.
FARLAND_HANDLER(STC_LEVEL_RANKING_LIST_NAK, packet) {
  Rankings().LevelRankingAnswered();
  ShowRefusal(packet.Code());
}

// These rankings have one list each and queue no tab when asked for, so a refusal has nothing to
// take off a queue as the level ranking's has.
FARLAND_REFUSAL_HANDLER(STC_PVP_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_WEALTH_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_COLOSSEUM_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_GUILD_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_HONOR_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_SNAKE_TOWER_RANKING_LIST_NAK);

}  // namespace farland
