#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/shared_record.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

struct QuestInfo;

// One tracked mission: its name, what is left to do, and a glow once its reward waits. Tapping it claims the reward
// of a finished mission, or opens the repeat tab for a repeat one; the move button travels toward a running mission.
class MissionHelperItemSlot : public Component {
 public:
  void SettingView(Shared<QuestInfo> info);
  const Shared<QuestInfo>& Record() const { return _QuestInfo; }

 private:
  void OnClick_BtnDetail();
  void OnClick_MoveBtn();
  void MoveTeleport();
  void OnEnable() override { _effect_quest_done.Clear(); }

  Control<Button> _BtnDetail{this, "BtnDetail", &MissionHelperItemSlot::OnClick_BtnDetail};
  Control<Button> _MoveBtn{this, "MoveBtn", &MissionHelperItemSlot::OnClick_MoveBtn};
  Control<Text> _Title{this, "Title"};
  Control<Text> _Desc{this, "Desc"};
  Control<Text> _CountText{this, "CountText"};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
  Control<SceneObject> _effect_ui_quest_done{this, "effect_ui_quest_done"};

  Shared<QuestInfo> _QuestInfo;
  SlotEffect _effect_quest_done;
  int32_t _LastState = -1;
};

// The missions that the player runs, on the left of the screen: finished ones first, then by quest index. It follows
// the quest store, so a mission taken, finished, claimed or given up anywhere shows here at once.
class MissionHelperUI : public SingletonClassWithoutDontDestroy<MissionHelperUI> {
 public:
  void OnUI(bool value);
  void Refresh();

 private:
  void OnCreate() override;
  void Sort();
  void OnClick_OpenMissions();

  BoundList<MissionHelperItemSlot> _Content{this, "MissionHelperList", "ui/mission/tracker_row"};
  Control<SceneObject> _Base{this, "Base"};
  Control<Button> _OpenMissions{this, "OpenMissions", &MissionHelperUI::OnClick_OpenMissions};
};

}  // namespace farland
