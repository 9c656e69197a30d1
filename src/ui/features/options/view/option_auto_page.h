#pragma once

#include "ui/features/options/view/option_page.h"

namespace farland {

// How automatic hunting picks its targets: the search range, sharing the target with the party, manner mode and the
// kinds of unit that come first.
class Option_AutoPage : public OptionPage {
 private:
  void ConfigureObservers() override;

  Control<Toggle> _AutoDistance20{this, "AutoDistance20"};
  Control<Toggle> _AutoDistance40{this, "AutoDistance40"};
  Control<Toggle> _AutoDistance60{this, "AutoDistance60"};
  Control<Toggle> _AutoDistance120{this, "AutoDistance120"};
  Control<Toggle> _ToggleShareOn{this, "ToggleShareOn"};
  Control<Toggle> _ToggleShareOff{this, "ToggleShareOff"};
  Control<Toggle> _ToggleMannerOn{this, "ToggleMannerOn"};
  Control<Toggle> _ToggleMannerOff{this, "ToggleMannerOff"};
  Control<Toggle> _ToggleAttackUnit{this, "ToggleAttackUnit"};
  Control<Toggle> _ToggleAttackNpc{this, "ToggleAttackNpc"};
  Control<Toggle> _ToggleAttackGuild{this, "ToggleAttackGuild"};
  Control<Toggle> _ToggleQuestNpc{this, "ToggleQuestNpc"};
  Control<Toggle> _ToggleFirstAttack{this, "ToggleFirstAttack"};
  Control<Toggle> _ToggleNear{this, "ToggleNear"};
};

}  // namespace farland
