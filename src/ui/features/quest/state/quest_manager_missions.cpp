/*
 * Derives the mission marks and alarms from the quest records and their table rows, and resets or
 * drops missions when their period ends. The marks are worked out afresh from each record's
 * CompletedType, so the checks have to run again after records change. A bonus, known by its quest
 * number rather than its type, is told apart from ordinary missions in most of these steps. A
 * reset rewrites the shared record in place, then tells the record's listeners and after them the
 * screens, through MissionsReset.
 */
#include <algorithm>

#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/facts.h"
#include "protocol/messages/quest_records.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

using QuestRow = QuestManager::QuestRow;

bool IsBonus(const QuestRow& row) { return MissionHelper::IsCompleteIdMission(row.Index); }

// A bonus is filed as a fixed mission, but its notice belongs on the tab of its period's random missions.
QuestRow AsPeriodMission(QuestRow bonus) {
  // The row came in by value, so the table keeps its own type. A bonus with any other reset time
  // goes back unchanged.
  if (bonus.ResetTimeType == TBL::ResetTimeType_Day) bonus.QuestType = TBL::QuestType_Mission_Random_Day;
  if (bonus.ResetTimeType == TBL::ResetTimeType_Week) bonus.QuestType = TBL::QuestType_Mission_Random_Week;
  if (bonus.ResetTimeType == TBL::ResetTimeType_Month) bonus.QuestType = TBL::QuestType_Mission_Random_Month;
  return bonus;
}

void TellScreensOfReset(const QuestRow& row, bool checkAlarms) {
  QuestManager::Instance()->MissionsReset.Emit(MissionReset{row, checkAlarms});
}

}  // namespace

// The entry's CompletedState goes into CompletedType; the record's own CompletedState keeps its
// default.
Shared<QuestInfo> MissionRecord(const MissionInfo& entry) {
  return Share(QuestInfo{.QuestIndex = entry.MissionIndex(),
                         .ProgresValue = entry.ProgresValue(),
                         .CompletedType = static_cast<int32_t>(entry.CompletedState())});
}

std::vector<QuestManager::Entry> QuestManager::MissionEntries() const {
  std::vector<Entry> missions;
  for (const Entry& entry : Entries()) {
    if (MissionHelper::IsMissionType(entry.row.QuestType)) missions.push_back(entry);
  }
  return missions;
}

void QuestManager::UpdateAllMissionInfo() {
  for (const Entry& mission : MissionEntries()) _progress.Records().Updated.Emit(mission.info);
}

void QuestManager::CheckSuccessMission() {
  bool bonusWaits = false;
  bool missionWaits = false;
  for (const auto& [mission, row] : MissionEntries()) {
    // A waiting bonus lights the menu mark and the bonus mark but not the helper: if only a bonus
    // has succeeded, the three calls below get true, false, true.
    if (mission->CompletedType == QuestInfo::kSucceeded) (IsBonus(row) ? bonusWaits : missionWaits) = true;
  }
  SetNewSuccessMissionUI(bonusWaits || missionWaits);
  SetNewSuccessMissionHelperUI(missionWaits);
  SetNewSuccessCompleteMission(bonusWaits);
}

void QuestManager::CheckAlramMission() {
  bool offered = false;
  bool repeatOffered = false;
  int64_t repeatLimit = 0;
  int64_t repeatsRunning = 0;
  for (const auto& [mission, row] : MissionEntries()) {
    if (IsBonus(row)) continue;
    const auto board = TableManager::GetMission(row.Group);
    const bool repeats = MissionHelper::IsRepeatMissionType(row.QuestType);
    if (repeats) {
      // The largest limit among the boards of the repeat missions counts, not their sum.
      if (board) repeatLimit = std::max<int64_t>(repeatLimit, board->LimitCheckCnt);
      // A succeeded mission still takes up a place until its state moves on.
      repeatsRunning +=
          mission->CompletedType == QuestInfo::kRunning || mission->CompletedType == QuestInfo::kSucceeded;
    }
    if (mission->CompletedType != QuestInfo::kOffered) continue;
    (repeats ? repeatOffered : offered) = true;
    if (board && board->IsUse && std::ranges::count(_alramMissionList, row.QuestType) == 0) {
      _alramMissionList.push_back(row.QuestType);
    }
  }

  // With RepeatMissionCount 5 and board limits of 3 and 2, the cap is 3: two running and one
  // succeeded fill it, so a repeat offer no longer raises the alarm. Without repeat missions the
  // cap is 0.
  const bool mayRepeat = repeatsRunning < std::min<int64_t>(RepeatMissionCount.Get(), repeatLimit);
  // This has to follow the loop, which may add the type before all running missions are counted;
  // an earlier check may also have left it in the list.
  if (!mayRepeat) std::erase(_alramMissionList, TBL::QuestType_Mission_Repeat);
  IsAlramMission.Set(offered || (repeatOffered && mayRepeat));
}

