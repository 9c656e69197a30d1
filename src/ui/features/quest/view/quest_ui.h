#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "support/shared_record.h"
#include "ui/features/quest/state/quest_entries.h"
#include "ui/features/quest/view/quest_item_slot.h"
#include "ui/features/quest/view/quest_reward_cell.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class MainQuestDescUI;
class MissionTab;
class MissionItemSlot;
struct QuestInfo;

// The quest window: main, story and sub quests in one list, achievements, the story book and the mission tabs. Its
// entries follow the quest store while open and it shows the chosen entry's goal, progress and rewards.
class QuestUI : public Window<QuestUI, UIType::FULL> {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  // The entry in the detail panel; none empties it.
  void SettingDetailQuest(const Shared<QuestEntry>& entry);
  // The achievement entries that hold that quest.
  void SettingDetailQuest(uint32_t questIndex);
  void MakeAchievemenData();

  // After the start-up's data requests: the first quest's talk for a new character, then the helper panel.
  void CheckFirstQuest();
  // First in the start-up: replays the directing that leads into the current main quest.
  void CheckAlreayProgressQuest();

  // The row of the main entry that shows that quest; none when no entry does.
  QuestItemSlot* MainEntryOf(uint32_t questIndex) const;
  // The rows, in the order on screen.
  std::vector<Ref<QuestItemSlot>> MainEntries() const { return _QuestList_Main.Rows(); }
  std::vector<Ref<QuestItemSlot>> AchievementEntries() const { return _QuestList_Achievement.Rows(); }
  // The row of the selected entry.
  QuestItemSlot* Selected() const;

  // The mission tabs. After a mission list answer: the boards it named, and with alarm checks the marks.
  void OnMissionListed(bool checkMissionAlram);
  void CheckRunMissionAlram();
  void CheckCompleteMissionAlram(const std::vector<int32_t>& groups);
  void AddMissionAlarm(TBL::QuestType type, int32_t questIndex);
  void UpdateNotice(const QuestRow& row, int32_t missionIndex);
  void DeActiveMissionAlram();
  void CheckContentOpenMission();
  void MoveShortcut(TBL::QuestType type);
  // The tab locks, by the character's level.
  void CheckMissioOpenText();
  // A mission row with a quest row becomes the one selected mission row; the previous one is deselected.
  void SelectMissionSlot(MissionItemSlot* slot);
  MissionItemSlot* SelectedMission() const { return _SelectMissionSlot.Get(); }

  // After a give-up: the given-up entry is hidden, and the first of the list shown.
  void ShowAfterGiveUp();

 private:
  // What the missions' rows and tabs tell it (mission_facts.h).
  void OnMessageAwake() override;
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;

  void OnValueChanged_Toggle_Main(bool on);
  void OnValueChanged_Toggle_Achievement(bool on);
  void OnValueChanged_Toggle_Story(bool on);
  void OnValueChanged_Toggle_Period(bool on);
  void OnValueChanged_Toggle_Guild(bool on);
  void OnValueChanged_Toggle_Repeat(bool on);
  void OnValueChanged_Toggle_Fixed(bool on);
  void OnClick_CloseBtn();
  void OnClick_RewardBtn();
  void OnClick_GiveUpBtn();
  void OnClick_LockBtn();

  using EntryList = BoundList<QuestItemSlot>;
  void ShowDetail(const Shared<QuestEntry>& entry);
  void MarkSelected(const Shared<QuestEntry>& entry, bool on) const;
  void WriteDescription(const QuestRow& row, const Shared<QuestInfo>& info);
  void MakeRewardList(const QuestRow& row, const QuestInfo* info);

  void ShowQuestPanels(bool main);
  void ShowMissionPanel(const SceneObject* shown);
  void ShowMissionObj(const SceneObject* shown);
  std::pair<MissionTab*, SceneObject*> MissionTabOf(TBL::QuestType type, uint32_t questIndex) const;

  void AddQuest(const Shared<QuestInfo>& info);
  void DeleteQuest(const Shared<QuestInfo>& info);
  void UpdateQuest(const Shared<QuestInfo>& info);

  QuestEntryLists _Entries;
  std::vector<int32_t> _Mission_GroupList;
  Ref<MissionItemSlot> _SelectMissionSlot;
  bool _CreateComplete = false;
  int32_t _missionOpenLevel = 0;
  SlotEffect _Effect_BG_Inst;

