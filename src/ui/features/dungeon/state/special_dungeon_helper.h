#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"
#include "ui/features/dungeon/state/dungeon_facts.h"

namespace farland {

// One opening of a dungeon: from the start day at StartHour:00 to the end day at EndHour. Days are DayType values.
struct StageDungeonOpenEvent {
  int32_t StartDay = 0;
  int32_t StartHour = 0;
  int32_t EndDay = 0;
  int32_t EndHour = 0;
};

// An entry of a dungeon's costs or rewards, "index:unused:amount".
struct DungeonCost {
  uint32_t ItemIndex = 0;
  uint32_t Amount = 0;
};

// A tab's dungeons by group index.
using DungeonGroupMap = std::map<uint32_t, const TBL::FLM_StageDungeon::DungeonGroup*>;

// What the special dungeon windows share: the requests, the entry test and the opening hours.
class SpecialDungeonHelper {
 public:
  static void ReqDungeonList();
  // On acceptance the windows close and the loading screen waits for the server to move the player.
  static void ReqJoinStageDungeon(uint32_t difficultyIndex, uint32_t needItemIndex);
  // Enough zen, enough of the entry item, and the level.
  static bool CheckEnter(const TBL::FLM_StageDungeon::DungeonDifficulty& dungeonDifficulty, uint32_t needItemIndex,
                         int64_t needItemCount);
  static bool IsInDungeon(uint32_t groupIndex);
  // Inside a snake tower floor or any timed dungeon no other may be entered.
  static bool IsOnSnakeTowerFloor();
  // The clock of a timed dungeon is up.
  static bool IsInsideSpecialDungeon();

  // Exactly three fields, index and amount as unsigned numbers; anything else is none.
  static std::optional<DungeonCost> ParseCost(std::string_view text);
  // A time charge is offered only when the group's first charge entry has its three fields.
  static bool HasChargeCost(const TBL::FLM_StageDungeon::DungeonGroup& group);
  // "" alone means no entry item.
  static bool HasNoCost(std::span<const std::string> costs) { return costs.size() == 1 && costs[0].empty(); }

  // The opening in the Monday-to-Sunday week of `now`; an opening whose end day comes before its start day in that
  // week ends in the next week.
  static DateTime ConvertStageDungeonOpenDate(const StageDungeonOpenEvent& openEvent, DateTime now);
  static DateTime ConvertStageDungeonEndDate(const StageDungeonOpenEvent& openEvent, DateTime now);
  // The dungeons in use by the tab that lists them: rows of no tab (None, Max or beyond) are left out, and of two rows
  // of one group the first stays.
  static std::map<TBL::StageDungeonTab, DungeonGroupMap> GroupsByTab(
      std::span<const Checked<const TBL::FLM_StageDungeon::DungeonGroup>> rows);
  static std::optional<StageDungeonOpenEvent> ParseOpenEvent(std::string_view text);
  // All day, or inside one of its openings (also one that began last week and runs on into this one).
  static bool IsOpenNow(const TBL::FLM_StageDungeon::DungeonGroup& group, DateTime now);
  // The opening that holds `now`, or else the one that starts soonest (the earlier on a tie); the end of an opening
  // is its end hour plus `endPadding`. Null without a readable opening.
  static std::optional<size_t> ChooseOpenWindow(std::span<const std::string> openDays, DateTime now,
                                                TimeSpan endPadding);
  // The chosen opening of a list cell, as its text: "Sat 10:00 ~ Sun 22:59".
  static std::string CalculateOpenDay(const TBL::FLM_StageDungeon::DungeonGroup* group, DateTime now);
  static std::string GetNowOpenDayLocale(std::string_view nowOpenDay);
  // The hours of a party dungeon's chosen opening: "Open (20:00 ~ 22:00)".
  static std::string PartyOpenTime(const TBL::FLM_StageDungeon::DungeonGroup& group, DateTime now);
  // A line of two columns: the label in grey on the left, the value on the right, red when it falls short.
  static std::string InfoLine(std::string_view label, std::string_view value, bool shortfall = false);
  // The character is below the level that a dungeon or difficulty asks for.
  static bool IsBelowLevel(uint32_t level);
  // "LV.30 required": the level that a dungeon or difficulty asks for.
  static std::string LevelText(uint32_t level);
  // The small indicator of the field screen while a request waits.
  static void ShowServerProgress(bool show);
  // 59 gives "59s", 61 "1m 1s", 3660 "1h 1m".
  static std::string DrawPlayTime(uint32_t seconds);
};

}  // namespace farland
