#pragma once

#include "ui/features/options/view/option_page.h"

namespace farland {

// How the search button orders its candidates and which kinds of unit it favours. It saves at every change, since the
// right-hand menu opens it straight from the field.
class Option_SearchPage : public OptionPage {
 private:
  void ConfigureObservers() override;
  void AfterWrite() override;
  bool GuardsWrites() const override { return false; }

  Control<Toggle> _ToggleOrderSearch{this, "ToggleOrderSearch"};
  Control<Toggle> _ToggleDistanceSearch{this, "ToggleDistanceSearch"};
  Control<Toggle> _ToggleAttackPlayer{this, "ToggleAttackPlayer"};
  Control<Toggle> _ToggleEnemyGuild{this, "ToggleEnemyGuild"};
  Control<Toggle> _ToggleAllyGuild{this, "ToggleAllyGuild"};
  Control<Toggle> _ToggleAlertPlayer{this, "ToggleAlertPlayer"};
  Control<Toggle> _TogglePlayer{this, "TogglePlayer"};
  Control<Toggle> _ToggeBossNpc{this, "ToggeBossNpc"};
  Control<Toggle> _ToggleSpecialNpc{this, "ToggleSpecialNpc"};
  Control<Toggle> _ToggeAttackNpc{this, "ToggeAttackNpc"};
  Control<Toggle> _ToggeFirstAttackNpc{this, "ToggeFirstAttackNpc"};
  Control<Toggle> _ToggleQuestlNpc{this, "ToggleQuestlNpc"};
  Control<Toggle> _ToggleNormalNpc{this, "ToggleNormalNpc"};
};

}  // namespace farland
