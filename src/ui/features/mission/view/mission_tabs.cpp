/*
 * Fills the mission tabs of the quest window: random and fixed missions over three periods, guild
 * missions and repeatable ones. Each tab names its lists through Lists(), and the shared OnCreate
 * binds them to the quest store by mission type, so a derived tab must settle its types before
 * calling it. Quests added, removed or changed in the store lead to UpdateTopInfo, which recounts
 * the missions by state, redraws the header and normally sorts the rows. A reset goes out as a
 * request; its answer plays the dealing effect while _isEffect holds back the header and the reset
 * button, and a timed routine then clears the flag and refreshes.
 */
#include "ui/features/mission/view/mission_tabs.h"

#include "engine/canvas/scroll_view.h"
#include "engine/tween/tween_animation.h"

#include "engine/scene/layout_registry.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/progress_bar.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/clock.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "support/strings.h"
#include "support/text_format.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/mission/state/mission_commands.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_facts.h"
#include "ui/features/mission/view/mission_filter.h"
#include "ui/features/mission/view/mission_views.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

constexpr Color kGrey{0.5F, 0.5F, 0.5F, 1}, kPlain{1, 1, 1, 1};
// The channels are written on the 0 to 255 scale and divided down to the 0 to 1 range that Color
// takes here.
constexpr Color kProgressColor{250 / 255.F, 240 / 255.F, 200 / 255.F, 1};

// A text whose second number a caller may leave out: a placeholder without an argument is dropped, not shown.
template <class... Args>
std::string Tolerant(std::string_view key, const Args&... values) {
  std::string text = TableManager::GetLocaleMessageWithParam(key, values...);
  // After an erase the search goes on from the same index, because the text behind the placeholder
  // has moved up to it. With one value, 5, "{0} / {1}" first becomes "5 / {1}" and then "5 / ".
  // Braces that come in with a value would be cut as well.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const size_t close = text.find('}', open);
    // An opening brace with no closing one ends the loop; the rest of the text stays as it is, and
    // the search can't find the same brace for ever.
    if (close == std::string::npos) break;
    text.erase(open, close - open + 1);
  }
  return text;
}

// The weekly and monthly lists' types follow the daily one.
TBL::QuestType Later(TBL::QuestType daily, int periods) {
  // Relies on the table's enum keeping the daily, weekly and monthly types of a family next to
  // each other in that order; periods is 0, 1 or 2.
  return static_cast<TBL::QuestType>(static_cast<int>(daily) + periods);
}

// The hour is padded to two digits, so a reset hour of 5 reads "05:00".
std::string ResetHourText() { return FormatNumber(MissionHelper::ResetHour(), "00") + ":00"; }

// The first entry of a reset cost: item index and count per mission, or none when it is malformed.
std::optional<std::pair<int32_t, int64_t>> ResetCost(const std::vector<std::string>& costs) {
  if (costs.empty()) return std::nullopt;
  std::vector<std::string_view> parts;
  ForEachPart(costs.front(), ':', [&](std::string_view part) {
    parts.push_back(part);
    return true;
  });
  // The first part is the item and the third the count, so "7:0:50" gives item 7 and 50 per
  // mission; the middle part is not read. A part that is no number becomes 0 instead of failing
  // the whole entry.
  if (parts.size() < 3) return std::nullopt;
  return std::pair{ParseNumber<int32_t>(parts[0]).value_or(0), ParseNumber<int64_t>(parts[2]).value_or(0)};
}

// Each opening of a list starts from its first mission.
void ScrollToTop(const BoundList<MissionItemSlot>& rows) {
  if (!rows.HasView()) return;
  if (const auto view = rows.View().Get<ScrollView>()) view->ScrollToStart();
}

// The colour follows enabled alone. A button that is merely blocked during the dealing effect
// keeps its plain colour and just stops taking taps, so it does not flash grey.
void ShowResetButton(Button& button, bool enabled, bool blocked) {
  button.Background().SetColor(enabled ? kPlain : kGrey);
  button.SetInteractable(enabled && !blocked);
}

