#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// One online-time reward: the time it needs, its items, and whether it waits, may be claimed or is taken.
class EventTimeRewardSlot : public Component {
 public:
  enum class State { NONE, OPEN, REWARD, CLOSE };

  void SettingView(Checked<const TBL::FLM_Event::EventTimeReward> eventTimeReward) { SettingSlot(eventTimeReward); }
  void SettingSlot(Checked<const TBL::FLM_Event::EventTimeReward> eventTimeReward);
  State CheckState(int64_t userConnectionTime, int64_t onlineRewardCurCount);
  State CurrentState() const { return _state; }
  Checked<const TBL::FLM_Event::EventTimeReward> Row() const { return _eventTimeReward; }

 private:
  void MakeRewardList(const std::vector<std::string>& rewardItemList);
  void SetState();
  void OnClick_SelectBtn();

  Checked<const TBL::FLM_Event::EventTimeReward> _eventTimeReward;
  State _state = State::NONE;
  BoundList<ViewItemSlot> rewardSlots{this, "ContentReward", "ui/events/reward_slot"};
  Control<Button> _SelectBtn{this, "SelectBtn", &EventTimeRewardSlot::OnClick_SelectBtn};
  Control<Text> _TimeText{this, "TimeText"};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
};

// The rewards for time spent online today. The time counts on each second, also while the window is closed; the
// server's notices and answers set it.
class EventTimeRewardUI : public Window<EventTimeRewardUI, UIType::FULL> {
 public:
  // Opens on that event's header and help.
  void Open(Checked<const TBL::FLM_Event::EventControl> event);
  void SetUserInfo(int32_t userConnectionTime, int32_t onlineRewardCurCount);
  // The event has closed; only the slots of that very event end.
  void EndEvent(uint32_t eventIndex);
  void OnClick_AllGetBtn();
  void ReqEventTimeRewardItemGet(int32_t order);
  // The slots as they stand, in the table's order.
  std::vector<Ref<EventTimeRewardSlot>> Slots() const;
  int32_t ConnectionTime() const { return _userConnectionTime; }
  bool IsAllReceiveMode() const { return _IsAllReceiveMode; }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override { _HelpObj->SetActive(false); }
  void UpdateTime();
  void MakeEventTimeRewardList();
  void CheckGetReward(int32_t userConnectionTime, int32_t onlineRewardCurCount);
  void AllGetReward();
  void EndAllReceive();
  void OnClick_HelpBtn();
  void OnClick_CloseHelpBtn() { _HelpObj->SetActive(false); }
  // The tip on top stays away once dismissed.
  void OnClick_CloseQuestRewardBtn() { _QuestRewardObj->SetActive(false); }
  // Back to the events window.
  void OnClick_BackBtn();

  Checked<const TBL::FLM_Event::EventControl> _SelectEventControlTable;
  bool _IsAllReceiveMode = false;
  int32_t _userConnectionTime = 0;
  int32_t _onlineRewardCurCount = 0;
  bool _isFirst = true;
  uint32_t _eventIndex = 0;  // whose slots are built

  Control<Image> _EventImg{this, "EventImg"};
  Control<Button> _BackBtn{this, "BackBtn", &EventTimeRewardUI::OnClick_BackBtn};
  Control<Button> _HelpBtn{this, "HelpBtn", &EventTimeRewardUI::OnClick_HelpBtn};
  Control<Text> _EventTitle{this, "EventTitle"};
  Control<Text> _EventTime{this, "EventTime"};
  BoundList<EventTimeRewardSlot> _EventTimeRewardSlotList{this, "TimeRewardListContent", "ui/events/time_reward_slot"};
  Control<Text> _ConnectionTimeText{this, "ConnectionTimeText"};
  Control<Button> _AllGetBtn{this, "AllGetBtn", &EventTimeRewardUI::OnClick_AllGetBtn};
  Control<SceneObject> _QuestRewardObj{this, "QuestRewardObj"};
  Control<Button> _CloseQuestRewardBtn{this, "CloseQuestRewardBtn", &EventTimeRewardUI::OnClick_CloseQuestRewardBtn};
  Control<SceneObject> _HelpObj{this, "HelpObj"};
  Control<Button> _CloseHelpBtn{this, "CloseHelpBtn", &EventTimeRewardUI::OnClick_CloseHelpBtn};
  Control<Text> _HelpDesc{this, "HelpDesc"};
  Control<Text> _HelpTitle{this, "HelpTitle"};
};

}  // namespace farland
