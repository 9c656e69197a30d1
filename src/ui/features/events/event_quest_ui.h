#pragma once

#include <cstdint>
#include <vector>

#include "data/state/record_store.h"
#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/framework/window.h"

namespace farland {

class Button;
class Image;
class ProgressBar;
class ScrollView;
class Text;
class ViewItemSlot;
struct QuestInfo;

// One quest of an event: its progress, its rewards, and the claim of a finished one.
class EventQuestSlot : public Component {
 public:
  void SettingSlot(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info, uint32_t eventIndex);
  void UpdateSlot(Shared<QuestInfo> info, uint32_t eventIndex);
  Checked<const TBL::FLM_Quest::Quest> Quest() const { return _QuestTable; }
  const Shared<QuestInfo>& Info() const { return _QuestInfo; }
  bool IsClaimShown() const;

 private:
  void MakeRewardList(const TBL::FLM_Quest::Quest& quest);
  void SetState();
  void OnClick_BGBtn();

  Checked<const TBL::FLM_Quest::Quest> _QuestTable;
  Shared<QuestInfo> _QuestInfo;
  std::vector<Ref<ViewItemSlot>> rewardSlots;
  uint32_t _eventIndex = 0;
  Control<Button> _BGBtn{this, "BGBtn", &EventQuestSlot::OnClick_BGBtn};
  Control<ProgressBar> _ProgressBar{this, "ProgressBar"};
  Control<Text> _QuestTitle{this, "QuestTitle"};
  Control<Text> _QuestDetail{this, "QuestDetail"};
  Control<Text> _QuestCount{this, "QuestCount"};
  Control<SceneObject> _ContentReward{this, "ContentReward"};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
};

// The quests of one event of the event-quest kinds, as the event quest store registered it.
class EventNewQuestUI : public Window<EventNewQuestUI, UIType::FULL> {
 public:
  void Show(uint32_t eventIndex);
  // That event has ended: the window closes if it shows it.
  void EndEvent(uint32_t eventIndex);
  void MakeEventQuestList();
  void OnClick_RewardBtn();
  uint32_t EventIndex() const { return _eventIndex; }
  const std::vector<Ref<EventQuestSlot>>& Rows() const { return _EventQuestList; }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override { _HelpObj->SetActive(false); }
  void AddQuest(const Shared<QuestInfo>& info, bool makeRow);
  void DeleteQuest(const Shared<QuestInfo>& info);
  Ref<EventQuestSlot> RowOf(int32_t questIndex) const;
  void AddEventQuest(Checked<const TBL::FLM_Quest::Quest> quest, Shared<QuestInfo> info);
  void OnClick_HelpBtn();
  void OnClick_CloseHelpBtn() { _HelpObj->SetActive(false); }
  // Back to the events window.
  void OnClick_BackBtn();

  std::vector<Ref<EventQuestSlot>> _EventQuestList;
  uint32_t _eventIndex = 0;

  Control<Image> _EventImg{this, "EventImg"};
  Control<Button> _BackBtn{this, "BackBtn", &EventNewQuestUI::OnClick_BackBtn};
  Control<Button> _HelpBtn{this, "HelpBtn", &EventNewQuestUI::OnClick_HelpBtn};
  Control<Text> _EventTitle{this, "EventTitle"};
  Control<Text> _EventTime{this, "EventTime"};
  Control<ScrollView> _EventQuestListContent{this, "EventQuestListContent"};
  Control<SceneObject> _HelpObj{this, "HelpObj"};
  Control<Button> _CloseHelpBtn{this, "CloseHelpBtn", &EventNewQuestUI::OnClick_CloseHelpBtn};
  Control<Text> _HelpDesc{this, "HelpDesc"};
  Control<Text> _HelpTitle{this, "HelpTitle"};
};

}  // namespace farland