  Control<SceneObject> _BgEffectParent{this, "BgEffect"};
  EntryList _QuestList_Main{this, "ContentMainQuest", "ui/quest/quest_entry"};
  EntryList _QuestList_Achievement{this, "ContentAchievement", "ui/quest/achievement_entry"};
  Control<SceneObject> _ContentMainQuestDesc{this, "ContentMainQuestDesc"};
  BoundList<QuestRewardCell> _Rewards{this, "ContentReward", "ui/quest/reward_cell"};
  Control<SceneObject> _QuestPanels{this, "QuestPanels"};
  Control<SceneObject> _MainObj{this, "MainObj"};
  Control<SceneObject> _AchievementObj{this, "AchievementObj"};
  Control<SceneObject> _PeriodObj{this, "PeriodObj"};
  Control<SceneObject> _GuildObj{this, "GuildObj"};
  Control<SceneObject> _RepeatObj{this, "RepeatObj"};
  Control<SceneObject> _FixedObj{this, "FixedObj"};
  Control<MainQuestDescUI> mainQuestDescUI{this, "MainQuestDescObj"};
  Control<Text> _DetailDesc{this, "DetailDesc"};
  Control<Text> _DetailList{this, "DetailList"};
  Control<Button> _RewardBtn{this, "RewardBtn", &QuestUI::OnClick_RewardBtn};
  Control<Button> _GiveUpBtn{this, "GiveUpBtn", &QuestUI::OnClick_GiveUpBtn};
  Control<Button> _CloseBtn{this, "CloseBtn", &QuestUI::OnClick_CloseBtn};
  Control<Button> _AchievementLockBtn{this, "AchievementLockBtn", &QuestUI::OnClick_LockBtn};
  Control<Button> _LockMissionBtn{this, "LockMissionBtn", &QuestUI::OnClick_LockBtn};

  Control<Toggle> _Toggle_Main{this, "Toggle_Main", &QuestUI::OnValueChanged_Toggle_Main};
  Control<Toggle> _Toggle_Achievement{this, "Toggle_Achievement", &QuestUI::OnValueChanged_Toggle_Achievement};
  Control<Toggle> _Toggle_Story{this, "Toggle_Story", &QuestUI::OnValueChanged_Toggle_Story};
  Control<Toggle> _Toggle_Period{this, "Toggle_Period", &QuestUI::OnValueChanged_Toggle_Period};
  Control<Toggle> _Toggle_Guild{this, "Toggle_Guild", &QuestUI::OnValueChanged_Toggle_Guild};
  Control<Toggle> _Toggle_Repeat{this, "Toggle_Repeat", &QuestUI::OnValueChanged_Toggle_Repeat};
  Control<Toggle> _Toggle_Fixed{this, "Toggle_Fixed", &QuestUI::OnValueChanged_Toggle_Fixed};
  Control<SceneObject> _QuestNoticeImage{this, "QuestNoticeImage"};
  Control<SceneObject> _AchievementNoticeImage{this, "AchievementNoticeImage"};
  Control<SceneObject> _StoryNoticeImage{this, "StoryNoticeImage"};
  Control<Text> _AchievementOpenLevelText{this, "AchievementOpenLevelText"};
  Control<Text> _MissionOpenLevelText{this, "MissionOpenLevelText"};
  Control<Text> _GuildOpenLevelText{this, "GuildOpenLevelText"};
  Control<Text> _RepeatOpenLevelText{this, "RepeatOpenLevelText"};
  Control<SceneObject> _PeriodTab{this, "PeriodTab"};
  Control<SceneObject> _GuildTab{this, "GuildTab"};
  Control<SceneObject> _RepeatTab{this, "RepeatTab"};
  Control<SceneObject> _FixedTab{this, "FixedTab"};
  Control<SceneObject> _PeriodNewImage{this, "PeriodNewImage"};
  Control<SceneObject> _GuildNewImage{this, "GuildNewImage"};
  Control<SceneObject> _RepeatNewImage{this, "RepeatNewImage"};
  Control<SceneObject> _FixedNewImage{this, "FixedNewImage"};
  Control<SceneObject> _PeriodNoticeImage{this, "PeriodNoticeImage"};
  Control<SceneObject> _GuildNoticeImage{this, "GuildNoticeImage"};
  Control<SceneObject> _RepeatNoticeImage{this, "RepeatNoticeImage"};
};

}  // namespace farland
