/*
 * Keeps the PvP history by sequence number; the two count updates change the stored record in
 * place, bypassing Upsert, and do nothing when the number has no record.
 */
#include "ui/features/pvp/pvp_manager.h"

namespace farland {

void PvpManager::Init() { _pvpHistoryDictionary.Clear(); }

void PvpManager::AddPvpHistoryInfo(Shared<PvpHistoryInfo> info) {
  _pvpHistoryDictionary.Upsert(info->PVPHistorySeq, info);
}

void PvpManager::DeletePvpHistoryInfo(int32_t seq) { _pvpHistoryDictionary.Remove(seq); }

void PvpManager::UpdatePvpHistoryInfoRevenge(int32_t seq, int32_t revengeCount) {
  if (const auto info = GetPvpHistoryInfo(seq)) info->RemainRevenge = static_cast<int16_t>(revengeCount);
}

void PvpManager::UpdatePvpHistoryInfoWanted(int32_t seq, int32_t wantedCount) {
  if (const auto info = GetPvpHistoryInfo(seq)) info->RemainWanted = static_cast<int16_t>(wantedCount);
}

}  // namespace farland
