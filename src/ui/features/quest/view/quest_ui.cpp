/*
 * Keeps the quest window's entries in step with the quest store and shows the chosen one in the
 * detail panel. Store signals subscribed in ConfigureExtraObservers pass through AddQuest,
 * UpdateQuest and DeleteQuest into _Entries, to which both lists are bound. A tapped row comes
 * back through SettingDetailQuest to ShowDetail. The selection lives in _Entries, and the reward
 * and give-up buttons act on it. _CreateComplete, set on opening and cleared on closing, decides
 * whether additions and updates are let through.
 */
#include "ui/features/quest/view/quest_ui.h"

#include <algorithm>
#include <string>
#include "rules/classifications.h"
#include "ui/features/quest/view/quest_helper_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "support/numeric.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_facts.h"
#include "ui/features/mission/view/mission_helper_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/main_quest_desc_ui.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/quest/view/quest_item_slot.h"
#include "ui/features/quest/view/quest_views.h"
#include "ui/features/quest/view/tiny_event_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

using QuestRow = QuestUI::QuestRow;

}  // namespace

FARLAND_COMPONENT(QuestUI);

void QuestUI::OnMessageAwake() {
  Hear<MissionRowTapped>(this, [this](const MissionRowTapped& tapped) { SelectMissionSlot(tapped.row); });
  Hear<MissionRewardWaits>(this,
                           [this](const MissionRewardWaits& waits) { AddMissionAlarm(waits.type, waits.questIndex); });
  Hear<MissionBonusClaimed>(
      this, [this](const MissionBonusClaimed& claimed) { UpdateNotice(claimed.bonus, claimed.missionIndex); });
  Hear<MissionTabAsked>(this, [this](const MissionTabAsked& asked) { MoveShortcut(asked.type); });
}

void QuestUI::ConfigureExtraObservers() {
  // Earlier entries are dropped before the lists are bound. The lists get functions, not copies,
  // so what they draw is read from _Entries at that time.
  _Entries.Clear();
  _QuestList_Main.Show(
      _Entries.MainChanged, [this] { return _Entries.Main(); }, _Entries.MainTouched);
  _QuestList_Achievement.Show(_Entries.AchievementsChanged, [this] { return _Entries.Achievements(); });
  for (EntryList* list : {&_QuestList_Main, &_QuestList_Achievement}) {
    list->Tapped.Subscribe(this, [this](const Shared<QuestEntry>& entry) {
      if (!TinyEventManager::NowProcessing()) SettingDetailQuest(entry);
    });
  }
  QuestManager& quests = *QuestManager::Instance();
  quests.QuestDictionary().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>& info) { AddQuest(info); });
  quests.QuestDictionary().Removed.Subscribe(this,
                                             [this](int32_t, const Shared<QuestInfo>& info) { DeleteQuest(info); });
  quests.QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>& info) { UpdateQuest(info); });
  quests.IsNewSuccessAchievement.Subscribe(this, [this](bool on) { _AchievementNoticeImage->SetActive(on); });
  quests.IsNewMainQuestDes.Subscribe(this, [this](bool on) { _StoryNoticeImage->SetActive(on); });
  quests.IsNewSuccessQuest.Subscribe(this, [this](bool on) { _QuestNoticeImage->SetActive(on); });
  quests.GivenUp.Subscribe(this, [this] { ShowAfterGiveUp(); });
  Hear<FirstEntryDataBegun>(this, [this] { CheckAlreayProgressQuest(); });
  Hear<FirstEntryMissionsListed>(this, [this] { OnMissionListed(true); });
  Hear<FirstEntryDataAnswered>(this, [this] { CheckFirstQuest(); });
  quests.AchievementClaims.Subscribe(this, [this](const AchievementClaimed& claimed) {
    // A nextIndex of 0 means that no achievement follows, so the claimed one is refreshed from the
    // store; otherwise the panel moves on to the next.
    if (claimed.nextIndex != 0) return SettingDetailQuest(claimed.nextIndex);
    _Entries.UpdateAchievementQuest(QuestManager::Instance()->GetQuestInfo(claimed.achievementIndex));
  });
  quests.AchievementsListed.Subscribe(this, [this] { MakeAchievemenData(); });
  quests.MissionsOnOfferChanged.Subscribe(this, [this] {
    CheckRunMissionAlram();
    CheckMissioOpenText();
  });
  quests.MissionsReset.Subscribe(this, [this](const MissionReset& reset) {
    UpdateNotice(reset.row, static_cast<int32_t>(reset.row.Index));
    if (reset.checkAlarms) CheckRunMissionAlram();
  });
}

