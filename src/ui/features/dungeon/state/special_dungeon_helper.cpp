/*
 * Works out dungeon entry, opening times, costs and display texts from table rows, the player's
 * data and SpecialDungeonManager, keeps no state of its own, and sends the request to join a stage
 * dungeon. Opening windows are handled in two ways. IsOpenNow and the two Convert methods go
 * through the shared OpenWindow functions, while ChooseOpenWindow does its own week arithmetic on
 * day:hour:day:hour texts to pick the one window that CalculateOpenDay and PartyOpenTime turn into
 * text.
 */
#include "ui/features/dungeon/state/special_dungeon_helper.h"

#include <fmt/format.h>
#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "protocol/messages/dungeon.h"
#include "rules/server_clock.h"
#include "support/strings.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

// The end hour counts in full: an end of 12 reaches 12:59:59, in step with the ":59" that
// GetNowOpenDayLocale prints.
constexpr TimeSpan kHourEnd = std::chrono::minutes(59) + std::chrono::seconds(59);

// Monday 1 to Sunday 7.
int WeekdayNumber(int dayType) { return dayType == 0 ? 7 : dayType; }

// Mon 0 to Sun 6; a name that is none of the seven adds nothing.
int DayOffset(std::string_view name) {
  static constexpr std::string_view kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int day = 0; day < 7; ++day) {
    if (kDays[day] == name) return day;
  }
  return 0;
}

// Midnight of this week's Monday. A Wednesday is 3 and goes back 2 days; a Sunday is 7 and goes
// back 6, so it closes the week and does not open the next.
DateTime MondayOf(DateTime now) { return now.Date().AddDays(-(WeekdayNumber(now.DayOfWeek()) - 1)); }

bool Within(DateTime start, DateTime end, DateTime now) {
  constexpr TimeSpan kWeek = std::chrono::days(7);
  // The second test looks at the same window a week earlier. One from Friday 20:00 to Monday 10:00
  // still lies ahead on Monday at 08:00, but the one that began last Friday holds that time.
  return (start <= now && now <= end) || (start - kWeek <= now && now <= end - kWeek);
}

}  // namespace

void SpecialDungeonHelper::ReqDungeonList() { SpecialDungeonManager::Instance()->ReqDungeonList(); }

void SpecialDungeonHelper::ReqJoinStageDungeon(uint32_t difficultyIndex, uint32_t needItemIndex) {
  Request(Engine::Current(), CTS_JOIN_STAGE_DUNGEON_REQT{.DungeonIndex = static_cast<int32_t>(difficultyIndex),
                                                         .NeedItemIndex = static_cast<int32_t>(needItemIndex)})
      .OnAck([](const STC_JOIN_STAGE_DUNGEON_ACK&) { Publish(StageDungeonJoined{}); })
      .OnError([] {});
}

bool SpecialDungeonHelper::CheckEnter(const TBL::FLM_StageDungeon::DungeonDifficulty& dungeonDifficulty,
                                      uint32_t needItemIndex, int64_t needItemCount) {
  const ItemManager& items = *ItemManager::Instance();
  if (items.Zen().Get() < static_cast<int64_t>(dungeonDifficulty.EnterZenCost)) return false;
  // With index 0 nothing counts as owned, so entry then needs a needItemCount of 0 or less.
  const int64_t owned = needItemIndex == 0 ? 0 : items.GetItemCountByIndex(static_cast<int32_t>(needItemIndex));
  if (owned < needItemCount) return false;
  return !IsBelowLevel(dungeonDifficulty.OpenLevel);
}

bool SpecialDungeonHelper::IsInDungeon(uint32_t groupIndex) {
  const int32_t map = NetworkClient::Instance()->MapIndex;
  for (const auto& difficulty : TableManager::GetDungeonDifficultyGroup(groupIndex)) {
    if (static_cast<int32_t>(difficulty->StageIndex) == map) return true;
  }
  return false;
}

bool SpecialDungeonHelper::IsOnSnakeTowerFloor() {
  const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
  return stage && stage->ModeType == TBL::ModeType_SnakeTower;
}

bool SpecialDungeonHelper::IsInsideSpecialDungeon() {
  const auto store = SpecialDungeonManager::Instance();
  return store && store->IsInsideSpecialDungeon();
}

