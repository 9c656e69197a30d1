// The focus display of the summon shop: the polymorphs that the pity reward offers, one at a time.

#include "assets/vessa_addressable_manager.h"
#include "data/state/ability_data.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "rules/item_texts.h"
#include "support/enum_names.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"

namespace farland {

void SpecialCashShopUI::LoadFocusUnit() {
  _focusUnitList.clear();
  for (const PityChoice& choice : CashShopManager::PolyPityChoices()) {
    // Choices without a polymorph row are left out, so the arrows can only land on entries that
    // have a name and a portrait index to look up.
    if (choice._polyTable) _focusUnitList.push_back(choice._polyTable);
  }
  ShowShopKeeper();
}

// The shop-keeper stands in the portrait until an arrow shows a polymorph: no polymorph is named, and the help has
// none to describe.
void SpecialCashShopUI::ShowShopKeeper() {
  // OnClick_FocusUnitHelpBtn tests this pointer, so clearing it keeps the help from describing a
  // polymorph that is no longer named.
  _selectPolyTable = nullptr;
  _FocusUnitName->SetKey("SummonShop_FocusKeeper");
  _FocusUnitType->SetKey("SummonShop_FocusArrows");
  _FocusUnitTypeIcon->SetActive(false);
  _FocusUnitHelpBtn->SetInteractable(false);
}

// The name and kind of a focused polymorph.
void SpecialCashShopUI::ShowFocusName(const TBL::FLM_Poly::Poly& poly) {
  _FocusUnitName->SetText(Helpers::GetPolyName(&poly));
  _FocusUnitTypeIcon->SetActive(true);
  _FocusUnitHelpBtn->SetInteractable(true);
  VessaAddressableManager::SetImageSprite(_FocusUnitTypeIcon, "atlas_common", poly.ClassImgFile);
  if (const auto unit = TableManager::GetUnitData(poly.PolyUnitIndex)) {
    // An attack range of 1 or less takes PolyUi_006, and 2 or more takes PolyUi_007.
    _FocusUnitType->SetText(ToLocales(unit->AtkRange > 1 ? "PolyUi_007" : "PolyUi_006"));
  }
}

// The arrows go round the list.
void SpecialCashShopUI::StepFocus(int32_t step) {
  // An empty list has to stop here, since the remainder below would divide by zero.
  if (_focusUnitList.empty()) return;
  const auto count = static_cast<int32_t>(_focusUnitList.size());
  // The count is added first because a remainder in C++ keeps the sign of its left side. With 5
  // entries, left from 0 gives (0 + 5 - 1) % 5 = 4, and right from 4 gives 10 % 5 = 0.
  _nowFocusUnitNumber = (_nowFocusUnitNumber + count + step) % count;
  SettingFocusUnitData(_focusUnitList[static_cast<size_t>(_nowFocusUnitNumber)]);
}

void SpecialCashShopUI::SettingFocusUnitData(Checked<const TBL::FLM_Poly::Poly> poly) {
  // The selection is stored before the null test, so passing null clears what the help button
  // describes but leaves the labels and portrait alone.
  _selectPolyTable = poly;
  if (!poly) return;
  if (const auto ani = TableManager::GetResourceAni(poly->PolyUnitIndex, TBL::ItemType_None)) {
    // The portrait only starts loading here, so the name below changes at once and the picture
    // follows. A form without a resource row still gets its name.
    ShowPortrait(ani->PortraitImageFileFull, false);
  }
  ShowFocusName(*poly);
}

void SpecialCashShopUI::OnClick_FocusUnitHelpBtn() {
  if (_selectPolyTable) ShowInfoPopup(ToLocales(_selectPolyTable->UnitNameLocale), MakePolyStatStr(*_selectPolyTable));
}

std::string SpecialCashShopUI::MakePolyStatStr(const TBL::FLM_Poly::Poly& poly) {
  std::string text = "■ " + ToLocales("SummonShop_FormAbilities") + " \n\n";
  // A local ability set is filled from the polymorph's ability index alone, so the text lists what
  // the form gives and not the player's totals.
  AblilityData ability;
  ability.Init();
  ability.SetDataFromApplyAbility(poly.ApplyAbilityIndex);
  for (int k = 0; k < AblilityData::kTypeCount; ++k) {
    const auto type = static_cast<TBL::AbilityType>(k);
    const int32_t value = ability.Get(type);
    // Only positive values whose type is marked for tooltips get a line: a type at 0 is skipped,
    // as is one at 12 that the table does not show.
    if (value <= 0 || !TableManager::GetSystemItemToolTipView(type)) continue;
    text += " ※ " + ToLocales(EnumName(type)) + "  " + std::to_string(value) + "\n";
  }
  return text + "\n\n" + "■ " + ToLocales("SummonShop_SeasonBuff") + "\n\n" + "???";
}

}  // namespace farland