// Finds the table entry of a mission list by way of the missions held: the first one of the type
// that is not a completion bonus and whose group has an entry decides. With no such mission the
// result is null, which callers take as having no board for this list.
Checked<const TBL::FLM_Quest::Mission> BoardOf(TBL::QuestType questType) {
  const auto quests = QuestManager::Instance();
  if (!quests) return nullptr;
  for (const Shared<QuestInfo>& held : quests->GetQuestInfoListByType(questType)) {
    const auto row = TableManager::GetQuest(held->QuestIndex);
    if (row && !MissionHelper::IsCompleteIdMission(row->Index)) {
      if (const auto board = TableManager::GetMission(row->Group)) return board;
    }
  }
  return nullptr;
}

}  // namespace

FARLAND_COMPONENT(MissionUI_Period);
FARLAND_COMPONENT(MissionUI_Fixed);
FARLAND_COMPONENT(MissionUI_Guild);
FARLAND_COMPONENT(MissionUI_Repeat);

// Shared.

void MissionTab::OnCreate() {
  // Without a quest manager nothing is bound or subscribed, and the lists stay without a source.
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const auto& [type, rows] : Lists()) {
    // The bonus quest for completing a board is held in the same store, so it is filtered out
    // here; otherwise it would appear as a row and be counted as a mission. The type is captured
    // by value because the filter outlives this loop.
    rows->Show(quests->QuestStore(), [type](const QuestInfo& info) {
      const auto row = TableManager::GetQuest(info.QuestIndex);
      return row && row->QuestType == type && !MissionHelper::IsCompleteIdMission(row->Index);
    });
  }
  // Adding, removing and changing are separate signals, and the header's counts depend on all
  // three.
  quests->QuestDictionary().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>&) { UpdateTopInfo(); });
  quests->QuestDictionary().Removed.Subscribe(this, [this](int32_t, const Shared<QuestInfo>&) { UpdateTopInfo(); });
  quests->QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>&) { UpdateTopInfo(); });
}

void MissionTab::OnEnable() { Open(); }

std::vector<Shared<QuestInfo>> MissionTab::Missions(TBL::QuestType questType) const {
  // Lists() hands out pointers to rows that can be changed, so it is not const; the cast only
  // serves to read the items here.
  for (const auto& [type, rows] : const_cast<MissionTab*>(this)->Lists()) {
    if (type == questType) return rows->Items();
  }
  return {};
}

MissionTab::Rows* MissionTab::ListOf(TBL::QuestType questType) {
  for (const auto& [type, rows] : Lists()) {
    if (type == questType) return rows;
  }
  return nullptr;
}

// Counts what the bound list holds, so completion bonuses are already left out. The total takes in
// every held mission, whatever its state.
MissionTab::Counts MissionTab::Count(TBL::QuestType questType) const {
  Counts counts;
  for (const Shared<QuestInfo>& held : Missions(questType)) {
    ++counts.total;
    if (held->CompletedType == QuestInfo::kOffered) ++counts.offered;
    if (held->CompletedType == QuestInfo::kRunning) ++counts.running;
    if (held->CompletedType == QuestInfo::kSucceeded) ++counts.succeeded;
    if (held->CompletedType == QuestInfo::kRewarded) ++counts.rewarded;
  }
  return counts;
}

void MissionTab::SortAll() {
  for (const auto& [type, rows] : Lists()) MissionViews::Sort(rows->Rows());
}

void MissionTab::TurnOffEffects(TBL::QuestType questType) {
  Rows* rows = ListOf(questType);
  if (!rows) return;
  for (const Shared<QuestInfo>& held : rows->Items()) {
    // RowOf may give nothing for an item, so the row is tested before use.
    if (const auto row = rows->RowOf(held)) row->TrunOffRefreshEffect();
  }
}

// The two vectors are matched by position: dealt[i] took the place of replaced[i]. Entries beyond
// the shorter one get no effect.
void MissionTab::ShowDealt(TBL::QuestType questType, const std::vector<Shared<QuestInfo>>& replaced,
                           const std::vector<Shared<QuestInfo>>& dealt) {
  // The missions that were not exchanged keep their rows, whose buttons wait out the dealing too.
  if (Rows* rows = ListOf(questType)) {
    for (const Shared<QuestInfo>& held : rows->Items()) {
      if (held->CompletedType == QuestInfo::kOffered || std::ranges::count(dealt, held) != 0) continue;
      if (const auto row = rows->RowOf(held)) row->EnableBtns(1.0F);
    }
  }
  for (size_t position = 0; position < dealt.size() && position < replaced.size(); ++position) {
    // The list is looked up by the new mission's own type, not by the period on screen, so an
    // answer that arrives after a switch of period still reaches the right rows.
    const auto row = TableManager::GetQuest(dealt[position]->QuestIndex);
    Rows* rows = row ? ListOf(row->QuestType) : nullptr;
    if (const auto shown = rows ? rows->RowOf(dealt[position]) : nullptr) {
      // Each row starts 0.1 seconds after the one before: the first at once, the third after 0.2
      // seconds. The tabs' CO_EnableBtns waits are sized to this step.
      shown->ShowRefreshEffect(0.1F * static_cast<float>(position), replaced[position]);
    }
  }
}