std::optional<DungeonCost> SpecialDungeonHelper::ParseCost(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ':');
  // Only the first and third parts are read: "100:0:5" gives item 100 and amount 5, whatever the
  // middle part is.
  if (parts.size() != 3) return std::nullopt;
  const auto index = ParseNumber<uint32_t>(parts[0]);
  const auto amount = ParseNumber<uint32_t>(parts[2]);
  if (!index || !amount) return std::nullopt;
  return DungeonCost{*index, *amount};
}

bool SpecialDungeonHelper::HasChargeCost(const TBL::FLM_StageDungeon::DungeonGroup& group) {
  // Looks at the shape of the first entry alone and not at its numbers, so ParseCost may still
  // give nothing for it.
  return !group.ConsumeItem.empty() && Split(group.ConsumeItem[0], ':').size() >= 3;
}

namespace {

OpenWindow WindowOf(const StageDungeonOpenEvent& openEvent) {
  return OpenWindow{.StartDay = static_cast<TBL::DayType>(openEvent.StartDay),
                    .StartHour = openEvent.StartHour,
                    .EndDay = static_cast<TBL::DayType>(openEvent.EndDay),
                    .EndHour = openEvent.EndHour};
}

}  // namespace

DateTime SpecialDungeonHelper::ConvertStageDungeonOpenDate(const StageDungeonOpenEvent& openEvent, DateTime now) {
  return OpenWindowStart(WindowOf(openEvent), now);
}

DateTime SpecialDungeonHelper::ConvertStageDungeonEndDate(const StageDungeonOpenEvent& openEvent, DateTime now) {
  return OpenWindowEnd(WindowOf(openEvent), now);
}

bool SpecialDungeonHelper::IsBelowLevel(uint32_t level) {
  return CharacterInfo::CurrentLevel() < static_cast<int32_t>(level);
}

std::map<TBL::StageDungeonTab, DungeonGroupMap> SpecialDungeonHelper::GroupsByTab(
    std::span<const Checked<const TBL::FLM_StageDungeon::DungeonGroup>> rows) {
  std::map<TBL::StageDungeonTab, DungeonGroupMap> tabs;
  for (const Checked<const TBL::FLM_StageDungeon::DungeonGroup> group : rows) {
    if (group->IsUse && group->DungeonTab > TBL::StageDungeonTab_None && group->DungeonTab < TBL::StageDungeonTab_Max) {
      // The map points into the table's rows instead of copying them, so it must not outlive them.
      tabs[group->DungeonTab].emplace(group->Index, group.Get());
    }
  }
  return tabs;
}

std::optional<StageDungeonOpenEvent> SpecialDungeonHelper::ParseOpenEvent(std::string_view text) {
  const std::optional<OpenWindow> window = ParseOpenWindow(text);
  if (!window) return std::nullopt;
  return StageDungeonOpenEvent{.StartDay = static_cast<int32_t>(window->StartDay),
                               .StartHour = window->StartHour,
                               .EndDay = static_cast<int32_t>(window->EndDay),
                               .EndHour = window->EndHour};
}

bool SpecialDungeonHelper::IsOpenNow(const TBL::FLM_StageDungeon::DungeonGroup& group, DateTime now) {
  if (group.IsAllDayOpen) return true;
  // A text that does not parse counts as closed, and so does an empty list.
  return std::ranges::any_of(group.OpenDay, [&](const std::string& text) {
    const std::optional<OpenWindow> window = ParseOpenWindow(text);
    return window && IsInOpenWindow(*window, now);
  });
}

