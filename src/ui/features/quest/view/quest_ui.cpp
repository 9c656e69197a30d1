#include "ui/features/quest/view/quest_ui.h"

#include <algorithm>
#include <string>
#include "rules/classifications.h"
#include "ui/features/quest/view/quest_helper_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "support/numeric.h"
#include "ui/features/mission/state/mission_helper.h"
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

// Orders the entries on screen by a chain of stable sorts, the last key first; the lists keep their creation order.
template <class... Keys>
void SortSiblings(std::vector<Ref<QuestItemSlot>> entries, Keys... keys) {
  std::erase_if(entries, [](const Ref<QuestItemSlot>& entry) { return !entry; });
  (std::ranges::stable_sort(entries, keys), ...);
  for (int index = 0; index < static_cast<int>(entries.size()); ++index)
    entries[index]->Object().SetSiblingIndex(index);
}

}  // namespace

FARLAND_COMPONENT(QuestUI);

void QuestUI::ConfigureExtraObservers() {
  _QuestList_Main.clear();
  _QuestList_Achievement.clear();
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
    if (claimed.nextIndex != 0) return SettingDetailQuest(claimed.nextIndex);
    UpdateAchievementQuest(QuestManager::Instance()->GetQuestInfo(claimed.achievementIndex));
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
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire_seed_blue_00", *_BgEffectParent);
  OnValueChanged_Toggle_Main(_Toggle_Main->IsOn());
  _CreateComplete = true;
  _Toggle_Main->SetOn(true);
  CheckMissioOpenText();
  if (!_Mission_GroupList.empty()) CheckCompleteMissionAlram(_Mission_GroupList);
}

void QuestUI::OnClosed() {
  _Effect_BG_Inst.Clear();
  _CreateComplete = false;
}

void QuestUI::OnClick_CloseBtn() {
  // The frame closes the window at this button; what follows is this window's own.
  DeActiveMissionAlram();
}

// Tabs.

void QuestUI::ShowQuestPanels(bool main) {
  _QuestPanels->SetActive(true);
  _MainObj->SetActive(main);
  _AchievementObj->SetActive(!main);
  mainQuestDescUI->Close();
  ShowMissionObj(nullptr);
}

void QuestUI::OnValueChanged_Toggle_Main(bool on) {
  if (!on) return;
  MakeMainQuestList();
  QuestItemSlot* shown = nullptr;
  for (const Ref<QuestItemSlot>& entry : _QuestList_Main) {
    if (entry && entry->Info() && !entry->Info()->CompletedState) {
      shown = entry.Get();
      break;
    }
  }
  if (!shown && !_QuestList_Main.empty()) shown = _QuestList_Main.back().Get();
  SettingDetailQuest(shown);
  ShowQuestPanels(true);
  _ContentMainQuest->SetLocalPosition({});
  SortQuest();
}

void QuestUI::OnValueChanged_Toggle_Achievement(bool on) {
  if (!on) return;
  if (_QuestList_Achievement.empty()) {
    quest::ReqAchievementList();
  } else {
    MakeAchievemenData();
  }
  SortAchievement();
  _ContentAchievement->SetLocalPosition({});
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

// The main list.

QuestItemSlot* QuestUI::MainEntryOf(uint32_t questIndex) const {
  for (const Ref<QuestItemSlot>& entry : _QuestList_Main) {
    if (entry && entry->Shows(questIndex)) return entry.Get();
  }
  return nullptr;
}

void QuestUI::AddInitMainQuest(const QuestRow& row) {
  SceneObject& object = Instantiate("ui/quest/quest_entry", &*_ContentMainQuest);
  const Ref<QuestItemSlot> entry = object.GetInChildren<QuestItemSlot>();
  if (!entry) return;
  entry->InitSlot(row);
  _QuestList_Main.push_back(entry);
}

QuestItemSlot* QuestUI::AddMainQuest(const QuestRow& row, Shared<QuestInfo> info) {
  SceneObject& object = Instantiate("ui/quest/quest_entry", &*_ContentMainQuest);
  const Ref<QuestItemSlot> entry = object.GetInChildren<QuestItemSlot>();
  if (!entry) return nullptr;
  entry->SettingSlot(row, std::move(info));
  _QuestList_Main.push_back(entry);
  return entry.Get();
}

void QuestUI::MakeMainQuestList() {
  const QuestManager& quests = *QuestManager::Instance();
  if (!quests.HasQuests()) {
    const int32_t first = QuestManager::GetFirstMainQuest();
    if (first == -1) return;
    if (const auto row = TableManager::GetQuest(first); row && !MainEntryOf(row->Index)) AddInitMainQuest(*row);
    return;
  }
  for (const Shared<QuestInfo>& info : quests.QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || !FLM_Extentions::IsStoryLine(row->QuestType)) continue;
    if (QuestItemSlot* entry = MainEntryOf(row->Index)) {
      entry->SettingSlot(*row, info);
    } else {
      AddMainQuest(*row, info);
    }
    CheckCompleteQuest(*info, *row);
  }
}

