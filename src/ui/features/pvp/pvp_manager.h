#pragma once

#include <cstdint>
#include <string>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "protocol/messages/social_records.h"
#include "support/date_time.h"

namespace farland {

// One kill or death against another player, as the server sends it (RevengeEndTime counts the seconds left when it
// arrived; a guild emblem below 1 is none), and the date revenge ends.
struct PvpHistoryInfo : FarlandProtocol::PVPHistoryInfoT {
  DateTime RevengeEndDate;  // UTC.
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
