#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

// The missions alone, opened from the tracker's heading: the same four tabs as the quest window's, with a mark on
// each tab while a reward waits in it and another while a mission is on offer.
class MissionUI : public Window<MissionUI, UIType::FULL> {
 public:
  void MoveShortcut(TBL::QuestType questType);
  void CheckContentOpenMission();
  void UpdateMarks();

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void ShowTab(SceneObject& shown);
  void OnClick_BtnMoveQuest();
  // A change of the quest store marks the tabs again: at once, or at the end of its burst.
  void MarkAgain();

  bool _MarksDue = false;
  Control<Toggle> _Toggle_Period{this, "Toggle_Period"};
  Control<Toggle> _Toggle_Guild{this, "Toggle_Guild"};
  Control<Toggle> _Toggle_Repeat{this, "Toggle_Repeat"};
  Control<Toggle> _Toggle_Fixed{this, "Toggle_Fixed"};
  Control<SceneObject> _PeriodTab{this, "PeriodTab"};
  Control<SceneObject> _GuildTab{this, "GuildTab"};
  Control<SceneObject> _RepeatTab{this, "RepeatTab"};
  Control<SceneObject> _FixedTab{this, "FixedTab"};
  Control<SceneObject> _PeriodObj{this, "PeriodObj"};
  Control<SceneObject> _GuildObj{this, "GuildObj"};
  Control<SceneObject> _RepeatObj{this, "RepeatObj"};
  Control<SceneObject> _FixedObj{this, "FixedObj"};
  Control<SceneObject> _PeriodNewImage{this, "PeriodNewImage"};
  Control<SceneObject> _GuildNewImage{this, "GuildNewImage"};
  Control<SceneObject> _RepeatNewImage{this, "RepeatNewImage"};
  Control<SceneObject> _FixedNewImage{this, "FixedNewImage"};
  Control<SceneObject> _PeriodNoticeImage{this, "PeriodNoticeImage"};
  Control<SceneObject> _GuildNoticeImage{this, "GuildNoticeImage"};
  Control<SceneObject> _RepeatNoticeImage{this, "RepeatNoticeImage"};
  Control<Button> _BtnMoveQuest{this, "BtnMoveQuest", &MissionUI::OnClick_BtnMoveQuest};
};

}  // namespace farland
