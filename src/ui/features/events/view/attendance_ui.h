#pragma once

#include <vector>

#include "data/state/item_info.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "support/checked_ptr.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class ViewItemSlot;

// One day of the 28-day attendance board: its reward, and the marks of a claimed day and of today.
class AttendanceListView : public Component {
 public:
  // The day of the board, from 0, with the row that rewards it (none for a day that no row rewards), claimed or
  // today as the store says.
  void SettingView(Checked<const TBL::FLM_Event::Attendance> attendance, int day);
  void InitView();
  void OnComplete(bool value);
  void OnToday(bool value);
  void OnTodayCheck();
  bool IsComplete() const;
  bool IsToday() const;
  const std::vector<ReceiveItemInfo>& RewardItems() const { return _RewardItems; }

 private:
  Routine OnTodayEffect();
  void OffTodayEffect();
  void OnClick_Btn_GetReward();

  Checked<const TBL::FLM_Event::Attendance> _AttendanceTable;
  std::vector<ReceiveItemInfo> _RewardItems;
  Control<Text> _NumberText{this, "NumberText"};
  Control<ViewItemSlot> _RewardItemSlot{this, "RewardItemSlot"};
  Control<SceneObject> _CompleteImage{this, "CompleteImage"};
  Control<SceneObject> _TodayObj{this, "TodayObj"};
  Control<Button> _GetRewardBtn{this, "GetRewardBtn", &AttendanceListView::OnClick_Btn_GetReward};
  Control<SceneObject> _TodayCheckEffectParent{this, "TodayCheckEffectParent"};
  Ref<SceneObject> _TodayCheckEffect;
  Control<SceneObject> _TodayEffectFrame{this, "TodayEffectFrame"};
};

// The daily attendance: the board of the running cycle, which opens by itself once a day after the tutorial and
// claims the day's reward at once; a tap then closes it.
class AttendanceUI : public Window<AttendanceUI, UIType::NONE> {
 public:
  void MakeAttendanceList();
  // Opens the window once the character has loaded, unless today is claimed.
  void CheckAttendance();
  void CheckAttendanceAfter(int32_t startedQuest);
  // The promotion page, unless the player is a newcomer below level 40.
  static void CheckPromotionWebView();
  void OnClick_GetRewardBtn();
  const BoundList<AttendanceListView>& Days() const { return _AttendanceViewList; }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  void ReqGetAttendanceReward();
  void ChangeTodayReward();
  void ShowDesc();
  Routine OpenAttendanceUI();
  Routine AutoGetAttend();
  Routine CloseTweenAction();
  void OnClick_HelpBtn();
  void OnClick_CloseHelpBtn() { _HelpObj->SetActive(false); }

  bool _IsCanNotReward = false;
  bool _IsWaitAttend = false;
  bool _IsClosing = false;
  RoutineHandle _AutoGet;

  BoundList<AttendanceListView> _AttendanceViewList{this, "DayGrid", "ui/events/attendance_day"};
  Control<SceneObject> _TitleObj{this, "TitleObj"};
  Control<SceneObject> _TouchScreenObj{this, "TouchScreenObj"};
  Control<CanvasGroup> _CanvasObj{this, "CanvasObj"};
  Control<SceneObject> _MenuBg{this, "MenuBg"};
  Control<SceneObject> _HelpObj{this, "HelpObj"};
  Control<Text> _HelpTitle{this, "HelpTitle"};
  Control<Text> _HelpDesc{this, "HelpDesc"};
  Control<Text> _Title{this, "Title"};
  Control<Text> _Desc{this, "Desc"};
  Control<Button> _GetRewardBtn{this, "GetRewardBtn", &AttendanceUI::OnClick_GetRewardBtn};
  Control<Button> _HelpBtn{this, "HelpBtn", &AttendanceUI::OnClick_HelpBtn};
  Control<Button> _CloseHelpBtn{this, "CloseHelpBtn", &AttendanceUI::OnClick_CloseHelpBtn};
};

}  // namespace farland