// A quest waits at most once per type, so a repeated alarm does not add a second entry.
void MissionTab::AddMissionAlarm(TBL::QuestType questType, int32_t questIndex) {
  auto& waiting = _MissionAlramDictionary[questType];
  if (std::ranges::count(waiting, questIndex) == 0) waiting.push_back(questIndex);
}

// Removes one alarm and tells whether none is left under any type of this tab, not just under the
// given one. Indexing may create an empty entry for a type not seen before, which does not change
// the answer.
bool MissionTab::IsAllRemoveAlram(TBL::QuestType questType, int32_t questIndex) {
  std::erase(_MissionAlramDictionary[questType], questIndex);
  return std::ranges::all_of(_MissionAlramDictionary, [](const auto& entry) { return entry.second.empty(); });
}

// Three periods.

void MissionPeriodicTab::ConfigureLists(TBL::QuestType daily) { _Daily = _questType = daily; }

void MissionPeriodicTab::OnValueChanged_Toggle_Daily() {
  // A change can also mean that the toggle went off; only the one that is now on may switch the
  // period.
  if (_Toggle_Daily->IsOn()) ShowPeriod(_Daily);
}

void MissionPeriodicTab::OnValueChanged_Toggle_Weekly() {
  if (_Toggle_Weekly->IsOn()) ShowPeriod(Later(_Daily, 1));
}

void MissionPeriodicTab::OnValueChanged_Toggle_Monthly() {
  if (_Toggle_Monthly->IsOn()) ShowPeriod(Later(_Daily, 2));
}

std::vector<std::pair<TBL::QuestType, MissionTab::Rows*>> MissionPeriodicTab::Lists() {
  return {{_Daily, &_ContentMissionDaily},
          {Later(_Daily, 1), &_ContentMissionWeekly},
          {Later(_Daily, 2), &_ContentMissionMonthly}};
}

// The times are worked out first, then all three lists go back to a resting state, including the
// hidden ones. The period chosen last is shown again, as _questType is kept between openings.
void MissionPeriodicTab::Open() {
  InitTime();
  for (const auto& [type, rows] : Lists()) {
    ScrollToTop(*rows);
    TurnOffEffects(type);
  }
  ShowPeriod(_questType);
}

void MissionPeriodicTab::ShowPeriod(TBL::QuestType questType) {
  // Has to come before _questType changes, so that the effects of the period being left are
  // stopped and not those of the one being entered.
  TurnOffEffects(_questType);
  _questType = questType;
  // The distance from the daily type picks the panel: 0 is daily, 1 weekly, 2 monthly.
  const int offset = static_cast<int>(questType) - static_cast<int>(_Daily);
  _DailyObj->SetActive(offset == 0);
  _WeeklyObj->SetActive(offset == 1);
  _MonthlyObj->SetActive(offset == 2);
  if (Rows* rows = ListOf(questType)) ScrollToTop(*rows);
  UpdateTopInfo();
}

void MissionPeriodicTab::InitTime() {
  const DateTime now = Now();
  const DateTime resetToday = now.Date().AddHours(MissionHelper::ResetHour());
  // Holds the next reset. With a reset hour of 5, at 03:00 it is today at 05:00, and at 07:00 it
  // is tomorrow at 05:00.
  _resetServerDateTime = now > resetToday ? resetToday.AddDays(1) : resetToday;
  _totalSeconds = MissionHelper::GetTotalSeconds(now, resetToday);
  _remainDayOfWeekCount = MissionHelper::GetRemainDayOfWeekCount(now);
  _remainDay = MissionHelper::GetRemainDay(now);
  _NextTick = Clock::Now(TimeKind::Scaled) + 1;
  UpdateTime();
}

