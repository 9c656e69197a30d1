#pragma once

#include <cstdint>
#include <string>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "support/date_time.h"

namespace FarlandProtocol {
enum class PVP_HISTORY_TYPE : int16_t;
}

namespace farland {

// One kill or death against another player.
struct PvpHistoryInfo {
  int32_t PVPHistorySeq = 0;
  int64_t EventTime = 0;  // Unix seconds.
  FarlandProtocol::PVP_HISTORY_TYPE HistoryType{};
  int32_t TargetCharSeq = 0;
  std::string TargetCharNick;
  std::string TargetCharGuildName;
  int16_t TargetCharGuildEmblem = 0;  // Below 1 for none.
  int32_t TargetCharClass = 0;
  int16_t RemainRevenge = 0;
  int16_t RemainWanted = 0;
  int64_t RevengeEndTime = 0;  // Seconds left when the record arrived.
  DateTime RevengeEndDate;     // UTC.
  int64_t LossExp = 0;
  int32_t LossItemSeq1 = 0, LossItemSeq2 = 0, LossItemSeq3 = 0, LossItemSeq4 = 0, LossItemSeq5 = 0;
};

// The player's PvP history and prison term.
class PvpManager : public SessionSingleton<PvpManager> {
 public:
  void Init() override;

  const RecordDictionary<int32_t, PvpHistoryInfo>& PvpHistoryDictionary() const { return _pvpHistoryDictionary; }
  const Subject<Shared<PvpHistoryInfo>>& PvpHistorySubject() const { return _pvpHistoryDictionary.Updated; }
  Shared<PvpHistoryInfo> GetPvpHistoryInfo(int32_t seq) const { return _pvpHistoryDictionary.GetUnlessNegative(seq); }
  void AddPvpHistoryInfo(Shared<PvpHistoryInfo> info);
  void DeletePvpHistoryInfo(int32_t seq);
  // These two tell no observer.
  void UpdatePvpHistoryInfoRevenge(int32_t seq, int32_t revengeCount);
  void UpdatePvpHistoryInfoWanted(int32_t seq, int32_t wantedCount);

  DateTime PrisonEndDate;  // UTC.

 private:
  RecordStore<int32_t, PvpHistoryInfo> _pvpHistoryDictionary;
};

}  // namespace farland
