/*
 * Ties the pick-up controls to bytes of the shared item record and labels the weight choices from
 * the constants table, which must be loaded before this page is configured.
 */
#include "ui/features/options/view/option_item_page.h"

#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(Option_ItemPage);

void Option_ItemPage::ConfigureObservers() {
  const auto field = [](uint8_t ItemOption::*member) { return OptionByte(&OptionManager::itemOption, member); };
  // The pick-up stops at the weight penalties of the constants table, which the chips name.
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  _Weight49->SetText(ToLocales("Option_WeightAt", vars.DeBuff_Weight_Lv1_Per));
  _Weight79->SetText(ToLocales("Option_WeightAt", vars.DeBuff_Weight_Lv2_Per));
  // The byte holds 0, 1 or 2, not a percentage. If the table moves a penalty, the label follows
  // and saved choices keep their meaning; the 49 and 79 in the toggles' names set nothing.
  RadioGroup({_Weight49, _Weight79, _WeightNoLimit}, {0, 1, 2}, field(&ItemOption::weightLimit));
  RadioGroup({_Normal, _High, _Lair}, {0, 1, 2}, field(&ItemOption::itemGrade));
  // This grade has its own byte, so it can differ from the one above.
  RadioGroup({_ButtonNormal, _ButtonHigh, _ButtonLair}, {0, 1, 2}, field(&ItemOption::buttonGrade));
  RadioPair(_PotionItemGetOn, _PotionItemGetOff, field(&ItemOption::potionItem));
  Check(_ScrollItemToggle, field(&ItemOption::scrollItem));
  Check(_BufflItemToggle, field(&ItemOption::buffItem));
  Check(_MakeItemToggle, field(&ItemOption::makeItem));
  Check(_PolyItemToggle, field(&ItemOption::polyItem));
  RadioPair(_ItemOrderOn, _ItemOrderOff, field(&ItemOption::itemOrder));
}

}  // namespace farland
