#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/date_time.h"
#include "ui/features/mission/view/mission_item_slot.h"
#include "ui/framework/bound_list.h"

namespace farland {

class MissionUI_RepeatFilter;

// What the four mission tabs share: a list of rows for each quest type that the store holds missions of, kept in step
// with the quest store and in display order, and marks of rewards that wait. A tab sets itself up the first time its
// host shows it and opens each time it is shown again.
class MissionTab : public Component {
 public:
  virtual void AddMissionAlarm(TBL::QuestType questType, int32_t questIndex);
  // Drops the mark of that mission; true when none of the tab's types has one left.
  virtual bool IsAllRemoveAlram(TBL::QuestType questType, int32_t questIndex);
  virtual void UpdateTopInfo() = 0;
  // The missions of that type that the list shows, in the store's order.
  std::vector<Shared<QuestInfo>> Missions(TBL::QuestType questType) const;

 protected:
  using Rows = BoundList<MissionItemSlot>;
  struct Counts {
    int32_t offered = 0, running = 0, succeeded = 0, rewarded = 0, total = 0;
  };

  void OnCreate() override;
  void OnEnable() override;
  virtual void Open() = 0;
  // The lists, by the quest types that they show.
  virtual std::vector<std::pair<TBL::QuestType, Rows*>> Lists() = 0;
  Counts Count(TBL::QuestType questType) const;
  void SortAll();
  void TurnOffEffects(TBL::QuestType questType);
  Rows* ListOf(TBL::QuestType questType);
  // Plays the refresh effect on the rows of the new missions, each from the mission it replaced; the rows kept take
  // no taps for a second meanwhile.
  void ShowDealt(TBL::QuestType questType, const std::vector<Shared<QuestInfo>>& replaced,
                 const std::vector<Shared<QuestInfo>>& dealt);

  std::map<TBL::QuestType, std::vector<int32_t>> _MissionAlramDictionary;
  bool _Opened = false;
};

// Three lists, daily, weekly and monthly, switched by toggles, each with the time left to its reset.
class MissionPeriodicTab : public MissionTab {
 public:
  // The new mark of each period follows its rewards that wait.
  void AddMissionAlarm(TBL::QuestType questType, int32_t questIndex) override;
  bool IsAllRemoveAlram(TBL::QuestType questType, int32_t questIndex) override;

 protected:
  void ShowNewMarks();

  void ConfigureLists(TBL::QuestType daily);
  // The sub-list switches: each shows its period's list when its toggle turns on.
  void OnValueChanged_Toggle_Daily();
  void OnValueChanged_Toggle_Weekly();
  void OnValueChanged_Toggle_Monthly();
  void Open() override;
  void OnFrame() override;
  std::vector<std::pair<TBL::QuestType, Rows*>> Lists() override;
  void ShowPeriod(TBL::QuestType questType);
  void InitTime();
  void UpdateTime();
  virtual DateTime Now() const = 0;

  TBL::QuestType _Daily{}, _questType{};
  DateTime _resetServerDateTime;
  double _totalSeconds = 0;
  int32_t _remainDayOfWeekCount = 0, _remainDay = 0;
  double _NextTick = 0;

  Rows _ContentMissionDaily{this, "ContentMissionDaily", "ui/mission/mission_row"};
  Rows _ContentMissionWeekly{this, "ContentMissionWeekly", "ui/mission/mission_row"};
  Rows _ContentMissionMonthly{this, "ContentMissionMonthly", "ui/mission/mission_row"};
  Control<Toggle> _Toggle_Daily{this, "Toggle_Daily", &MissionPeriodicTab::OnValueChanged_Toggle_Daily};
  Control<Toggle> _Toggle_Weekly{this, "Toggle_Weekly", &MissionPeriodicTab::OnValueChanged_Toggle_Weekly};
  Control<Toggle> _Toggle_Monthly{this, "Toggle_Monthly", &MissionPeriodicTab::OnValueChanged_Toggle_Monthly};
  Control<SceneObject> _DailyObj{this, "DailyObj"};
  Control<SceneObject> _WeeklyObj{this, "WeeklyObj"};
  Control<SceneObject> _MonthlyObj{this, "MonthlyObj"};
  Control<Text> _ResetRemainTime_Daily{this, "ResetRemainTime_Daily"};
  Control<Text> _ResetRemainTime_Weekly{this, "ResetRemainTime_Weekly"};
  Control<Text> _ResetRemainTime_Monthly{this, "ResetRemainTime_Monthly"};
  Control<SceneObject> _NewMarkImage_Daily{this, "NewMarkImage_Daily"};
  Control<SceneObject> _NewMarkImage_Weekly{this, "NewMarkImage_Weekly"};
  Control<SceneObject> _NewMarkImage_Monthly{this, "NewMarkImage_Monthly"};
  Control<ProgressBar> _TotalMissionProgressBar{this, "TotalMissionProgressBar"};
  Control<Text> _TotalMissionProgressText{this, "TotalMissionProgressText"};
  Control<Text> _DailyEnableMissionText{this, "DailyEnableMissionText"};
};

// The random missions of a day, a week and a month, with a bonus for finishing enough of them and a paid reset.
class MissionUI_Period : public MissionPeriodicTab {
 public:
  void UpdateTopInfo() override;
  // The mark that missions of that period are on offer.
  void SetActiveMissionAlarm(TBL::QuestType questType, bool value);
  // The marks of all three periods, as the window that hosts the tab closes.
  void HideMissionAlarms();

