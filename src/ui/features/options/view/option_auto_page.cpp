/*
 * Ties the page's toggles to single bytes of the shared auto-hunt record, so that each control
 * shows and changes one setting.
 */
#include "ui/features/options/view/option_auto_page.h"

#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(Option_AutoPage);

void Option_AutoPage::ConfigureObservers() {
  const auto field = [](uint8_t AutoOption::*member) { return OptionByte(&OptionManager::autoOption, member); };
  // The byte holds the choice's position, not the distance: the toggle named 60 stores 2.
  // Reordering the toggles without their numbers would change what saved records mean.
  RadioGroup({_AutoDistance20, _AutoDistance40, _AutoDistance60, _AutoDistance120}, {0, 1, 2, 3},
             field(&AutoOption::autoDistance));
  RadioPair(_ToggleShareOn, _ToggleShareOff, field(&AutoOption::partyTargetShare));
  RadioPair(_ToggleMannerOn, _ToggleMannerOff, field(&AutoOption::mannderMode));
  Check(_ToggleAttackUnit, field(&AutoOption::attackPlayer));
  Check(_ToggleAttackNpc, field(&AutoOption::attackNpc));
  Check(_ToggleAttackGuild, field(&AutoOption::enemyGuildPlayer));
  Check(_ToggleFirstAttack, field(&AutoOption::firstAttackNpc));
  Check(_ToggleQuestNpc, field(&AutoOption::questNpc));
  Check(_ToggleNear, field(&AutoOption::nearNpc));
}

}  // namespace farland