void QuestUI::CheckCompleteQuest(const QuestInfo& info, const QuestRow& row) {
  if (!info.CompletedState || !info.Reward) return;
  const QuestManager& quests = *QuestManager::Instance();
  const bool anyMissing = std::ranges::any_of(
      row.NextQuestIndex, [&](uint32_t next) { return !quests.GetQuestInfo(static_cast<int32_t>(next)); });
  if (!anyMissing) return;
  for (const uint32_t next : row.NextQuestIndex) {
    const auto nextRow = TableManager::GetQuest(next);
    if (nextRow && nextRow->QuestType == TBL::QuestType_Main && !MainEntryOf(next)) AddInitMainQuest(*nextRow);
  }
}

void QuestUI::SortQuest() {
  SortSiblings(
      _QuestList_Main,
      [](const Ref<QuestItemSlot>& a, const Ref<QuestItemSlot>& b) {
        return a->QuestTable() && b->QuestTable() && a->QuestTable()->Index > b->QuestTable()->Index;
      },
      [](const Ref<QuestItemSlot>& a, const Ref<QuestItemSlot>& b) {
        return a->QuestTable() && b->QuestTable() && a->QuestTable()->QuestType < b->QuestTable()->QuestType;
      },
      [](const Ref<QuestItemSlot>& a, const Ref<QuestItemSlot>& b) { return a->SortOrder < b->SortOrder; });
}

// Achievements.

void QuestUI::MakeAchievemenData() {
  MakeAchievementQuestList();
  SettingDetailQuest(_QuestList_Achievement.empty() ? nullptr : _QuestList_Achievement.front().Get());
  _MainObj->SetActive(false);
  _AchievementObj->SetActive(true);
}

void QuestUI::MakeAchievementQuestList() {
  for (const Shared<QuestInfo>& info : QuestManager::Instance()->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || row->QuestType != TBL::QuestType_Achievement) continue;
    const auto shown = std::ranges::find_if(
        _QuestList_Achievement, [&](const Ref<QuestItemSlot>& entry) { return entry && entry->Shows(row->Index); });
    if (shown != _QuestList_Achievement.end()) {
      (*shown)->SettingSlot(*row, info);
    } else {
      AddAchievementQuest(*row, info);
    }
  }
  SortAchievement();
}

void QuestUI::AddAchievementQuest(const QuestRow& row, Shared<QuestInfo> info) {
  SceneObject& object = Instantiate("ui/quest/achievement_entry", &*_ContentAchievement);
  const Ref<QuestItemSlot> entry = object.GetInChildren<QuestItemSlot>();
  if (!entry) return;
  entry->SettingSlot(row, info);
  if (QuestManager::Instance()->TakeAchievementProgress(*info)) entry->UpdateSlot(info);
  _QuestList_Achievement.push_back(entry);
  SortAchievement();
}

void QuestUI::SortAchievement() {
  SortSiblings(
      _QuestList_Achievement,
      [](const Ref<QuestItemSlot>& a, const Ref<QuestItemSlot>& b) {
        return a->QuestTable() && b->QuestTable() && a->QuestTable()->Order < b->QuestTable()->Order;
      },
      [](const Ref<QuestItemSlot>& a, const Ref<QuestItemSlot>& b) { return a->SortOrder < b->SortOrder; });
}

Shared<QuestInfo> QuestUI::GetAchievementQuestInfo(int32_t questIndex) const {
  for (const Ref<QuestItemSlot>& entry : _QuestList_Achievement) {
    if (entry && entry->Holds(questIndex)) return entry->Info();
  }
  return nullptr;
}

void QuestUI::UpdateAchievementQuest(const Shared<QuestInfo>& info) {
  for (const Ref<QuestItemSlot>& entry : std::vector(_QuestList_Achievement)) {
    if (entry && entry->Holds(info->QuestIndex)) entry->UpdateSlot(info);
  }
  SortAchievement();
}

// The detail panel.

void QuestUI::SettingDetailQuest(QuestItemSlot* entry) {
  if (!entry) {
    _DetailList->SetText("");
    _DetailDesc->SetText("");
    _Rewards.Clear();
    _RewardBtn->SetActive(false);
    _GiveUpBtn->SetActive(false);
    return;
  }
  if (!entry->QuestTable()) return;
  ShowDetail(*entry);
}

void QuestUI::SettingDetailQuest(uint32_t questIndex) {
  const std::vector<Ref<QuestItemSlot>> entries(_QuestList_Achievement.rbegin(), _QuestList_Achievement.rend());
  for (const Ref<QuestItemSlot>& entry : entries) {
    if (entry && entry->Holds(static_cast<int32_t>(questIndex)) && entry->QuestTable()) ShowDetail(*entry);
  }
}