 private:
  void OnCreate() override;
  // A new opening ends the block of the reset button, whose new missions have stopped their effect.
  void Open() override;
  DateTime Now() const override;
  void OnClick_Btn_Reward();
  void OnClick_BtnReset();
  Routine CO_EnableBtns(float delayTime);
  // The bonus box opens and pulses while its reward waits.
  void ShowRewardBox(bool ready);

  Control<Text> _DescriptionText{this, "DescriptionText"};
  Control<Button> _Btn_Reward{this, "Btn_Reward", &MissionUI_Period::OnClick_Btn_Reward};
  Control<Image> _Btn_Reward_Image{this, "Btn_Reward_Image"};
  Control<SceneObject> _Enable_Reward{this, "Enable_Reward"};
  Control<Button> _BtnReset{this, "BtnReset", &MissionUI_Period::OnClick_BtnReset};
  Control<Image> _ResetResourceImg{this, "ResetResourceImg"};
  Control<Text> _ResetMissionCount{this, "ResetMissionCount"};
  Control<SceneObject> _NotEnoughLevelText{this, "NotEnoughLevelText"};
  Control<SceneObject> _NoticeMarkImage_Daily{this, "NoticeMarkImage_Daily"};
  Control<SceneObject> _NoticeMarkImage_Weekly{this, "NoticeMarkImage_Weekly"};
  Control<SceneObject> _NoticeMarkImage_Monthly{this, "NoticeMarkImage_Monthly"};

  int32_t _completeMissionCount = 0, _progressMissionCount = 0, _resetItemIndex = 0;
  int64_t _resetResourceCount = 0;
  uint32_t _completeQuestId = 0;
  bool _isEffect = false;
  RoutineHandle _Delay;
};

// The fixed missions of a day, a week and a month.
class MissionUI_Fixed : public MissionPeriodicTab {
 public:
  void UpdateTopInfo() override;

 private:
  void OnCreate() override;
  void Open() override;
  DateTime Now() const override;
  Control<Text> _ProgressMissionText{this, "ProgressMissionText"};
};

// The guild's missions, shown to its members; others see how to join one.
class MissionUI_Guild : public MissionTab {
 public:
  void UpdateTopInfo() override;

 private:
  void OnCreate() override;
  void Open() override;
  std::vector<std::pair<TBL::QuestType, Rows*>> Lists() override;
  void OnClick_BtnReset();
  void OnClick_BtnJoinGuild();
  // Keeps the reset button blocked while the new missions come in.
  Routine CO_EnableBtns(float delayTime);

  Rows _ContentGuild{this, "ContentGuild", "ui/mission/mission_row"};
  Control<Text> _DescriptionText{this, "DescriptionText"};
  Control<SceneObject> _JoinObj{this, "JoinObj"};
  Control<SceneObject> _UnsubscribedObj{this, "UnsubscribedObj"};
  Control<Image> _GuildMark{this, "GuildMark"};
  Control<Text> _GuildName{this, "GuildName"};
  Control<Text> _GuildLevel{this, "GuildLevel"};
  Control<ProgressBar> _TotalMissionProgressBar{this, "TotalMissionProgressBar"};
  Control<Text> _TotalMissionProgressText{this, "TotalMissionProgressText"};
  Control<Text> _DailyEnableMissionText{this, "DailyEnableMissionText"};
  Control<Button> _BtnReset{this, "BtnReset", &MissionUI_Guild::OnClick_BtnReset};
  Control<Button> _BtnJoinGuild{this, "BtnJoinGuild", &MissionUI_Guild::OnClick_BtnJoinGuild};
  Control<Image> _ResetResourceImg{this, "ResetResourceImg"};
  Control<Text> _ResetMissionCount{this, "ResetMissionCount"};

  int32_t _progressMissionCount = 0, _resetItemIndex = 0;
  int64_t _resetResourceCount = 0;
  bool _isEffect = false;
  RoutineHandle _Delay;
};

// Missions taken again and again, up to a number a day and a number at once.
class MissionUI_Repeat : public MissionTab {
 public:
  void UpdateTopInfo() override;

 private:
  void OnCreate() override;
  void Open() override;
  std::vector<std::pair<TBL::QuestType, Rows*>> Lists() override;
  void SetDailyEnableMissionText(int32_t count);
  void Filter();
  // The filter button's label; its arrow stays as it was.
  void SetFilterText(const std::string& key);
  void OnClick_FilterBtn();

  Rows _ContentRepeat{this, "ContentRepeat", "ui/mission/mission_row"};
  Control<MissionUI_RepeatFilter> _MissionUI_RepeatFilter{this, "RepeatFilter"};
  Control<Button> _FilterBtn{this, "FilterBtn", &MissionUI_Repeat::OnClick_FilterBtn};
  Control<SceneObject> _NoFilterText{this, "NoFilterText"};
  Control<SceneObject> _NoFilterLargeText{this, "NoFilterLargeText"};
  Control<Text> _SimultaneousMissionText{this, "SimultaneousMissionText"};
  Control<Text> _DailyEnableMissionText{this, "DailyEnableMissionText"};
  Control<SceneObject> _NotEnoughLevelText{this, "NotEnoughLevelText"};
};

}  // namespace farland
