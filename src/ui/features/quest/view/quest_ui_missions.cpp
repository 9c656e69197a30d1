// The quest window's mission tabs: their marks, their visibility, the mission list and the mission rewards.

#include <algorithm>

#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_tabs.h"
#include "ui/features/mission/view/mission_views.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_ui.h"
#include "ui/framework/battle_ui_controller.h"

namespace farland {
namespace {

using QuestRow = QuestUI::QuestRow;

bool IsPeriod(TBL::QuestType type) { return MissionHelper::IsPeriodMissionType(type); }

// The tab that a mission of that row belongs to; none for a completion bonus of a fixed board.
enum class Tab { None, Period, Guild, Repeat, Fixed };
// The cast relies on the helper numbering its tabs from 0 in the order of the enum, with -1 for no
// tab: -1 + 1 gives None, 0 + 1 gives Period. Reordering Tab without the helper would light the
// wrong marks.
Tab TabOf(TBL::QuestType type, uint32_t questIndex) {
  return static_cast<Tab>(MissionHelper::TabOf(type, questIndex) + 1);
}

}  // namespace

// After a mission list has been filed in the store: the boards met in it, and with alarm checks the marks.
void QuestUI::OnMissionListed(bool checkMissionAlram) {
  // Walks the whole quest store, not just the missions that arrived last. A board is remembered
  // once however many of its missions are held, and group 0 counts as no board. Nothing is removed
  // here, so the list only grows.
  for (const Shared<QuestInfo>& info : QuestManager::Instance()->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || !MissionHelper::IsMissionType(row->QuestType) || row->Group == 0) continue;
    const auto group = static_cast<int32_t>(row->Group);
    if (std::ranges::find(_Mission_GroupList, group) == _Mission_GroupList.end()) _Mission_GroupList.push_back(group);
  }
  // The boards have to be collected first, because the bonus check goes through
  // _Mission_GroupList.
  if (checkMissionAlram) {
    CheckRunMissionAlram();
    CheckCompleteMissionAlram(_Mission_GroupList);
  }
  CheckContentOpenMission();
}

// Only switches marks on. Taking them off again is left to DeActiveMissionAlram, which also clears
// the list read here.
void QuestUI::CheckRunMissionAlram() {
  if (!QuestManager::MissionsOpen()) return;
  QuestManager& quests = *QuestManager::Instance();
  quests.CheckAlramMission();
  for (const TBL::QuestType type : quests.GetAlramMissionList()) {
    if (IsPeriod(type)) {
      _PeriodNoticeImage->SetActive(true);
      if (const auto period = _PeriodObj->GetInChildren<MissionUI_Period>()) period->SetActiveMissionAlarm(type, true);
    } else if (MissionHelper::IsGuildMissionType(type)) {
      _GuildNoticeImage->SetActive(true);
    } else if (MissionHelper::IsRepeatMissionType(type)) {
      _RepeatNoticeImage->SetActive(true);
    }
  }
}

// Looks at each board's completion bonus, a quest of its own named by CompleteQuestId. If board 7
// names quest 900, its alarm is added only while 900 is held in the store and stands at
// kSucceeded; a group without a board row is passed over.
void QuestUI::CheckCompleteMissionAlram(const std::vector<int32_t>& groups) {
  const QuestManager& quests = *QuestManager::Instance();
  for (const int32_t group : groups) {
    const auto board = TableManager::GetMission(group);
    if (!board) continue;
    const auto bonus = quests.GetQuestInfo(static_cast<int32_t>(board->CompleteQuestId));
    if (bonus && bonus->CompletedType == QuestInfo::kSucceeded) {
      AddMissionAlarm(board->QuestType, static_cast<int32_t>(board->CompleteQuestId));
    }
  }
}