void MissionPeriodicTab::OnFrame() {
  if (Clock::Now(TimeKind::Scaled) < _NextTick) return;
  // Steps on from the planned time, not from the current one, so the countdown does not drift with
  // the frame length. After a long frame the missed seconds are made up one per frame.
  _NextTick += 1;
  UpdateTime();
}

void MissionPeriodicTab::UpdateTime() {
  _totalSeconds -= 1;
  // Only the part below one day is drawn as time, since the days are passed separately: 90000
  // seconds leave 3600, one hour. The lower bound of 0 keeps a negative remainder out.
  const TimeSpan remaining = SpanFromSeconds(std::fmod(std::max(_totalSeconds, 0.0), 86400.0));
  _ResetRemainTime_Daily->SetText(Helpers::GetDrawTime(0, remaining));
  _ResetRemainTime_Weekly->SetText(Helpers::GetDrawTime(_remainDayOfWeekCount, remaining));
  _ResetRemainTime_Monthly->SetText(Helpers::GetDrawTime(_remainDay, remaining));
  // From here on a reset has just been reached, and the next day's countdown starts without
  // reopening the tab.
  if (_totalSeconds > 0) return;
  _totalSeconds = 86400;
  _resetServerDateTime = _resetServerDateTime.AddDays(1);
  // The next reset has already moved on by a day, so one day back is the reset just reached. The
  // weekly and monthly day counts are taken from that moment.
  const DateTime today = _resetServerDateTime.AddDays(-1);
  _remainDayOfWeekCount = MissionHelper::GetRemainDayOfWeekCount(today);
  _remainDay = MissionHelper::GetRemainDay(today);
}

void MissionPeriodicTab::AddMissionAlarm(TBL::QuestType questType, int32_t questIndex) {
  MissionTab::AddMissionAlarm(questType, questIndex);
  // The marks are drawn from the stored alarms, so they are refreshed after the base class has
  // changed them; the same order holds when one is removed.
  ShowNewMarks();
}

bool MissionPeriodicTab::IsAllRemoveAlram(TBL::QuestType questType, int32_t questIndex) {
  const bool none = MissionTab::IsAllRemoveAlram(questType, questIndex);
  ShowNewMarks();
  return none;
}

void MissionPeriodicTab::ShowNewMarks() {
  SceneObject* marks[] = {&*_NewMarkImage_Daily, &*_NewMarkImage_Weekly, &*_NewMarkImage_Monthly};
  for (int period = 0; period < 3; ++period)
    marks[period]->SetActive(!_MissionAlramDictionary[Later(_Daily, period)].empty());
}

// Period.

void MissionUI_Period::SetActiveMissionAlarm(TBL::QuestType questType, bool value) {
  const int period = static_cast<int>(questType) - static_cast<int>(_Daily);
  SceneObject* marks[] = {&*_NoticeMarkImage_Daily, &*_NoticeMarkImage_Weekly, &*_NoticeMarkImage_Monthly};
  // A type outside this tab's three periods is ignored; without the check it would index past the
  // array.
  if (period >= 0 && period < 3) marks[period]->SetActive(value);
}

void MissionUI_Period::HideMissionAlarms() {
  for (SceneObject* mark : {&*_NoticeMarkImage_Daily, &*_NoticeMarkImage_Weekly, &*_NoticeMarkImage_Monthly}) {
    mark->SetActive(false);
  }
}

void MissionUI_Period::Open() {
  // A flag left on from an earlier dealing would keep the reset button blocked and make
  // UpdateTopInfo return early.
  _isEffect = false;
  MissionPeriodicTab::Open();
}

void MissionUI_Period::OnCreate() {
  // Sets the types before the base class binds the lists to them.
  ConfigureLists(TBL::QuestType_Mission_Random_Day);
  _DescriptionText->SetText(TableManager::GetLocaleMessageWithParam("QuestMission_UI_015", ResetHourText()));
  MissionTab::OnCreate();
}

DateTime MissionUI_Period::Now() const { return Helpers::GetNowLocalTime(); }

