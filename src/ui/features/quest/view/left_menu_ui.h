#pragma once

#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class MenuOpenCloseManager;

// The left edge of the field: tabs between the trackers (quests, missions, the party), a fold button that slides them
// away, and the way out of a dungeon. One tab is on at a time, in its own look; tapping it again hides its tracker.
class LeftMenuUI : public SingletonClassWithoutDontDestroy<LeftMenuUI> {
 public:
  // On shows the quest tracker, off hides it.
  void OnValueChanged_QuestToggle(bool on);
  // On shows the party list where the map allows parties; elsewhere the player is told so, and the last of the quest
  // and mission tabs comes back.
  void OnValueChanged_PartyToggle(bool on);
  // The party's new mark, shown while the party list is closed.
  void OnPartyNew(bool value);
  // A member came or went.
  void CheckPartyState(const std::string& memberName) { OnPartyNew(!memberName.empty()); }
  void OnClick_FoldBtn();
  void HideMenu(bool value);
  bool IsHideMenu() const { return _IsHideMenu; }
  void SelectQuestTapForce();
  void SetActive(bool value);
  bool IsMainQuestTap() const;
  void OnClick_Exit();
  // The exit follows the map's stage row.
  void CheckUIEanble();
  // On a map that allows no party, the party list gives way to the quest tracker.
  void CheckPartyEanble();

 private:
  enum class Tracker { Quest, Mission, Party };

  void OnStart() override;
  void OnValueChanged_MissionToggle(bool on);
  void ShowOnly(Tracker tracker);
  void OnFrame() override;
  void ShowExit();

  bool _IsHideMenu = false;
  bool _IsQuestMenu = true;  // The last of the quest and mission tabs chosen was the quest tab.
  bool _DungeonPanelShown = false;
  bool _PartyShown = false;
  bool _ExitAllowed = false;  // The map's stage row offers the way out.

  Control<SceneObject> _Base{this, "LeftBase"};
  Control<SceneObject> _Trackers{this, "Trackers"};
  Control<MenuOpenCloseManager> _openCloseManager{this, "LeftBase"};
  Control<Toggle> _QuestToggle{this, "QuestToggle", &LeftMenuUI::OnValueChanged_QuestToggle};
  Control<SceneObject> _Quest_New{this, "Quest_New"};
  Control<Toggle> _MissionToggle{this, "MissionToggle", &LeftMenuUI::OnValueChanged_MissionToggle};
  Control<SceneObject> _Mission_New{this, "Mission_New"};
  Control<Toggle> _PartyToggle{this, "PartyToggle", &LeftMenuUI::OnValueChanged_PartyToggle};
  Control<SceneObject> _Party_New{this, "Party_New"};
  Control<Button> _FoldBtn{this, "FoldBtn", &LeftMenuUI::OnClick_FoldBtn};
  Control<Button> _Exit{this, "Exit", &LeftMenuUI::OnClick_Exit};
};

}  // namespace farland