void QuestUI::OnOpened() {
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire seed_blue_00", *_BgEffectParent);
  // If the main tab is already on, its handler is run by hand here to rebuild the list. If it is
  // off, this call returns at once and SetOn below does the switching.
  OnValueChanged_Toggle_Main(_Toggle_Main->IsOn());
  _CreateComplete = true;
  _Toggle_Main->SetOn(true);
  CheckMissioOpenText();
  if (!_Mission_GroupList.empty()) CheckCompleteMissionAlram(_Mission_GroupList);
}

void QuestUI::OnClosed() {
  _Effect_BG_Inst.Clear();
  // From here AddQuest and UpdateQuest ignore the store; the main entries are made again when the
  // main tab is next chosen.
  _CreateComplete = false;
}

void QuestUI::OnClick_CloseBtn() {
  // The frame closes the window at this button; what follows is this window's own.
  if (const auto tracker = MissionHelperUI::Instance()) tracker->Refresh();
  DeActiveMissionAlram();
}

// Tabs.

void QuestUI::ShowQuestPanels(bool main) {
  // Each tab switches off the groups it does not own: quest panels, story book, mission panels.
  // Main and achievements share _QuestPanels and differ in which of the two lists is on.
  _QuestPanels->SetActive(true);
  _MainObj->SetActive(main);
  _AchievementObj->SetActive(!main);
  mainQuestDescUI->Close();
  ShowMissionObj(nullptr);
}

void QuestUI::OnValueChanged_Toggle_Main(bool on) {
  if (!on) return;
  _Entries.MakeMainQuestList();
  // The first entry under way in the order they were listed, else the last listed.
  const std::vector<Shared<QuestEntry>>& listed = _Entries.MainByArrival();
  // An entry without Info is not under way. With a completed, an unstarted and a running entry
  // listed in that order, the running one is shown; without it, the unstarted one, being last. An
  // empty list passes null, which empties the panel.
  const auto running = std::ranges::find_if(
      listed, [](const Shared<QuestEntry>& entry) { return entry->Info && !entry->Info->CompletedState; });
  SettingDetailQuest(running != listed.end() ? *running : listed.empty() ? nullptr : listed.back());
  ShowQuestPanels(true);
  _QuestList_Main.View().SetLocalPosition({});
  _Entries.SortQuest();
}

void QuestUI::OnValueChanged_Toggle_Achievement(bool on) {
  if (!on) return;
  if (_Entries.AchievementsByArrival().empty()) {
    // The list comes back through AchievementsListed, which calls MakeAchievemenData; until then
    // the tab opens without entries.
    quest::ReqAchievementList();
  } else {
    MakeAchievemenData();
  }
  _Entries.SortAchievement();
  _QuestList_Achievement.View().SetLocalPosition({});
  ShowQuestPanels(false);
}

void QuestUI::OnValueChanged_Toggle_Story(bool on) {
  if (!on) return;
  _QuestPanels->SetActive(false);
  mainQuestDescUI->Open();
  _ContentMainQuestDesc->SetLocalPosition({});
  QuestManager::Instance()->SetIsNewMainQuestDes(false);
  ShowMissionObj(nullptr);
}

void QuestUI::ShowMissionObj(const SceneObject* shown) {
  // Null matches none of the four, so it hides them all; passing the guild panel shows it and
  // hides the other three.
  for (SceneObject* panel : {_PeriodObj.Get(), _GuildObj.Get(), _RepeatObj.Get(), _FixedObj.Get()}) {
    panel->SetActive(panel == shown);
  }
}

