#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/state/content_records.h"
#include "data/state/item_info.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"
#include "support/shared_record.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// One event in the events window: banner, name, time left, today's hours, and the marks of a reward or a premium.
// The event timing shows, hides and greys it; its object's name is its sort key.
class EventListView : public Component {
 public:
  void SettingView(const Shared<EventInfo>& eventInfo);
  void CheckUpdate();
  void OnDisableSlot(bool value);
  void OnHideSlot(bool value);
  void OnGetRewardOk(bool value);
  void RefreshAllGetBtn();
  void OnPremium(bool value) { _PremiumObj->SetActive(value); }
  void UpdatePremiumEvent();

  const Shared<EventInfo>& Info() const { return _EventInfo; }
  Checked<const TBL::FLM_Event::EventControl> Row() const { return _EventControlTable; }
  bool IsDisabled() const { return _isDisabled; }
  bool IsHided() const { return _isHided; }

 private:
  void OnStart() override;
  void ChangeSort();
  void OnClick_ClickBtn();
  void OnClick_HelpBtn();
  void OnClick_AllGetBtn();

  Shared<EventInfo> _EventInfo;
  Checked<const TBL::FLM_Event::EventControl> _EventControlTable;
  double _EventRemainTime = 0;
  bool _isDisabled = false;
  bool _isHided = false;
  double _startTime = 0;
  double _endRemainTime = 0;
  std::string _strRemainTime;
  std::string _strEndTime;
  int startHour = 0;
  int endHour = 23;

  Control<Button> _ClickBtn{this, "ClickBtn", &EventListView::OnClick_ClickBtn};
  Control<Image> _EventImg{this, "EventImg"};
  Control<SceneObject> _DisableImg{this, "DisableImg"};
  Control<Text> _EventName{this, "EventName"};
  Control<Text> _EventTime{this, "EventTime"};
  Control<Text> _EventStartText{this, "EventStartText"};
  Control<SceneObject> _PremiumObj{this, "PremiumObj"};
  Control<Button> _HelpBtn{this, "HelpBtn", &EventListView::OnClick_HelpBtn};
  Control<SceneObject> _RewardOkObj{this, "RewardOkObj"};
  Control<Button> _AllGetBtn{this, "AllGetBtn", &EventListView::OnClick_AllGetBtn};
};

// A row of the buff help: an ability and its value.
class EventAddBuffHelpView : public Component {
 public:
  void SettingView(const std::pair<TBL::AbilityType, uint32_t>& ability);

 private:
  Control<Text> _Title{this, "Title"};
  Control<Text> _Value{this, "Value"};
};

// A row of the drop help: an item and its chance.
class EventDropBuffHelpView : public Component {
 public:
  // The item's index and its chance in hundred-thousandths.
  void SettingView(const std::pair<int32_t, int32_t>& drop);

 private:
  Control<ViewItemSlot> _slot{this, "Slot"};
  Control<Text> _Value{this, "Value"};
};

// A row of the push panel: the hour of a push reward, how long it is kept, and what it brings.
class EventPushListView : public Component {
 public:
  void SettingView(const TBL::FLM_Event::Push* push);

 private:
  Control<Text> _SendTime{this, "SendTime"};
  Control<Text> _DoingTime{this, "DoingTime"};
  BoundList<ViewItemSlot> _RewardGrid{this, "RewardGrid", "ui/events/reward_slot"};
};

// The events window. Its object also runs the event timing, once a second while the world lives, shown or not.
class EventUI : public Window<EventUI, UIType::FULL> {
 public:
  bool IsEventUIWaitingServerAck = true;

  // The timing.
  void CheckEventTimes();
  void CheckEventTimeData(DateTime nowDateTime);
  // The server's new day.
  void ProcessDayChange();

  // The list.
  void RefreshListSort();
  // Every entry, the limited events' first.
  std::vector<Ref<EventListView>> EventViews() const;

  // Marks.
  void UpdateAlram(TBL::EventSubType eventSubType, bool value);
  void UpdateAlramEventView(uint32_t eventIndex, bool isReceive);
  void CheckPremiumEvent();

  // Panels.
  void ClickHelp(Checked<const TBL::FLM_Event::EventControl> row);
  void ClickOnlyImgEvent(Checked<const TBL::FLM_Event::EventControl> row);
  void SettingPushData();