void MissionUI_Period::UpdateTopInfo() {
  const Counts counts = Count(_questType);
  _completeMissionCount = 0;
  const auto board = BoardOf(_questType);
  // No board means that no mission of this period is held. The header is emptied, the reset and
  // reward are switched off, and the level hint is shown.
  if (!board) {
    ShowResetButton(*_BtnReset, false, false);
    _TotalMissionProgressBar->SetValue(0);
    _TotalMissionProgressText->SetText("0 / 0");
    _Btn_Reward->SetInteractable(false);
    _Enable_Reward->SetActive(false);
    ShowRewardBox(false);
    _ResetMissionCount->SetText("0");
    _NotEnoughLevelText->SetActive(true);
    _DailyEnableMissionText->SetText(Tolerant("QuestMission_UI_012", counts.offered, counts.running));
    return SortAll();
  }
  auto cost = ResetCost(board->ResetCost);
  // The price for the character's current level takes precedence over the one of the held
  // missions' board, provided its entry is a usable string.
  if (const auto level = TableManager::GetMission(_questType, CharacterInfo::CurrentLevel());
      level && !level->ResetCost.empty() && FLM_Extentions::IsValidTableString(level->ResetCost.front())) {
    cost = ResetCost(level->ResetCost);
  }
  if (!cost) return;
  _resetItemIndex = cost->first;
  _completeQuestId = board->CompleteQuestId;
  const auto quests = QuestManager::Instance();
  const auto bonus = quests ? quests->GetQuestInfo(static_cast<int32_t>(_completeQuestId)) : nullptr;
  const auto bonusRow = TableManager::GetQuest(_completeQuestId);
  const uint32_t goal = bonusRow ? bonusRow->ChallengeValue : 0;
  if (bonus) _completeMissionCount = static_cast<int32_t>(bonus->ProgresValue);
  // A goal of 0, as when the bonus quest has no table row, would divide by zero. Otherwise 3 of 4
  // missions give 0.75.
  _TotalMissionProgressBar->SetValue(goal == 0 ? 0.F : static_cast<float>(_completeMissionCount) / goal);
  if (bonus && bonus->CompletedType == QuestInfo::kRewarded) {
    _TotalMissionProgressBar->SetValue(0);
    _TotalMissionProgressText->SetText(TableManager::GetLocaleMessage("Common_Complete"));
    _TotalMissionProgressText->SetAlpha(0.7F);
    _Btn_Reward->Background().SetColor(kGrey);
  } else {
    _TotalMissionProgressText->SetText(FormatText("{0} / {1}", _completeMissionCount, goal));
    // This colour has an alpha of 1, which takes the place of the 0.7 set for a claimed bonus.
    _TotalMissionProgressText->SetColor(kProgressColor);
    _Btn_Reward->Background().SetColor(kPlain);
  }
  // Only missions not yet taken are exchanged by a reset, so they alone set its price: 3 offered
  // at 50 each cost 150. With none offered the button is off.
  _progressMissionCount = counts.offered;
  const auto item = TableManager::GetItem(_resetItemIndex);
  if (!item) return;
  VessaAddressableManager::SetImageSprite(_ResetResourceImg, "atlas_item", item->IconImgName);
  _resetResourceCount = _progressMissionCount * cost->second;
  _ResetMissionCount->SetText(Helpers::DrawNumber(_resetResourceCount));
  ShowResetButton(*_BtnReset, _progressMissionCount != 0, _isEffect);
  // While the new missions are still being dealt, the rest of the header and the sorting wait, so
  // the rows keep their places under the effect. CO_EnableBtns calls this method again once the
  // flag is cleared.
  if (_progressMissionCount != 0 && _isEffect) return;
  if (!bonusRow) return;
  const bool ready = quests && quests->CheckCompleteMissionReward(_completeQuestId);
  _Enable_Reward->SetActive(ready);
  ShowRewardBox(ready);
  if (ready) _Btn_Reward->SetInteractable(true);
  _NotEnoughLevelText->SetActive(false);
  _DailyEnableMissionText->SetText(Tolerant("QuestMission_UI_012", counts.offered, counts.running));
  SortAll();
}

void MissionUI_Period::ShowRewardBox(bool ready) {
  VessaAddressableManager::SetImageSprite(_Btn_Reward_Image, "atlas_common",
                                          ready ? "common_icon_box_02" : "common_icon_box_01");
  if (const auto tween = _Btn_Reward_Image->Object().Get<TweenAnimation>()) {
    // The box animation runs only while the bonus can be claimed; otherwise it is put back to its
    // start.
    ready ? tween->Restart() : tween->Rewind();
  }
}

