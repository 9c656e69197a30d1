/*
 * Works out from the table's opening hours when a colosseum may be entered, which notices are due,
 * and what entering costs. The functions keep no state: the caller passes the time, level and
 * money, and the price alone is looked up in another table.
 */
#include "ui/features/pvp/state/colosseum_schedule.h"

#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"

namespace farland {
namespace {

// Counting from midnight carries over the day's end: 23:15 gives 24 hours, which is 00:00 of the
// next day, so an opening at midnight is listed as hour 0.
DateTime NextFullHour(DateTime now) { return now.Date().AddHours(now.Hour() + 1); }

}  // namespace

std::optional<DateTime> NextColosseumOpening(const TBL::FLM_Stage::Colosseum& colosseum, DateTime now) {
  const DateTime next = NextFullHour(now);
  for (const uint32_t hour : colosseum.OpenTime) {
    if (static_cast<int>(hour) == next.Hour()) return next;
  }
  return std::nullopt;
}

std::vector<uint32_t> ColosseumNoticesDue(const TBL::FLM_Stage::Colosseum& colosseum, DateTime now) {
  std::vector<uint32_t> due;
  const int nextHour = NextFullHour(now).Hour();
  for (const uint32_t hour : colosseum.OpenTime) {
    if (static_cast<int>(hour) != nextHour) continue;
    for (const uint32_t notice : colosseum.EnterNoti) {
      // For an opening at 13, a notice of 10 is due throughout 12:49. A caller asking more than
      // once in that minute gets it each time.
      if (now.Minute() == 59 - static_cast<int>(notice)) due.push_back(notice);
    }
  }
  return due;
}

bool IsColosseumLevel(const TBL::FLM_Stage::Colosseum& colosseum, int32_t level) {
  return level >= static_cast<int32_t>(colosseum.Level) && level <= static_cast<int32_t>(colosseum.MaxLevel);
}

int32_t ColosseumEnterPrice(const TBL::FLM_Stage::Colosseum& colosseum) {
  const auto teleport = TableManager::GetTeleport(colosseum.TeleportIndex);
  return teleport ? static_cast<int32_t>(teleport->ItemCost) : 0;
}

const char* ColosseumJoinRefusal(const TBL::FLM_Stage::Colosseum& colosseum, int32_t level, int64_t zen) {
  // The level is tested first, so a player short of both is told about the level.
  if (level < static_cast<int32_t>(colosseum.Level)) return "Colosseum_ErrorPopup_01";
  if (zen < ColosseumEnterPrice(colosseum)) return "Colosseum_ErrorPopup_03";
  return nullptr;
}

std::vector<ReceiveItemInfo> ColosseumRewardItems(const FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT& result) {
  std::vector<ReceiveItemInfo> items;
  for (const auto& item : result.RewardItemlist) {
    if (item->ItemIndex > 0) items.push_back({.ItemIndex = item->ItemIndex, .ItemCount = item->ItemCount});
  }
  return items;
}

}  // namespace farland