// The tab whose panel keeps the rewards of that type that wait, with its new mark.
std::pair<MissionTab*, SceneObject*> QuestUI::MissionTabOf(TBL::QuestType type, uint32_t questIndex) const {
  switch (TabOf(type, questIndex)) {
    // GetInChildren may find no panel, so the first half of the pair can be null while the mark is
    // set. Callers test the panel before they touch either.
    case Tab::Period: return {_PeriodObj->GetInChildren<MissionUI_Period>().Get(), _PeriodNewImage.Get()};
    case Tab::Guild: return {_GuildObj->GetInChildren<MissionUI_Guild>().Get(), _GuildNewImage.Get()};
    case Tab::Repeat: return {_RepeatObj->GetInChildren<MissionUI_Repeat>().Get(), _RepeatNewImage.Get()};
    case Tab::Fixed: return {_FixedObj->GetInChildren<MissionUI_Fixed>().Get(), _FixedNewImage.Get()};
    case Tab::None: break;
  }
  return {nullptr, nullptr};
}

// The panel keeps the single alarm and the tab's mark only sums them up, so both are set together.
// A bonus that belongs to no tab is dropped.
void QuestUI::AddMissionAlarm(TBL::QuestType type, int32_t questIndex) {
  const auto [panel, newMark] = MissionTabOf(type, static_cast<uint32_t>(questIndex));
  if (!panel) return;
  panel->AddMissionAlarm(type, questIndex);
  newMark->SetActive(true);
}

// The opposite of AddMissionAlarm: the mark stays lit until the panel reports that all its alarms
// are gone. The tab is found by the row's own index, while missionIndex is only handed on to the
// panel.
void QuestUI::UpdateNotice(const QuestRow& row, int32_t missionIndex) {
  const auto [panel, newMark] = MissionTabOf(row.QuestType, row.Index);
  if (panel) newMark->SetActive(!panel->IsAllRemoveAlram(row.QuestType, missionIndex));
}

// Clears the notice marks and the list behind them. The new marks for waiting rewards are left
// alone; those follow UpdateNotice.
void QuestUI::DeActiveMissionAlram() {
  QuestManager::Instance()->ClearAlramMissionList();
  _PeriodNoticeImage->SetActive(false);
  _GuildNoticeImage->SetActive(false);
  _RepeatNoticeImage->SetActive(false);
  if (const auto period = _PeriodObj->GetInChildren<MissionUI_Period>()) period->HideMissionAlarms();
}

void QuestUI::CheckContentOpenMission() {
  MissionViews::ShowOpenTabs({_PeriodTab.Get(), _GuildTab.Get(), _RepeatTab.Get(), _FixedTab.Get()});
}

// Opens on a mission tab without the rest of an opening.
void QuestUI::MoveShortcut(TBL::QuestType type) {
  if (const auto ui = BattleUIController::Instance()) ui->OpenUIProcess(_UIType);
  _Base->SetActive(true);
  // A type outside these three yields no toggle, so the window is shown but its tab is left as it
  // was.
  Toggle* toggle = IsPeriod(type)                             ? _Toggle_Period.Get()
                   : MissionHelper::IsGuildMissionType(type)  ? _Toggle_Guild.Get()
                   : MissionHelper::IsRepeatMissionType(type) ? _Toggle_Repeat.Get()
                                                              : nullptr;
  if (!toggle) return;
  // Must be read before SetOn. A toggle that was already on does not change, so its handler is
  // called by hand below to have the tab's content shown.
  const bool wasOn = toggle->IsOn();
  toggle->SetOn(true);
  if (wasOn) {
    if (toggle == _Toggle_Period.Get()) OnValueChanged_Toggle_Period(true);
    if (toggle == _Toggle_Guild.Get()) OnValueChanged_Toggle_Guild(true);
    if (toggle == _Toggle_Repeat.Get()) OnValueChanged_Toggle_Repeat(true);
  }
}

void QuestUI::SelectMissionSlot(MissionItemSlot* slot) {
  // An unusable slot returns before anything is touched, so the earlier selection stays.
  if (!slot || !slot->Record() || !TableManager::GetQuest(slot->Record()->QuestIndex)) return;
  // The old slot is released before the new one is marked. In the other order, a second tap on the
  // same slot would leave it unselected.
  if (_SelectMissionSlot) _SelectMissionSlot->Select(false);
  slot->Select(true);
  _SelectMissionSlot = slot;
}

}  // namespace farland