void MissionUI_Period::OnClick_Btn_Reward() {
  const auto bonusRow = TableManager::GetQuest(_completeQuestId);
  const auto quests = QuestManager::Instance();
  const auto bonus = quests ? quests->GetQuestInfo(static_cast<int32_t>(_completeQuestId)) : nullptr;
  // The conditions are checked again on the tap because CO_EnableBtns makes the button tappable
  // without looking at the bonus. A missing quest, too few missions or a bonus already claimed
  // sends nothing.
  if (!bonusRow || !bonus || _completeMissionCount < static_cast<int64_t>(bonusRow->ChallengeValue) ||
      bonus->CompletedType == QuestInfo::kRewarded) {
    return;
  }
  mission::ReqRewardMission(static_cast<int32_t>(_completeQuestId));
  if (const auto bonus = TableManager::GetQuest(_completeQuestId)) {
    Publish(MissionBonusClaimed{*bonus, static_cast<int32_t>(_completeQuestId)});
  }
}

void MissionUI_Period::OnClick_BtnReset() {
  // The type is copied because the player may switch period before the answer comes, and the
  // answer belongs to the list that was reset.
  const TBL::QuestType type = _questType;
  MissionHelper::ResetMission(_progressMissionCount, _resetResourceCount, _resetItemIndex, [this, type] {
    // The answer may arrive after the tab is gone, so it holds a Ref and tests it first.
    mission::ReqChange(type, [self = Ref<MissionUI_Period>(this), type](auto replaced, auto dealt) {
      if (!self) return;
      self->ShowDealt(type, replaced, dealt);
      // Five new missions block the buttons for 1.5 seconds: the last row starts after 0.4 seconds
      // and has time left to finish.
      self->RestartRoutine(self->_Delay, self->CO_EnableBtns(1.0F + 0.1F * static_cast<float>(dealt.size())));
    });
  });
}

Routine MissionUI_Period::CO_EnableBtns(float delayTime) {
  _BtnReset->SetInteractable(false);
  _Btn_Reward->SetInteractable(false);
  _isEffect = true;
  co_await Seconds(delayTime);
  _BtnReset->SetInteractable(true);
  _Btn_Reward->SetInteractable(true);
  // Must be cleared before UpdateTopInfo, which would otherwise return early. That call also
  // corrects the reset button, switched on just above, when no offered mission is left.
  _isEffect = false;
  UpdateTopInfo();
}

// Fixed.

void MissionUI_Fixed::OnCreate() {
  ConfigureLists(TBL::QuestType_Mission_Day);
  MissionTab::OnCreate();
}

// The fixed missions count on the quest store's server time, the random ones on the server's local clock.
DateTime MissionUI_Fixed::Now() const {
  const auto quests = QuestManager::Instance();
  return quests ? quests->ServerTime : Helpers::GetNowLocalTime();
}

void MissionUI_Fixed::Open() {
  // This tab always opens on the daily list. The toggle is set silently and _questType by hand,
  // since the base class shows the period itself.
  _Toggle_Daily->SetOnSilently(true);
  _questType = _Daily;
  MissionPeriodicTab::Open();
}

void MissionUI_Fixed::UpdateTopInfo() {
  const Counts counts = Count(_questType);
  // The bar measures missions whose reward was taken, so one that has succeeded but is unclaimed
  // does not fill it yet; the text below counts it with the running ones.
  _TotalMissionProgressBar->SetValue(counts.rewarded, counts.total);
  _DailyEnableMissionText->SetText(Tolerant("QuestMission_UI_012", counts.total));
  const std::string progress =
      TableManager::GetLocaleMessageWithParam("QuestMission_UI_013", counts.running + counts.succeeded);
  _TotalMissionProgressText->SetText(FormatText(
      "{0} / {1}", progress, TableManager::GetLocaleMessageWithParam("QuestMission_UI_014", counts.rewarded)));
  _ProgressMissionText->SetText(progress);
  SortAll();
}

// Guild.

void MissionUI_Guild::OnCreate() {
  _DescriptionText->SetText(TableManager::GetLocaleMessageWithParam("QuestMission_UI_018", ResetHourText()));
  MissionTab::OnCreate();
}

std::vector<std::pair<TBL::QuestType, MissionTab::Rows*>> MissionUI_Guild::Lists() {
  return {{TBL::QuestType_Mission_Random_Guild, &_ContentGuild}};
}

