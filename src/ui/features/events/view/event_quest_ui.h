#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/state/record_store.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/features/events/state/event_quest_board.h"
#include "ui/features/quest/view/quest_reward_cell.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class ViewItemSlot;
struct QuestInfo;

// One quest of an event (ui/events/event_quest_row): its progress as the quest store holds it, its rewards, and the
// claim of a finished one.
class EventQuestSlot : public Component {
 public:
  // A new quest fills the whole row; the same quest only shows its record again.
  void SettingView(const EventQuestEntry& entry);
  void SettingSlot(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info, uint32_t eventIndex);
  void UpdateSlot(Shared<QuestInfo> info, uint32_t eventIndex);
  Checked<const TBL::FLM_Quest::Quest> Quest() const { return _QuestTable; }
  const Shared<QuestInfo>& Info() const { return _QuestInfo; }
  bool IsClaimShown() const;

 private:
  void MakeRewardList(const TBL::FLM_Quest::Quest& quest);
  // The slots of the items among the rewards: experience shows the same whatever the quest's state.
  std::vector<Ref<ViewItemSlot>> rewardSlots() const;
  void SetState();
  void OnClick_BGBtn();

  Checked<const TBL::FLM_Quest::Quest> _QuestTable;
  Shared<QuestInfo> _QuestInfo;
  uint32_t _eventIndex = 0;
  Control<Button> _BGBtn{this, "BGBtn", &EventQuestSlot::OnClick_BGBtn};
  Control<ProgressBar> _ProgressBar{this, "ProgressBar"};
  Control<Text> _QuestTitle{this, "QuestTitle"};
  Control<Text> _QuestDetail{this, "QuestDetail"};
  Control<Text> _QuestCount{this, "QuestCount"};
  BoundList<QuestRewardCell> _Rewards{this, "ContentReward", "ui/events/quest_reward"};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
};

// What the event quest windows share: the header of the selected event, one row for each quest of the window's event
// kept in step with the quest store, the help and the tip panels.
template <class T>
class EventQuestBoard : public Window<T, UIType::FULL> {
 public:
  using EventRow = Checked<const TBL::FLM_Event::EventControl>;
  // Opens with that event's header and help.
  void Open(EventRow event) {
    _SelectEventControlTable = event;
    WindowBase::Open();
  }
  void MakeEventQuestList();
  const BoundList<EventQuestSlot>& Rows() const { return _EventQuestList; }

 protected:
  // The event the window shows; none gives no rows.
  virtual Checked<const TBL::FLM_Event::EventControl> BoardEvent() const = 0;
  // The event that the rows claim for; 0 lets a row claim for the first event of its quest's kind.
  virtual uint32_t RowEventIndex() const { return 0; }
  // Whether this opening fills the header.
  virtual bool TakeHeader() { return true; }
  // Whether the rows stand in ascending quest order rather than in the order they were made.
  virtual bool InQuestOrder() const { return false; }
  // After each build.
  virtual void AfterListBuilt() {}

  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void ClearRows() { _Entries.Clear(); }

 private:
  EventRow _SelectEventControlTable;
  EventQuestBoardEntries _Entries;
  BoundList<EventQuestSlot> _EventQuestList{this, "EventQuestListContent", "ui/events/event_quest_row"};
  void OnClick_HelpBtn();
  void OnClick_CloseHelpBtn() { _HelpObj->SetActive(false); }
  void OnClick_CloseQuestRewardBtn() { _QuestRewardObj->SetActive(false); }
  // Back to the events window.
  void OnClick_BackBtn();

  Control<Image> _EventImg{this, "EventImg"};
  Control<Button> _BackBtn{this, "BackBtn", &EventQuestBoard::OnClick_BackBtn};
  Control<Button> _HelpBtn{this, "HelpBtn", &EventQuestBoard::OnClick_HelpBtn};
  Control<Text> _EventTitle{this, "EventTitle"};
  Control<Text> _EventTime{this, "EventTime"};
  Control<SceneObject> _QuestRewardObj{this, "QuestRewardObj"};
  Control<Button> _CloseQuestRewardBtn{this, "CloseQuestRewardBtn", &EventQuestBoard::OnClick_CloseQuestRewardBtn};
  Control<SceneObject> _HelpObj{this, "HelpObj"};
  Control<Button> _CloseHelpBtn{this, "CloseHelpBtn", &EventQuestBoard::OnClick_CloseHelpBtn};
  Control<Text> _HelpDesc{this, "HelpDesc"};
  Control<Text> _HelpTitle{this, "HelpTitle"};
};

// The quests of one event of the event-quest kinds, as the event quest store registered it. Its rows are made afresh
// at each Show.
class EventNewQuestUI : public EventQuestBoard<EventNewQuestUI> {
 public:
  void Show(EventRow event);
  // That event has ended: the window closes if it shows it.
  void EndEvent(uint32_t eventIndex);
  void OnClick_RewardBtn();
  uint32_t EventIndex() const { return _eventIndex; }

 private:
  Checked<const TBL::FLM_Event::EventControl> BoardEvent() const override;
  uint32_t RowEventIndex() const override { return _eventIndex; }

  uint32_t _eventIndex = 0;
};

// A window fixed to the first event row of one kind, whether the event quest store registered it or not. Its header
// is filled at the first opening after an end of the event.
template <class T, TBL::EventSubType kKind>
class FixedEventQuestBoard : public EventQuestBoard<T> {
 public:
  void EndEvent() {
    this->Close();
    _isFirst = true;
  }

 protected:
  Checked<const TBL::FLM_Event::EventControl> BoardEvent() const override;
  bool TakeHeader() override { return std::exchange(_isFirst, false); }

 private:
  bool _isFirst = true;
};

// The quests of the first event of the event-quest kind.
class EventQuestUI : public FixedEventQuestBoard<EventQuestUI, TBL::EventSubType_EventQuest> {};

// The quests of the first event of the snake tower's kind, in quest order, with a way to the tower once its level
// is reached.
class EventSnakeTowerQuestUI : public FixedEventQuestBoard<EventSnakeTowerQuestUI, TBL::EventSubType_EventQuest_2> {
 private:
  bool InQuestOrder() const override { return true; }
  void AfterListBuilt() override;
  void OnClick_GotoSnakeTowerBtn();
  void OnClick_CloseGotoSnakeTowerBtn();

  uint32_t _openLevel = 0;
  Control<Button> _GotoSnakeTowerBtn{this, "GotoSnakeTowerBtn", &EventSnakeTowerQuestUI::OnClick_GotoSnakeTowerBtn};
  Control<Button> _CloseGotoSnakeTowerBtn{this, "CloseGotoSnakeTowerBtn",
                                          &EventSnakeTowerQuestUI::OnClick_CloseGotoSnakeTowerBtn};
};

}  // namespace farland