void QuestUI::ShowDetail(QuestItemSlot& entry) {
  if (_SelectQuestSlot) _SelectQuestSlot->Select(false);
  entry.Select(true);
  _SelectQuestSlot = &entry;
  const QuestRow& row = *entry.QuestTable();
  const Shared<QuestInfo> info = entry.Info();
  WriteDescription(row, info);
  QuestViews::CheckIssueLevel(&row, *_DetailDesc);
  _DetailList->SetText(ToLocales(row.QuestSubDes));
  MakeRewardList(row, info.get());
}

void QuestUI::WriteDescription(const QuestRow& row, const Shared<QuestInfo>& info) {
  std::string text = ToLocales(row.QuestDes, true);
  const uint32_t goal = row.ChallengeValue;
  if (goal >= 2 && info) {
    if (row.ChallengeType == TBL::ChallengeType_Level) {
      QuestManager::Instance()->CountLevelProgress(*info);
      UpdateAchievementQuest(info);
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
  // A reward whose item is unknown shows no icon; the buttons still follow this quest.
  _Rewards.Show(QuestHelper::Rewards(row));
  const bool mainTab = FLM_Extentions::IsStoryLine(row.QuestType);
  _RewardBtn->SetActive(mainTab && info && info->CompletedState && !info->Reward);
  _GiveUpBtn->SetActive(FLM_Extentions::IsStoryOrSub(row.QuestType) && (!info || !info->CompletedState));
}

void QuestUI::OnClick_RewardBtn() {
  if (!_SelectQuestSlot || !_SelectQuestSlot->Info()) return;
  const int32_t index = _SelectQuestSlot->Info()->QuestIndex;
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
    ReqRewardAchievement(index);
  }
}

void QuestUI::OnClick_GiveUpBtn() {
  if (!_SelectQuestSlot || !_SelectQuestSlot->QuestTable()) return;
  const int32_t index = static_cast<int32_t>(_SelectQuestSlot->QuestTable()->Index);
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("System_Msg_Quest_Relinquish"), [index](bool yes) {
    if (yes) quest::ReqGiveUpQuest(index);
  });
}

void QuestUI::ShowAfterGiveUp() {
  _RewardBtn->SetActive(false);
  _GiveUpBtn->SetActive(false);
  if (_SelectQuestSlot) _SelectQuestSlot->Object().SetActive(false);
  // The first entry that is still shown, never the one just given up.
  for (const Ref<QuestItemSlot>& entry : _QuestList_Main) {
    if (entry && entry->Object().ActiveSelf()) {
      SettingDetailQuest(entry.Get());
      return;
    }
  }
  SettingDetailQuest(nullptr);
}

void QuestUI::CheckMissioOpenText() {
  _missionOpenLevel = TableManager::Vars()->IssueQuest_Level;
  const bool open = CharacterInfo::CurrentLevel() >= _missionOpenLevel;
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

void QuestUI::ReqRewardAchievement(int32_t achievementIndex) { quest::ReqRewardAchievement(achievementIndex); }

void QuestUI::CheckFirstQuest() {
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
    if (QuestItemSlot* entry = MainEntryOf(row->Index)) {
      entry->UpdateSlot(info);
    } else {
      AddMainQuest(*row, info);
    }
    SortQuest();
  } else if (row->QuestType == TBL::QuestType_Achievement) {
    const auto shown = std::ranges::find_if(
        _QuestList_Achievement, [&](const Ref<QuestItemSlot>& entry) { return entry && entry->Shows(row->Index); });
    if (shown != _QuestList_Achievement.end()) {
      (*shown)->UpdateSlot(info);
    } else {
      AddAchievementQuest(*row, info);
    }
    SortAchievement();
  }
}

void QuestUI::DeleteQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  const auto row = TableManager::GetQuest(info->QuestIndex);
  if (!row || row->QuestType != TBL::QuestType_Achievement) return;
  for (const Ref<QuestItemSlot>& entry : std::vector(_QuestList_Achievement.rbegin(), _QuestList_Achievement.rend())) {
    if (!entry || !entry->Holds(info->QuestIndex)) continue;
    std::erase(_QuestList_Achievement, entry);
    if (_SelectQuestSlot == entry) _SelectQuestSlot = nullptr;
    entry->Object().Destroy();
  }
}

void QuestUI::UpdateQuest(const Shared<QuestInfo>& info) {
  if (!info || !_CreateComplete) return;
  const auto row = TableManager::GetQuest(info->QuestIndex);
  if (!row) return;
  if (FLM_Extentions::IsStoryLine(row->QuestType)) {
    for (const Ref<QuestItemSlot>& entry : std::vector(_QuestList_Main)) {
      if (entry && entry->Shows(row->Index)) entry->UpdateSlot(info);
    }
    SortQuest();
  } else if (row->QuestType == TBL::QuestType_Achievement) {
    for (const Ref<QuestItemSlot>& entry : std::vector(_QuestList_Achievement)) {
      if (entry && entry->Shows(row->Index)) entry->UpdateSlot(info);
    }
  }
  if (_SelectQuestSlot) SettingDetailQuest(_SelectQuestSlot.Get());
}

}  // namespace farland