void MissionUI_Guild::Open() {
  _isEffect = false;
  const auto guilds = GuildManager::Instance();
  const bool member = guilds && guilds->IsJoinGuild();
  _JoinObj->SetActive(member);
  _UnsubscribedObj->SetActive(!member);
  // Without a guild only the panel for non-members is shown; the guild's data must not be read
  // past this point.
  if (!member) return;
  SetGuildMarkSprite(guilds->GetMyGuildInfo()->Emblem, _GuildMark);
  _GuildName->SetText(guilds->GetMyGuildInfo()->GuildName);
  _GuildLevel->SetText(FormatText("Lv.{0}", guilds->GetMyGuildInfo()->GuildLevel));
  ScrollToTop(_ContentGuild);
  TurnOffEffects(TBL::QuestType_Mission_Random_Guild);
  // An empty list is asked for from the server; the header drawn next is refreshed when the
  // missions reach the store.
  if (_ContentGuild.Empty()) mission::ReqMissionList();
  UpdateTopInfo();
}

void MissionUI_Guild::UpdateTopInfo() {
  const Counts counts = Count(TBL::QuestType_Mission_Random_Guild);
  const auto board = BoardOf(TBL::QuestType_Mission_Random_Guild);
  // Without a board or a readable price the whole cost and progress part is skipped, but the count
  // text and the sorting below still run.
  if (const auto cost = board ? ResetCost(board->ResetCost) : std::nullopt) {
    _resetItemIndex = cost->first;
    _progressMissionCount = counts.offered;
    if (const auto item = TableManager::GetItem(_resetItemIndex)) {
      VessaAddressableManager::SetImageSprite(_ResetResourceImg, "atlas_item", item->IconImgName);
      _resetResourceCount = _progressMissionCount * cost->second;
      _ResetMissionCount->SetText(Helpers::DrawNumber(_resetResourceCount));
      ShowResetButton(*_BtnReset, _progressMissionCount != 0, _isEffect);
      // As in the random tab, the rows stay unsorted until the dealing effect is over.
      if (_progressMissionCount != 0 && _isEffect) return;
      _TotalMissionProgressBar->SetValue(counts.rewarded, counts.total);
      _TotalMissionProgressText->SetText(
          FormatText("{0} / {1}",
                     TableManager::GetLocaleMessageWithParam("QuestMission_UI_013", counts.succeeded + counts.running),
                     TableManager::GetLocaleMessageWithParam("QuestMission_UI_014", counts.rewarded)));
    }
  }
  _DailyEnableMissionText->SetText(Tolerant("QuestMission_UI_012", counts.offered, counts.running));
  SortAll();
}

void MissionUI_Guild::OnClick_BtnReset() {
  MissionHelper::ResetMission(_progressMissionCount, _resetResourceCount, _resetItemIndex, [this] {
    // Guards against the tab being gone when the answer arrives, and reuses _Delay so that a new
    // reset restarts the wait.
    mission::ReqChange(TBL::QuestType_Mission_Random_Guild, [self = Ref<MissionUI_Guild>(this)](auto old, auto now) {
      if (!self) return;
      self->ShowDealt(TBL::QuestType_Mission_Random_Guild, old, now);
      self->RestartRoutine(self->_Delay, self->CO_EnableBtns(1.0F + 0.1F * static_cast<float>(now.size())));
    });
  });
}

Routine MissionUI_Guild::CO_EnableBtns(float delayTime) {
  _BtnReset->SetInteractable(false);
  _isEffect = true;
  co_await Seconds(delayTime);
  _BtnReset->SetInteractable(true);
  // The flag goes off first so that the refresh after it runs to its end and sets the reset button
  // by the number of offered missions.
  _isEffect = false;
  UpdateTopInfo();
}

void MissionUI_Guild::OnClick_BtnJoinGuild() {
  // Each window is looked up on its own, so a missing one does not stop the other step.
  if (const auto quests = WindowBase::OfClass("QuestUI")) quests->Close();
  if (const auto guild = WindowBase::OfClass("GuildUI")) guild->Open();
}

// Repeat.