void QuestUI::ShowMissionPanel(const SceneObject* shown) {
  _QuestPanels->SetActive(false);
  mainQuestDescUI->Close();
  ShowMissionObj(shown);
}

void QuestUI::OnValueChanged_Toggle_Period(bool on) {
  if (!on) return;
  ShowMissionPanel(_PeriodObj.Get());
}

void QuestUI::OnValueChanged_Toggle_Guild(bool on) {
  if (!on) return;
  ShowMissionPanel(_GuildObj.Get());
}

void QuestUI::OnValueChanged_Toggle_Repeat(bool on) {
  if (!on) return;
  ShowMissionPanel(_RepeatObj.Get());
}

void QuestUI::OnValueChanged_Toggle_Fixed(bool on) {
  if (!on) return;
  ShowMissionPanel(_FixedObj.Get());
}

// The lists.

QuestItemSlot* QuestUI::MainEntryOf(uint32_t questIndex) const {
  const Shared<QuestEntry> entry = _Entries.MainOf(questIndex);
  return entry ? _QuestList_Main.RowOf(entry).Get() : nullptr;
}

QuestItemSlot* QuestUI::Selected() const {
  const Shared<QuestEntry>& entry = _Entries.Selection();
  if (!entry) return nullptr;
  if (Ref<QuestItemSlot> row = _QuestList_Main.RowOf(entry)) return row.Get();
  return _QuestList_Achievement.RowOf(entry).Get();
}

void QuestUI::MarkSelected(const Shared<QuestEntry>& entry, bool on) const {
  // Null is allowed, since there may be no earlier selection to unmark. The entry does not say
  // which list holds it, so both are tried and a missing row is passed over.
  if (!entry) return;
  for (const EntryList* list : {&_QuestList_Main, &_QuestList_Achievement}) {
    if (const Ref<QuestItemSlot> row = list->RowOf(entry)) row->Select(on);
  }
}

void QuestUI::MakeAchievemenData() {
  _Entries.MakeAchievementQuestList();
  const std::vector<Shared<QuestEntry>>& listed = _Entries.AchievementsByArrival();
  SettingDetailQuest(listed.empty() ? nullptr : listed.front());
  _MainObj->SetActive(false);
  _AchievementObj->SetActive(true);
}

// The detail panel.

void QuestUI::SettingDetailQuest(const Shared<QuestEntry>& entry) {
  if (!entry) {
    // This path leaves the selection in _Entries as it is, so both buttons are hidden to keep them
    // from acting on it.
    _DetailList->SetText("");
    _DetailDesc->SetText("");
    _Rewards.Clear();
    _RewardBtn->SetActive(false);
    _GiveUpBtn->SetActive(false);
    return;
  }
  ShowDetail(entry);
}

void QuestUI::SettingDetailQuest(uint32_t questIndex) {
  const std::vector<Shared<QuestEntry>>& listed = _Entries.AchievementsByArrival();
  // A copy is walked, because ShowDetail can update the achievement entries through
  // WriteDescription. The walk goes from last to first and does not stop at a match: if the first
  // and fourth entries both hold the quest, the fourth is shown, then the first, which stays
  // selected.
  for (const Shared<QuestEntry>& entry : std::vector(listed.rbegin(), listed.rend())) {
    // std::cmp_equal compares by value across signedness, so an index of -1 does not match
    // 4294967295.
    if (entry->Info && std::cmp_equal(entry->Info->QuestIndex, questIndex)) ShowDetail(entry);
  }
}

void QuestUI::ShowDetail(const Shared<QuestEntry>& entry) {
  // Select returns the entry that was selected before. Unmarking comes first, so choosing the same
  // entry again still ends with it marked.
  MarkSelected(_Entries.Select(entry), false);
  MarkSelected(entry, true);
  const QuestRow& row = *entry->Row;
  const Shared<QuestInfo> info = entry->Info;
  // Sets the whole text, so it has to precede CheckIssueLevel, which is handed the same control.
  WriteDescription(row, info);
  QuestViews::CheckIssueLevel(&row, *_DetailDesc);
  _DetailList->SetText(ToLocales(row.QuestSubDes));
  MakeRewardList(row, info.get());
}

