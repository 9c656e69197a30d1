/*
 * Fills two small parts of the creation panel: a weapon's icon and name, both from one key, and a
 * class toggle's visibility from the unit table.
 */
#include "startup/character/creation_views.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(WeaponIconView);
FARLAND_COMPONENT(NewCharToggleView);

void WeaponIconView::SettingView(const std::string& weaponStr) {
  // An empty key leaves the icon and name unchanged.
  if (weaponStr.empty()) return;
  VessaAddressableManager::SetImageSprite(_WeaponIcon, "atlas_login", "common_icon_" + weaponStr);
  _WeaponName->SetKey(weaponStr);
}

void NewCharToggleView::Configure(LayoutReader& reader) { _UnitIndex = reader.Require<int>("unit"); }

void NewCharToggleView::Refresh() {
  // True shows the toggle; without a row it stays as it is.
  if (const auto row = TableManager::GetUnitCreate(_UnitIndex)) SetActive(row->IsImgDisable);
}

}  // namespace farland