void MissionUI_Repeat::OnCreate() {
  MissionTab::OnCreate();
  _MissionUI_RepeatFilter->Changed.Subscribe(this, [this] { Filter(); });
  // The panel can close without the filter button being tapped; the button's text then has to be
  // set from here.
  _MissionUI_RepeatFilter->ClosedFromInside.Subscribe(this, [this] { SetFilterText("Filter_UI_05"); });
  if (const auto quests = QuestManager::Instance()) {
    quests->RepeatMissionCount.Subscribe(this, [this](int32_t count) { SetDailyEnableMissionText(count); });
  }
}

std::vector<std::pair<TBL::QuestType, MissionTab::Rows*>> MissionUI_Repeat::Lists() {
  return {{TBL::QuestType_Mission_Repeat, &_ContentRepeat}};
}

void MissionUI_Repeat::Open() {
  // The filter choices are loaded before UpdateTopInfo, because that ends in Filter, which tests
  // the rows against them.
  MissionUI_RepeatFilter::Load();
  MissionHelper::RefreshRepeatMission();
  ScrollToTop(_ContentRepeat);
  UpdateTopInfo();
  _MissionUI_RepeatFilter->Close();
  _FilterBtn->SetText(TableManager::GetLocaleMessage("Filter_UI_05"));
  _FilterBtn->SetIcon("chevron-down");
}

void MissionUI_Repeat::OnClick_FilterBtn() {
  // Read before the panel is switched, as the state turns round below and the text and icon depend
  // on the new one.
  const bool open = !_MissionUI_RepeatFilter->IsShown();
  if (open) {
    _MissionUI_RepeatFilter->Open();
  } else {
    _MissionUI_RepeatFilter->Close();
  }
  _FilterBtn->SetText(TableManager::GetLocaleMessage(open ? "Filter_UI_06" : "Filter_UI_05"));
  _FilterBtn->SetIcon(open ? "chevron-up" : "chevron-down");
  // Runs after the switch because the panel's state decides which of the two "nothing found" texts
  // is shown.
  Filter();
}

void MissionUI_Repeat::SetFilterText(const std::string& key) {
  _FilterBtn->SetText(TableManager::GetLocaleMessage(key));
  Filter();
}

// A mission shows when it names a ticked place and a ticked reward; one whose lists are empty never does.
void MissionUI_Repeat::Filter() {
  int shown = 0;
  for (const Shared<QuestInfo>& held : _ContentRepeat.Items()) {
    const auto row = TableManager::GetQuest(held->QuestIndex);
    const bool passes = row && MissionUI_RepeatFilter::Passes(row->FilterLocationType, row->FilterRewardType);
    // Rows are hidden, not removed, so the list and the counts taken from it still include
    // missions that do not pass.
    if (const auto slot = _ContentRepeat.RowOf(held)) slot->Object().SetActive(passes);
    shown += passes;
  }
  // A list with no missions at all shows neither text; they are meant for missions that exist but
  // are all filtered out.
  const bool none = shown == 0 && !_ContentRepeat.Empty();
  _NoFilterText->SetActive(none && _MissionUI_RepeatFilter->IsShown());
  _NoFilterLargeText->SetActive(none && !_MissionUI_RepeatFilter->IsShown());
}

void MissionUI_Repeat::SetDailyEnableMissionText(int32_t count) {
  _DailyEnableMissionText->SetText(TableManager::GetLocaleMessageWithParam("QuestMission_UI_025", count));
  UpdateTopInfo();
}

// More running than the limit allows is shown as none left, not as a number that wrapped round.
void MissionUI_Repeat::UpdateTopInfo() {
  const Counts counts = Count(TBL::QuestType_Mission_Repeat);
  _NotEnoughLevelText->SetActive(counts.total == 0);
  const auto board = BoardOf(TBL::QuestType_Mission_Repeat);
  int64_t limit = board ? board->LimitCheckCnt : 0;
  // The smaller of the table's limit and the store's count applies. With 5 and 3, one mission
  // running and one succeeded, 3 - 1 - 1 leaves 1; with four running the result is held at 0.
  if (const auto quests = QuestManager::Instance()) limit = std::min<int64_t>(limit, quests->RepeatMissionCount.Get());
  const int64_t left = std::max<int64_t>(limit - counts.running - counts.succeeded, 0);
  _SimultaneousMissionText->SetText(TableManager::GetLocaleMessageWithParam("QuestMission_UI_013", left));
  SortAll();
  // Each refresh ends with the filter, so missions that have just come into the list are hidden or
  // shown by the current choice.
  Filter();
}

}  // namespace farland