// Gives the position of the first window that holds now, or else of the one that starts soonest.
// Equal distances keep the earlier position, and a list without a readable window gives no
// position.
std::optional<size_t> SpecialDungeonHelper::ChooseOpenWindow(std::span<const std::string> openDays, DateTime now,
                                                             TimeSpan endPadding) {
  const DateTime monday = MondayOf(now);
  std::optional<size_t> best;
  TimeSpan bestDistance{};
  for (size_t position = 0; position < openDays.size(); ++position) {
    const std::vector<std::string> parts = Split(openDays[position], ':');
    if (parts.size() != 4) continue;
    const auto startHour = ParseNumber<uint32_t>(parts[1]);
    const auto endHour = ParseNumber<uint32_t>(parts[3]);
    if (!startHour || !endHour) continue;
    DateTime start = monday.AddDays(DayOffset(parts[0])).AddHours(*startHour);
    DateTime end = monday.AddDays(DayOffset(parts[2])).AddHours(*endHour) + endPadding;
    // A window over the week's end, such as Sat:20:Mon:2, first gets an end before its start, and
    // the added week puts that end on the coming Monday.
    if (end < start) end = end.AddDays(7);
    if (Within(start, end, now)) return position;
    // This week's start is behind, so next week's counts. On Thursday at 12:00 a Monday 10:00
    // start is 94 hours away and a Saturday 10:00 start 46, so Saturday is chosen.
    if (now > start) start = start.AddDays(7);
    const TimeSpan distance = start - now;
    if (!best || distance < bestDistance) {
      best = position;
      bestDistance = distance;
    }
  }
  return best;
}

std::string SpecialDungeonHelper::CalculateOpenDay(const TBL::FLM_StageDungeon::DungeonGroup* group, DateTime now) {
  if (!group) return {};
  const std::optional<size_t> chosen = ChooseOpenWindow(group->OpenDay, now, kHourEnd);
  return chosen ? GetNowOpenDayLocale(group->OpenDay[*chosen]) : std::string();
}

std::string SpecialDungeonHelper::GetNowOpenDayLocale(std::string_view nowOpenDay) {
  const std::vector<std::string> parts = Split(nowOpenDay, ':');
  if (parts.size() != 4) return {};
  std::string text = fmt::format("{} {}:00 ~ ", ToLocales(parts[0]), parts[1]);
  if (parts[2] != parts[0]) text += ToLocales(parts[2]) + " ";
  return text + parts[3] + ":59";
}

std::string SpecialDungeonHelper::PartyOpenTime(const TBL::FLM_StageDungeon::DungeonGroup& group, DateTime now) {
  // No padding here, as the text ends on the full hour: at 12:30 a same-day window of 10 to 12 is
  // over, while CalculateOpenDay would still count it as running.
  const std::optional<size_t> chosen = ChooseOpenWindow(group.OpenDay, now, TimeSpan{});
  const std::string open = ToLocales("StageDungeon_UI_001");
  if (!chosen) return open;
  // ChooseOpenWindow skips texts without four parts, so the indexes below hold.
  const std::vector<std::string> parts = Split(group.OpenDay[*chosen], ':');
  return fmt::format("{} ({}:00 ~ {}:00)", open, parts[1], parts[3]);
}

std::string SpecialDungeonHelper::InfoLine(std::string_view label, std::string_view value, bool shortfall) {
  // The tiny line height lays the second line over the first, so the label stands left and the
  // value right on what looks like one line.
  return fmt::format("<align=left><color=#9696AA>{}</color><line-height=0.01>\n<align=right><color={}>{}</color>",
                     label, shortfall ? "#DC1E00" : "#FFFFFF", value);
}

std::string SpecialDungeonHelper::LevelText(uint32_t level) {
  // The locale text goes in as an argument, so braces in it are left for FormatText to fill with
  // the level.
  return FormatText(fmt::format("LV.{}", ToLocales("StageDungeon_UI_002")), level);
}

void SpecialDungeonHelper::ShowServerProgress(bool show) { BattleSceneController::ShowSimpleProgress(show); }

std::string SpecialDungeonHelper::DrawPlayTime(uint32_t seconds) {
  const uint32_t hours = seconds / 3600;
  const uint32_t minutes = seconds % 3600 / 60;
  const uint32_t rest = seconds % 60;
  // From an hour up the seconds are dropped: 3720 gives "1h 2m", and 3605 gives "1h " with its
  // blank.
  if (seconds >= 3600) return minutes >= 1 ? fmt::format("{}h {}m", hours, minutes) : fmt::format("{}h ", hours);
  std::string text = minutes >= 1 ? fmt::format("{}m ", minutes) : std::string();
  // A full minute leaves out the seconds, so 120 gives "2m " and 125 gives "2m 5s", while 0 still
  // gives "0s".
  if (minutes >= 1 && rest == 0) return text;
  return text + fmt::format("{}s", rest);
}

}  // namespace farland