// The opening level itself counts: if it is 10, missions are open at 10 and closed at 9.
bool QuestManager::MissionsOpen() { return CharacterInfo::CurrentLevel() >= MissionsOpenLevel(); }

int32_t QuestManager::MissionsOpenLevel() { return TableManager::Vars()->IssueQuest_Level; }

void QuestManager::ClearAlramMissionList() {
  IsAlramMission.Set(false);
  _alramMissionList.clear();
}

bool QuestManager::CheckAlramRewardMission(int32_t questIndex) const {
  const auto row = TableManager::GetQuest(questIndex);
  if (!row || !MissionHelper::IsPeriodMissionType(row->QuestType)) return false;
  const auto board = TableManager::GetMission(row->Group);
  const auto bonus = board ? TableManager::GetQuest(board->CompleteQuestId) : nullptr;
  if (!bonus) return false;
  // Finished missions of the same type are counted against the goal of the board's bonus: for a
  // goal of 5, four give false and five give true. A missing row, board or bonus has already given
  // false.
  const auto finished = std::ranges::count_if(GetQuestInfoListByType(row->QuestType),
                                              [](const auto& mission) { return mission->IsFinished(); });
  return finished >= bonus->ChallengeValue;
}

std::array<bool, 4> QuestManager::MissionTabsWithRewardWaiting() const {
  std::array<bool, 4> waiting{};
  for (const auto& [held, row] : Entries()) {
    if (held->CompletedType != QuestInfo::kSucceeded) continue;
    // A negative tab means the quest has none. The index is not checked against the array, so
    // TabOf has to stay below 4.
    if (const int tab = MissionHelper::TabOf(row.QuestType, row.Index); tab >= 0) waiting[tab] = true;
  }
  return waiting;
}

// The count is that of the record's progress as a 32-bit number, against the row's unsigned goal.
bool QuestManager::IsCompleteMissionRewardReady(uint32_t completeQuestId) const {
  const auto row = TableManager::GetQuest(completeQuestId);
  const auto bonus = GetQuestInfo(static_cast<int32_t>(completeQuestId));
  // Widening the goal to a signed type keeps a negative progress from being compared as a huge
  // unsigned number.
  return row && bonus && static_cast<int32_t>(bonus->ProgresValue) >= static_cast<int64_t>(row->ChallengeValue) &&
         bonus->CompletedType != QuestInfo::kRewarded;
}

bool QuestManager::CheckCompleteMissionReward(uint32_t completeQuestId) {
  const bool ready = IsCompleteMissionRewardReady(completeQuestId);
  // The mark is only raised here; a bonus that is not ready leaves it as it was.
  if (ready) SetNewSuccessCompleteMission(true);
  return ready;
}

// The record is overwritten through its pointer, not replaced, so its other holders see the reset
// too. Progress returns to its default.
void QuestManager::ResetMission(const Entry& mission) {
  *mission.info = {.QuestIndex = mission.info->QuestIndex, .CompletedType = QuestInfo::kOffered};
  _progress.Records().Updated.Emit(mission.info);
  TellScreensOfReset(mission.row, true);
}

void QuestManager::QuestMissionReset(TBL::ResetTimeType type) {
  for (const Entry& mission : MissionEntries()) {
    if (mission.row.ResetTimeType == type && !IsBonus(mission.row)) ResetMission(mission);
  }
}

void QuestManager::QuestMissionReset(int32_t questIndex) {
  const auto row = TableManager::GetQuest(questIndex);
  const auto mission = GetQuestInfo(questIndex);
  // Unlike the reset by period, this one does not pass over a bonus.
  if (row && mission && MissionHelper::IsMissionType(row->QuestType)) ResetMission({mission, *row});
}

void QuestManager::QuestRandomMissionReset(TBL::ResetTimeType type) {
  std::vector<int32_t> ended;
  for (const auto& [mission, row] : Entries()) {
    if (row.ResetTimeType != type) continue;
    if (IsBonus(row)) {
      // A weekly bonus is announced as a random weekly mission, though it is deleted under its own
      // number.
      TellScreensOfReset(AsPeriodMission(row), true);
    } else if (MissionHelper::IsPeriodMissionType(row.QuestType) || MissionHelper::IsGuildMissionType(row.QuestType)) {
      TellScreensOfReset(row, true);
    } else {
      continue;
    }
    ended.push_back(mission->QuestIndex);
  }
  // Deleting waits until the screens have been told of every ended mission, so the records are
  // still held during those notices.
  for (const int32_t questIndex : ended) DeleteQuestInfo(questIndex);
}

void QuestManager::QuestMissionDeleteByQuestType(TBL::QuestType questType) {
  for (const auto& [mission, row] : Entries()) {
    if (row.QuestType != questType || IsBonus(row)) continue;
    // The notice goes out before its record is deleted, and without asking for an alarm check.
    TellScreensOfReset(row, false);
    DeleteQuestInfo(mission->QuestIndex);
  }
}

}  // namespace farland