void QuestUI::WriteDescription(const QuestRow& row, const Shared<QuestInfo>& info) {
  std::string text = ToLocales(row.QuestDes, true);
  const uint32_t goal = row.ChallengeValue;
  // Goals of 0 and 1 show no progress. For a goal of 20, progress 5 adds (5/20) and 30 adds
  // (30/20), as nothing caps it here. With IsPer, 50 of 200 adds (25%).
  if (goal >= 2 && info) {
    if (row.ChallengeType == TBL::ChallengeType_Level) {
      // Level progress is counted at this moment, so this must come before ProgresValue is read.
      // The achievement entry is then updated to agree with the panel.
      QuestManager::Instance()->CountLevelProgress(*info);
      _Entries.UpdateAchievementQuest(info);
    }
    const int64_t progress = info->ProgresValue;
    if (row.IsPer) {
      // In single precision, as the game has always shown it: 53 of 100 reads 52.
      const float percent = static_cast<float>(progress) / static_cast<float>(goal) * 100.F;
      text += " (" + std::to_string(TruncateToInt<int64_t>(percent)) + "%)";
    } else {
      text += " (" + std::to_string(progress) + "/" + std::to_string(goal) + ")";
    }
  } else if (goal >= 2) {
    text += row.IsPer ? " (0%)" : " (0/" + std::to_string(goal) + ")";
  }
  _DetailDesc->SetText(std::move(text));
}

void QuestUI::MakeRewardList(const QuestRow& row, const QuestInfo* info) {
  // A reward whose item is unknown ends the icons; the buttons still follow this quest.
  _Rewards.Show(QuestHelper::DetailRewardList(row));
  const bool mainTab = FLM_Extentions::IsStoryLine(row.QuestType);
  // At most one of the two buttons shows: reward for a completed, unclaimed story-line quest, or
  // give up, where the type allows it, while the quest is not completed or has no info yet. A
  // claimed quest shows neither. Achievements are claimed from their own row.
  _RewardBtn->SetActive(mainTab && info && info->CompletedState && !info->Reward);
  _GiveUpBtn->SetActive(FLM_Extentions::IsStoryOrSub(row.QuestType) && (!info || !info->CompletedState));
}

void QuestUI::OnClick_RewardBtn() {
  const Shared<QuestEntry>& selected = _Entries.Selection();
  if (!selected || !selected->Info) return;
  const int32_t index = selected->Info->QuestIndex;
  const auto row = TableManager::GetQuest(index);
  if (!row) return;
  if (FLM_Extentions::IsStoryLine(row->QuestType)) {
    if (!quest::CanTakeRewards(index)) return;
    quest::ReqRewardQuest(index);
    if (QuestHelper::IsHaveReward(*row)) {
      RewardDisplayer::Instance()->CallQuestRewardDisplayerList(*row, [](bool closed) {
        if (closed) RewardDisplayer::Instance()->OnClick_CloseBtn();
      });
    }
  } else if (row->QuestType == TBL::QuestType_Achievement) {
    quest::ReqRewardAchievement(index);
  }
}

void QuestUI::OnClick_GiveUpBtn() {
  if (!_Entries.Selection()) return;
  // Taken when the question is asked, so a yes gives up this quest even if the selection has
  // changed since. The list is altered later, when GivenUp calls ShowAfterGiveUp.
  const int32_t index = static_cast<int32_t>(_Entries.Selection()->Row->Index);
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("System_Msg_Quest_Relinquish"), [index](bool yes) {
    if (yes) quest::ReqGiveUpQuest(index);
  });
}

void QuestUI::ShowAfterGiveUp() {
  _RewardBtn->SetActive(false);
  _GiveUpBtn->SetActive(false);
  // The first entry that is still shown, never the one just given up.
  SettingDetailQuest(_Entries.HideGivenUp());
}