  // The default data of an opening.
  void LockReqDefaultFunction() { IsEventUIWaitingServerAck = false; }
  void ReleaseReqDefaultFunction() { IsEventUIWaitingServerAck = true; }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void ShowList(bool limited);
  // The entry of that event, or none.
  Ref<EventListView> EntryOf(const Shared<EventInfo>& info) const;
  void SetAddBuffHelp(const TBL::FLM_Event::EventControl& row);
  void SetDropBuffHelp(const TBL::FLM_Event::EventControl& row);
  void OnClick_AttendanceBtn();
  void OnClick_QuestBoardBtn();
  void OnClick_TowerQuestBtn();
  // The default data of an opening: the online time when its event is open.
  Routine ReqEventDataFunctions();
  void OnClick_PushInfoBtn();
  void OnClick_ClosePushInfoBtn();
  void OnClick_CloseHelpBtn() { _HelpObj->SetActive(false); }
  void OnClick_OnlyImgEventCloseBtn() { _OnlyImgEventObj->SetActive(false); }

  Ref<SceneObject> _Effect_BG_Inst;
  bool _IsPushDataSet = false;

  Control<ScrollView> _EventListContent{this, "EventListContent"};
  Control<ScrollView> _AllTimeEventListContent{this, "AllTimeEventListContent"};
  BoundList<EventListView> _EventList{this, "EventListContent", "ui/events/event_entry"};
  BoundList<EventListView> _AllTimeEventList{this, "AllTimeEventListContent", "ui/events/event_entry"};
  Control<SceneObject> _EventListObj{this, "EventListObj"};
  Control<SceneObject> _AllTimeEventListObj{this, "AllTimeEventListObj"};
  Control<Toggle> _EventToggle{this, "EventToggle"};
  Control<Toggle> _AllTimeEventToggle{this, "AllTimeEventToggle"};
  Control<SceneObject> _BgEffectParent{this, "BgEffectParent"};
  Control<Button> _AttendanceBtn{this, "AttendanceBtn", &EventUI::OnClick_AttendanceBtn};
  Control<Button> _QuestBoardBtn{this, "QuestBoardBtn", &EventUI::OnClick_QuestBoardBtn};
  Control<Button> _TowerQuestBtn{this, "TowerQuestBtn", &EventUI::OnClick_TowerQuestBtn};
  Control<Toggle> _EventPopupToggle{this, "EventPopupToggle"};
  Control<Button> _PushInfoBtn{this, "PushInfoBtn", &EventUI::OnClick_PushInfoBtn};
  Control<SceneObject> _PushObj{this, "PushObj"};
  BoundList<EventPushListView> _PushListContent{this, "PushListContent", "ui/events/push_row"};
  Control<Button> _ClosePushInfoBtn{this, "ClosePushInfoBtn", &EventUI::OnClick_ClosePushInfoBtn};
  Control<SceneObject> _HelpObj{this, "HelpObj"};
  Control<Button> _CloseHelpBtn{this, "CloseHelpBtn", &EventUI::OnClick_CloseHelpBtn};
  Control<Text> _HelpTitle{this, "HelpTitle"};
  Control<SceneObject> _EtcHelp{this, "EtcHelp"};
  Control<Text> _HelpDesc{this, "HelpDesc"};
  Control<SceneObject> _EventAddBuffHelp{this, "EventAddBuffHelp"};
  Control<Text> _EventAddBuffHelpMap{this, "EventAddBuffHelpMap"};
  Control<Text> _EventAddBuffHelpUnit{this, "EventAddBuffHelpUnit"};
  BoundList<EventAddBuffHelpView> _EventAddBuffHelpGrid{this, "EventAddBuffHelpGrid", "ui/events/buff_help_row"};
  Control<SceneObject> _EventDropBuffHelp{this, "EventDropBuffHelp"};
  Control<Text> _EventDropBuffHelpMap{this, "EventDropBuffHelpMap"};
  Control<Text> _EventDropBuffHelpUnit{this, "EventDropBuffHelpUnit"};
  BoundList<EventDropBuffHelpView> _EventDropBuffHelpGrid{this, "EventDropBuffHelpGrid", "ui/events/drop_help_row"};
  Control<SceneObject> _OnlyImgEventObj{this, "OnlyImgEventObj"};
  Control<Image> _OnlyImgEventImg{this, "OnlyImgEventImg"};
  Control<Button> _OnlyImgEventCloseBtn{this, "OnlyImgEventCloseBtn", &EventUI::OnClick_OnlyImgEventCloseBtn};
  Control<Text> _OnlyImgEventTitle{this, "OnlyImgEventTitle"};
  Control<Text> _OnlyImgEventTime{this, "OnlyImgEventTime"};
};

}  // namespace farland
