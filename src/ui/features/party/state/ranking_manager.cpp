/*
 * Keeps the ranking lists and sends the requests that fill them. Apart from the wanted ranking, a
 * request empties its list and returns at once; packet handlers append the pages to the public
 * lists and emit Listed. Level requests also queue their tab, which the handlers read from the
 * front and drop once the answer is complete or refused. The wanted ranking gets its answer in its
 * own callback and replaces its list there.
 */
#include "ui/features/party/state/ranking_manager.h"

#include "net/client/request.h"
#include "protocol/messages/ranking.h"

namespace farland {

FARLAND_SESSION_STORE(RankingManager, "UserInfo");

void RankingManager::Init() {
  LevelRankingInfoList.clear();
  PvpRankingInfoList.clear();
  WealthRankingInfoList.clear();
  ColosseumRankingInfoList.clear();
  GuildRankingInfoList.clear();
  // A tab left over here would count as the oldest request and claim the pages of the next one
  // sent.
  _RequestedLevelTabs.clear();
}

std::vector<LevelRankingInfo>* RankingManager::LevelList(TBL::RankSubTabType tab) {
  switch (tab) {
    case TBL::RankSubTabType_ChaLevel_All: return &LevelRankingInfoList;
    case TBL::RankSubTabType_ChaLevel_Fighter: return &LevelRankingFighterInfoList;
    case TBL::RankSubTabType_ChaLevel_Dancer: return &LevelRankingDancerInfoList;
    case TBL::RankSubTabType_ChaLevel_Doctor: return &LevelRankingDoctorInfoList;
    case TBL::RankSubTabType_ChaLevel_Gunner: return &LevelRankingGunnerInfoList;
    case TBL::RankSubTabType_ChaLevel_Police: return &LevelRankingPoliceInfoList;
    case TBL::RankSubTabType_ChaLevel_Engineer: return &LevelRankingEngineerInfoList;
    default: return nullptr;
  }
}

void RankingManager::ReqLevelRanking(TBL::RankSubTabType tab, int32_t characterIndex) {
  if (auto* list = LevelList(tab)) list->clear();
  // Queued even if the tab has no list or is waiting already, because each answer takes one entry
  // off. With Fighter asked for twice and then Dancer, a queue of only two would file Fighter's
  // second answer under Dancer.
  _RequestedLevelTabs.push_back(tab);
  Send(CTS_LEVEL_RANKING_LIST_REQT{.CharacterIndex = characterIndex});
}

TBL::RankSubTabType RankingManager::RequestedLevelTab() const {
  // With nothing waiting the answer is None, for which StoreLevelRankingPage has no list.
  return _RequestedLevelTabs.empty() ? TBL::RankSubTabType_None : _RequestedLevelTabs.front();
}

void RankingManager::LevelRankingAnswered() {
  // Calling pop_front on an empty deque is undefined, and an answer may come when nothing is
  // queued.
  if (!_RequestedLevelTabs.empty()) _RequestedLevelTabs.pop_front();
}

void RankingManager::ReqPvpRanking() {
  PvpRankingInfoList.clear();
  Send(CTS_PVP_RANKING_LIST_REQT{});
}

void RankingManager::ReqWealthRanking() {
  WealthRankingInfoList.clear();
  Send(CTS_WEALTH_RANKING_LIST_REQT{});
}

void RankingManager::ReqColosseumRanking() {
  ColosseumRankingInfoList.clear();
  Send(CTS_COLOSSEUM_RANKING_LIST_REQT{});
}

void RankingManager::ReqGuildRanking() {
  GuildRankingInfoList.clear();
  Send(CTS_GUILD_RANKING_LIST_REQT{});
}

void RankingManager::ReqSheriffRanking() {
  SheriffRankingInfoList.clear();
  Send(CTS_HONOR_RANKING_LIST_REQT{});
}

void RankingManager::ReqSnakeTowerRanking() {
  SnakeTowerRankingInfoList.clear();
  Send(CTS_SNAKE_TOWER_RANKING_LIST_REQT{});
}

void RankingManager::ReqWantedRanking() {
  Request(this, CTS_WANTED_RANKING_LIST_REQT{}).OnAck([this](const STC_WANTED_RANKING_LIST_ACK& ack) {
    // The old rows stay until the answer is here and are then replaced, so two answers in a row do
    // not add up.
    WantedRankingInfoList.clear();
    for (const auto& row : ack.RankingList()) WantedRankingInfoList.push_back(Unpack(row));
    Listed.Emit(RankingTapType::WANTED);
  });
}

// Only the rows go. Level requests still waiting keep their place in the queue, and Listed is not
// emitted.
void RankingManager::ClearRanking(RankingTapType tab) {
  switch (tab) {
    case RankingTapType::LEVEL:
      for (const auto sub :
           {TBL::RankSubTabType_ChaLevel_All, TBL::RankSubTabType_ChaLevel_Fighter, TBL::RankSubTabType_ChaLevel_Dancer,
            TBL::RankSubTabType_ChaLevel_Doctor, TBL::RankSubTabType_ChaLevel_Engineer,
            TBL::RankSubTabType_ChaLevel_Gunner, TBL::RankSubTabType_ChaLevel_Police}) {
        // LevelList gives null for a tab without a list, so the loop above may name only tabs that
        // its switch knows.
        LevelList(sub)->clear();
      }
      return;
    case RankingTapType::PVP: return PvpRankingInfoList.clear();
    case RankingTapType::WEALTH: return WealthRankingInfoList.clear();
    case RankingTapType::COLOSSEUM: return ColosseumRankingInfoList.clear();
    case RankingTapType::GUILD: return GuildRankingInfoList.clear();
    case RankingTapType::WANTED: return WantedRankingInfoList.clear();
    case RankingTapType::SHERIFF: return SheriffRankingInfoList.clear();
    case RankingTapType::SNAKETOWER: return SnakeTowerRankingInfoList.clear();
    case RankingTapType::Max: return;
  }
}

}  // namespace farland