void QuestUI::CheckMissioOpenText() {
  // Kept for OnClick_LockBtn, whose message names the level.
  _missionOpenLevel = QuestManager::MissionsOpenLevel();
  const bool open = QuestManager::MissionsOpen();
  for (Text* text : {_MissionOpenLevelText.Get(), _RepeatOpenLevelText.Get(), _GuildOpenLevelText.Get(),
                     _AchievementOpenLevelText.Get()}) {
    if (!open) text->SetText(ToLocales("LV.{0}", _missionOpenLevel));
    text->SetActive(!open);
  }
  for (Toggle* toggle : {_Toggle_Period.Get(), _Toggle_Repeat.Get(), _Toggle_Guild.Get()})
    toggle->SetInteractable(open);
  _LockMissionBtn->SetActive(!open);
  _AchievementLockBtn->SetActive(!open);
}

void QuestUI::CheckFirstQuest() {
  // A result of -1 means there is no first main quest to start. The talk begins only while the
  // store counts no main quest; the steps after it run either way.
  const int32_t first = QuestManager::GetFirstMainQuest();
  if (const auto talk = QuestEventUI::Instance();
      talk && QuestManager::Instance()->GetQuestCount(TBL::QuestType_Main) == 0 && first != -1) {
    talk->StartQuestEvent(first);
  }
  if (const auto battle = Battle::Instance()) battle->ReleaseReqDefaultFunction();
  QuestManager::Instance()->MakeCloseQuestMainDesDic();
  if (const auto helper = QuestHelperUI::Instance()) helper->Init();
}

void QuestUI::CheckAlreayProgressQuest() {
  const auto directing = TinyEventManager::Instance();
  for (const Shared<QuestInfo>& info : QuestManager::Instance()->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    // The search ends at the first main quest whose reward is unclaimed, whether or not anything
    // is replayed. UsePreIndex is cleared after use, so a later call replays nothing unless it is
    // set again.
    if (!row || row->QuestType != TBL::QuestType_Main || info->Reward) continue;
    if (directing && directing->UsePreIndex) {
      directing->RunDireting(row->PreDirectingIndex);
      directing->UsePreIndex = false;
    }
    return;
  }
}

void QuestUI::OnClick_LockBtn() { ShowMessage("QuestTabLevelError", _missionOpenLevel); }

// The store.

void QuestUI::AddQuest(const Shared<QuestInfo>& info) {
  if (!info || !_CreateComplete) return;
  const auto row = TableManager::GetQuest(info->QuestIndex);
  if (!row) return;
  if (FLM_Extentions::IsStoryLine(row->QuestType)) {
    _Entries.AddMain(*row, info);
  } else if (row->QuestType == TBL::QuestType_Achievement) {
    _Entries.AddAchievement(*row, info);
  }
}

void QuestUI::DeleteQuest(const Shared<QuestInfo>& info) {
  // Unlike the handlers for additions and updates, this one does not check _CreateComplete, so a
  // removal counts while the window is closed too. Only achievements are removed; a given-up quest
  // is hidden through HideGivenUp instead.
  if (!info) return;
  const auto row = TableManager::GetQuest(info->QuestIndex);
  if (row && row->QuestType == TBL::QuestType_Achievement) _Entries.RemoveAchievement(info->QuestIndex);
}

void QuestUI::UpdateQuest(const Shared<QuestInfo>& info) {
  if (!info || !_CreateComplete) return;
  const auto row = TableManager::GetQuest(info->QuestIndex);
  if (!row) return;
  if (FLM_Extentions::IsStoryLine(row->QuestType)) {
    _Entries.UpdateMain(*row, info);
  } else if (row->QuestType == TBL::QuestType_Achievement) {
    _Entries.UpdateAchievement(*row, info);
  }
  // The panel is redrawn whichever quest changed. The entry is copied because ShowDetail passes it
  // to _Entries.Select, which may replace the stored selection.
  if (const Shared<QuestEntry> selected = _Entries.Selection()) SettingDetailQuest(selected);
}

}  // namespace farland
