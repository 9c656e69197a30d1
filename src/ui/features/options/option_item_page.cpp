/*
 * Ties the toggles of the item options page to single bytes of the option manager's itemOption, so
 * the page keeps no copy of the settings itself.
 */
#include "ui/features/options/option_item_page.h"

#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(Option_ItemPage);

void Option_ItemPage::ConfigureObservers() {
  const auto field = [](uint8_t ItemOption::*member) { return OptionByte(&OptionManager::itemOption, member); };
  // Toggles and values pair up by position: _Weight79 stands for 1 in weightLimit. Reordering one
  // list without the other changes what a stored byte selects.
  RadioGroup({_Weight49, _Weight79, _WeightNoLimit}, {0, 1, 2}, field(&ItemOption::weightLimit));
  RadioGroup({_Normal, _High, _Lair}, {0, 1, 2}, field(&ItemOption::itemGrade));
  RadioGroup({_ButtonNormal, _ButtonHigh, _ButtonLair}, {0, 1, 2}, field(&ItemOption::buttonGrade));
  RadioPair(_PotionItemGetOn, _PotionItemGetOff, field(&ItemOption::potionItem));
  Check(_ScrollItemToggle, field(&ItemOption::scrollItem));
  Check(_BufflItemToggle, field(&ItemOption::buffItem));
  Check(_MakeItemToggle, field(&ItemOption::makeItem));
  Check(_PolyItemToggle, field(&ItemOption::polyItem));
  RadioPair(_ItemOrderOn, _ItemOrderOff, field(&ItemOption::itemOrder));
}

}  // namespace farland
