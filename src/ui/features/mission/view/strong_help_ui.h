#pragma once

#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// One tip of the list: its icon and name, lit while chosen.
class StrongHelpView : public Component {
 public:
  void SettingView(const TBL::FLM_System::DeathPopupTip* table);
  void ShowSelected(bool value);

 private:
  Control<Image> _Icon{this, "Icon"};
  Control<Text> _TapName{this, "TapName"};
  Control<SceneObject> _SelectObj{this, "SelectObj"};
};

// Tips on getting stronger: a tab for each, with a picture, what to do, and a button to the screen where it is done.
class StrongHelpUI : public Window<StrongHelpUI, UIType::FULL> {
 public:
  void SelectStrongHelpTap(const TBL::FLM_System::DeathPopupTip& tip);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void MakeStrongHelpList();
  void OnClick_StrongHelpLinkBtn();
  // Opens the page that a tip names, after this window closes; false for a page that is not known.
  static bool OpenLinkPage(const std::string& page);

  BoundList<StrongHelpView> _StrongHelpContent{this, "StrongHelpContent", "ui/mission/strong_help_row"};
  Control<Image> _StrongHelpImg{this, "StrongHelpImg"};
  Control<Text> _StrongHelpDesc{this, "StrongHelpDesc"};
  Control<Button> _StrongHelpLinkBtn{this, "StrongHelpLinkBtn", &StrongHelpUI::OnClick_StrongHelpLinkBtn};
  const TBL::FLM_System::DeathPopupTip* _SelectStrongHelpView = nullptr;
};

}  // namespace farland
