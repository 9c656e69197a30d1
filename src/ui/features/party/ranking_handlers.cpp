// Rankings come in pages. Whoever asks for one empties its list first; the last page puts it in order.

#include "ui/features/party/ranking_handlers.h"

#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "protocol/messages/ranking.h"

namespace farland {
namespace {

constexpr std::pair<TBL::RankSubTabType, std::vector<LevelRankingInfo> UserInfo::*> kLevelLists[] = {
    {TBL::RankSubTabType_ChaLevel_All, &UserInfo::LevelRankingInfoList},
    {TBL::RankSubTabType_ChaLevel_Fighter, &UserInfo::LevelRankingFighterInfoList},
    {TBL::RankSubTabType_ChaLevel_Dancer, &UserInfo::LevelRankingDancerInfoList},
    {TBL::RankSubTabType_ChaLevel_Doctor, &UserInfo::LevelRankingDoctorInfoList},
    {TBL::RankSubTabType_ChaLevel_Gunner, &UserInfo::LevelRankingGunnerInfoList},
    {TBL::RankSubTabType_ChaLevel_Police, &UserInfo::LevelRankingPoliceInfoList},
    {TBL::RankSubTabType_ChaLevel_Engineer, &UserInfo::LevelRankingEngineerInfoList},
};

LevelRankingInfo BaseOf(const auto& row) {
  return {.CharacterNick = row.CharacterNick(),
          .Characterindex = row.Characterindex(),
          .Ranking = row.Ranking(),
          .GuildName = row.GuildName(),
          .GuildEmblem = row.GuildEmblem(),
          .PreRanking = row.PreRanking()};
}

template <class Row>
void SortByRank(std::vector<Row>& list) {
  std::ranges::stable_sort(list, {}, [](const Row& row) {
    if constexpr (requires { row.BaseRankingData; }) {
      return row.BaseRankingData.Ranking;
    } else {
      return row.Ranking;
    }
  });
}

template <class Row>
void StorePage(const auto& packet, std::vector<Row>& list, auto convert) {
  for (const auto& row : packet.RankingList()) list.push_back(convert(row));
  if (!packet.Continue()) SortByRank(list);
}

void NoteOwnRank(const auto& packet, int32_t& rank) {
  for (const auto& row : packet.RankingList()) {
    if (row.CharacterNick() == UserInfo::Instance()->SelectCharName) rank = row.Ranking();
  }
}

}  // namespace

void StoreLevelRankingPage(const STC_LEVEL_RANKING_LIST_NTF& packet, TBL::RankSubTabType tab) {
  UserInfo& user = *UserInfo::Instance();
  user.RankingLevel = 0;
  for (const auto& [listTab, list] : kLevelLists) {
    if (listTab == tab) {
      for (const auto& row : packet.RankingList()) (user.*list).push_back(BaseOf(row));
      if (tab != TBL::RankSubTabType_ChaLevel_All) NoteOwnRank(packet, user.RankingLevel);
    }
    if (!packet.Continue()) SortByRank(user.*list);
  }
}

FARLAND_HANDLER(STC_LEVEL_RANKING_LIST_NTF, packet) {
  // TODO(party): when RankingUI exists, StoreLevelRankingPage(packet, its NowSubRankingTapType), and after the last
  // page MakeRankingList(RankingTapType_LEVEL).
}

FARLAND_HANDLER(STC_PVP_RANKING_LIST_NTF, packet) {
  StorePage(packet, UserInfo::Instance()->PvpRankingInfoList, [](const PVPRankingInfo& row) {
    return PvpRankingInfo{BaseOf(*row.BaseRankingData()), row.KillCount(), row.PrisonCount()};
  });
  // TODO(party): after the last page, RankingUI::MakeRankingList(RankingTapType_PVP) if it is open.
  // TODO(pvp): after the last page, PvpUI::MakeRankingList(1) if it is open.
}

FARLAND_HANDLER(STC_WEALTH_RANKING_LIST_NTF, packet) {
  StorePage(packet, UserInfo::Instance()->WealthRankingInfoList,
            [](const BaseRankingInfo& row) { return WealthRankingInfo{BaseOf(row)}; });
  // TODO(party): after the last page, RankingUI::MakeRankingList(RankingTapType_WEALTH), open or not.
}

FARLAND_HANDLER(STC_COLOSSEUM_RANKING_LIST_NTF, packet) {
  StorePage(packet, UserInfo::Instance()->ColosseumRankingInfoList,
            [](const BaseRankingInfo& row) { return ColosseumRankingInfo{BaseOf(row)}; });
  NoteOwnRank(packet, UserInfo::Instance()->RankingColosseum);
  // TODO(party): after the last page, RankingUI::MakeRankingList(RankingTapType_COLOSSEUM), open or not.
}

FARLAND_HANDLER(STC_GUILD_RANKING_LIST_NTF, packet) {
  StorePage(packet, UserInfo::Instance()->GuildRankingInfoList, [](const FarlandProtocol::GuildRankingInfo& row) {
    const auto level = TableManager::GetGuildLevel(row.GuildLevel());
    return GuildRankingInfo{.Ranking = row.Ranking(),
                            .GuildName = row.GuildName(),
                            .GuildEmblem = row.GuildEmblem(),
                            .GuildLevel = row.GuildLevel(),
                            .MaxCount = static_cast<int16_t>(level ? level->MemberLimit : 0),
                            .CurCount = row.CurCount(),
                            .PreRanking = row.PreRanking()};
  });
  // TODO(party): after the last page, RankingUI::MakeRankingList(RankingTapType_GUILD) if it is open.
  // TODO(guild): after the last page, GuildUI::MakeGuildRankingList if it is open.
}

FARLAND_HANDLER(STC_HONOR_RANKING_LIST_NTF, packet) {
  StorePage(packet, UserInfo::Instance()->SheriffRankingInfoList, [](const HonorRankingInfo& row) {
    return SheriffRankingInfo{.Ranking = row.Ranking(),
                              .CharacterNick = row.CharacterNick(),
                              .Characterindex = row.Characterindex(),
                              .Honor = row.Honor(),
                              .PreRanking = row.PreRanking()};
  });
  // TODO(party): after the last page, RankingUI::MakeRankingList(RankingTapType_SHERIFF) if it is open.
  // TODO(pvp): after the last page, MakeRankingList(6) of PvpUI and of BulletinBoardUI, each if it is open.
}

FARLAND_HANDLER(STC_SNAKE_TOWER_RANKING_LIST_NTF, packet) {
  StorePage(packet, UserInfo::Instance()->SnakeTowerRankingInfoList,
            [](const FarlandProtocol::SnakeTowerRankingInfo& row) {
              return SnakeTowerRankingInfo{BaseOf(row), row.Floor(), row.PlayTime()};
            });
  // TODO(party): after the last page, RankingUI::MakeRankingList(RankingTapType_SNAKETOWER) if it is open.
}

FARLAND_REFUSAL_HANDLER(STC_LEVEL_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_PVP_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_WEALTH_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_COLOSSEUM_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_GUILD_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_HONOR_RANKING_LIST_NAK);
FARLAND_REFUSAL_HANDLER(STC_SNAKE_TOWER_RANKING_LIST_NAK);

}  // namespace farland
