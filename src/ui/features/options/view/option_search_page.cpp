/*
 * Binds the target search toggles to bytes of the search record and saves that record after each
 * write. Writes are not held back until `_Init` here, so a change reported while the stored values
 * are being shown is written and saved too.
 */
#include "ui/features/options/view/option_search_page.h"

#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(Option_SearchPage);

void Option_SearchPage::ConfigureObservers() {
  const auto field = [](uint8_t SearchOption::*member) { return OptionByte(&OptionManager::searchOption, member); };
  // By distance for any value but 0.
  RadioPair(_ToggleDistanceSearch, _ToggleOrderSearch, field(&SearchOption::searchType));
  Check(_ToggleAttackPlayer, field(&SearchOption::attackPlayer));
  Check(_ToggleEnemyGuild, field(&SearchOption::enemyGuildPlayer));
  Check(_ToggleAllyGuild, field(&SearchOption::allyGuildPlayer));
  Check(_ToggleAlertPlayer, field(&SearchOption::alertPlayer));
  Check(_TogglePlayer, field(&SearchOption::player));
  Check(_ToggeBossNpc, field(&SearchOption::boosNpc));
  Check(_ToggleSpecialNpc, field(&SearchOption::specialNpc));
  Check(_ToggeAttackNpc, field(&SearchOption::attackNpc));
  Check(_ToggeFirstAttackNpc, field(&SearchOption::firstAttackNpc));
  Check(_ToggleQuestlNpc, field(&SearchOption::questNpc));
  Check(_ToggleNormalNpc, field(&SearchOption::normalNpc));
}

// Runs from OptionPage::Write once the byte is in the record, so the save takes the new value.
void Option_SearchPage::AfterWrite() {
  if (OptionManager::InstanceExists()) OptionManager::Instance()->SaveSearchOption();
}

}  // namespace farland
