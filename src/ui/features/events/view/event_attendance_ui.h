#pragma once

#include <optional>
#include <vector>

#include "data/state/content_records.h"
#include "data/state/item_info.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// One day of an event attendance (ui/events/event_attendance_day): its normal and premium rewards, each with its
// button and claimed mark, as the reward store records the day at its place.
class EventAttendanceView : public Component {
 public:
  // The rewards are laid out for the first row shown; showing it again follows the store's record of its day.
  void SettingView(Checked<const TBL::FLM_Event::EventAttendance> row, int day);
  // Whether anything of the day may be claimed now.
  bool IsGetReward() const;
  bool IsGetNormalReward() const { return _isGetNormalReward; }
  bool IsGetPremiumReward() const { return _isGetPremiumReward; }
  const std::optional<EventAttendanceInfo>& Record() const { return _EventAttendanceInfo; }
  // The rewards a claim of the whole day brings: the premium ones alone once the normal ones are taken.
  std::vector<ReceiveItemInfo> DayRewards() const;
  void OnToday(bool value) { _TodayObj->SetActive(value); }
  bool IsToday() const { return _TodayObj->ActiveSelf(); }
  // The glow behind the premium rewards.
  void OnPremiumEffect(bool value);
  bool IsPremiumEffectShown() const { return _PremiumEffectInst.Get() != nullptr; }
  SceneObject* PremiumEffect() const { return _PremiumEffectInst.Get(); }
  void RestartTween();

 private:
  void OnDisable() override { OnPremiumEffect(false); }
  void UpdateGetBtns();
  void ShowSlots();
  void Claim(const std::vector<ReceiveItemInfo>& rewards, int8_t type);
  void OnClick_GetBtn();
  void OnClick_GetNormalRewardBtn();
  void OnClick_GetPremiumRewardBtn();

  Checked<const TBL::FLM_Event::EventAttendance> _EventAttendanceTable;
  std::optional<EventAttendanceInfo> _EventAttendanceInfo;
  bool _isGetNormalReward = false;
  bool _isGetPremiumReward = false;
  Control<SceneObject> _TodayObj{this, "TodayObj"};
  Control<Text> _CountText{this, "CountText"};
  BoundList<ViewItemSlot> _NormalSlots{this, "NormalRewardGrid", "ui/events/reward_slot"};
  BoundList<ViewItemSlot> _PremiumSlots{this, "PremiumRewardGrid", "ui/events/reward_slot"};
  Control<Button> _GetBtn{this, "GetBtn", &EventAttendanceView::OnClick_GetBtn};
  Control<Button> _GetNormalRewardBtn{this, "GetNormalRewardBtn", &EventAttendanceView::OnClick_GetNormalRewardBtn};
  Control<Button> _GetPremiumRewardBtn{this, "GetPremiumRewardBtn", &EventAttendanceView::OnClick_GetPremiumRewardBtn};
  Control<SceneObject> _GenEndObj{this, "GenEndObj"};
  Control<SceneObject> _PremiumLockObj{this, "PremiumLockObj"};
  Control<SceneObject> _NormalCompleteObj{this, "NormalCompleteObj"};
  Control<SceneObject> _PremiumCompleteObj{this, "PremiumCompleteObj"};
  Control<SceneObject> _PremiumBaseEffect{this, "PremiumBaseEffect"};
  Controls<TweenAnimation> _Tweens{this, "Body"};
  Ref<SceneObject> _PremiumEffectInst;
};

// The days of the open event attendance: claim one day, every open reward at once, or buy the premium. The records
// are the reward store's; this window shows them.
class EventAttendanceUI : public Window<EventAttendanceUI, UIType::FULL> {
 public:
  // Opens on that event's header, help and premium.
  void Open(Checked<const TBL::FLM_Event::EventControl> event);
  // Builds the day views once, for the event selected then; later calls refresh them.
  void MakeEventList();
  void UpdateEventList();
  void OnClick_AllGetBtn();
  void AllGetRewardItem();
  // A single claim of a day view.
  void ReqGetReward(int32_t attendanceTime, int8_t type);
  bool IsAllReceiveMode() const { return _IsAllReceiveMode; }
  const BoundList<EventAttendanceView>& Views() const { return _EventViewList; }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override { _HelpObj->SetActive(false); }
  // The all-claim button follows whether some day waits, as the reward store works it out; then today's mark.
  void CheckAllGetReward();
  void CheckToday();
  void EndAllReceive();
  void OnReceived(const std::vector<ReceiveItemInfo>& received);
  void OnClick_PremiumBtn();
  // Every day plays its tweens again.
  void UpdateTweens();
  void OnClick_HelpBtn();
  void OnClick_CloseHelpBtn() { _HelpObj->SetActive(false); }

  Checked<const TBL::FLM_Event::EventControl> _SelectEventControlTable;
  bool _IsAllReceiveMode = false;
  bool _ClaimInFlight = false;

  Control<Image> _EventImg{this, "EventImg"};
  Control<Text> _EventTitle{this, "EventTitle"};
  Control<Text> _EventTime{this, "EventTime"};
  BoundList<EventAttendanceView> _EventViewList{this, "EventAttendanceListContent", "ui/events/event_attendance_day"};
  Control<Button> _AllGetBtn{this, "AllGetBtn", &EventAttendanceUI::OnClick_AllGetBtn};
  Control<Button> _PremiumBtn{this, "PremiumBtn", &EventAttendanceUI::OnClick_PremiumBtn};
  Control<SceneObject> _PremiumBtnEffect{this, "PremiumBtnEffect"};
  Control<Button> _HelpBtn{this, "HelpBtn", &EventAttendanceUI::OnClick_HelpBtn};
  Control<SceneObject> _HelpObj{this, "HelpObj"};
  Control<Button> _CloseHelpBtn{this, "CloseHelpBtn", &EventAttendanceUI::OnClick_CloseHelpBtn};
  Control<Text> _HelpDesc{this, "HelpDesc"};
  Control<Text> _HelpTitle{this, "HelpTitle"};
};

}  // namespace farland
