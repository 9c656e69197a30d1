/*
 * Fills the card of a reward by going from the item to its polymorph and on to the picture of that
 * polymorph's unit. Taps are handed to the open summon shop window, which is told of the choice or
 * shows the details. SettingView comes first, since the detail button does nothing without a
 * polymorph.
 */
#include "ui/features/cash_shop/special_cash_shop_ceiling_select_view.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "ui/features/cash_shop/special_cash_shop_ui.h"

namespace farland {

FARLAND_COMPONENT(SpecialCashShopCeilingSelectView);

// The portrait is the polymorph's still face.
void SpecialCashShopCeilingSelectView::SettingView(uint32_t rewardIndex) {
  _rewardItemTable = TableManager::GetItem(rewardIndex);
  // Each lookup needs the row found by the one before, so a miss ends the filling here and the
  // texts and pictures stay as they were.
  if (!_rewardItemTable) return;
  _polyTable = TableManager::GetPoly(_rewardItemTable->PolyIndex);
  if (!_polyTable) return;
  // The loading picture stays up until the portrait's callback hides it, or is hidden at once
  // below when there is no picture row.
  _LoadingImg->SetActive(true);
  _tableAni = TableManager::GetResourceAni(_polyTable->PolyUnitIndex, TBL::ItemType_None);
  _UnitName->SetText(Helpers::GetPolyName(_polyTable));
  if (TableManager::GetUnitData(_polyTable->PolyUnitIndex)) {
    VessaAddressableManager::SetImageSprite(_TypeIcon, "atlas_common", _polyTable->ClassImgFile);
  }
  if (!_tableAni) return _LoadingImg->SetActive(false);
  // The callback holds a reference to the loading picture instead of the card, and tests it,
  // because the card may be gone when the portrait arrives.
  VessaAddressableManager::SetImageSprite(_PortraitViewObj, "atlas_poly", _tableAni->UnitImageFile, false,
                                          [loading = Ref<SceneObject>(_LoadingImg)] {
                                            if (loading) loading->SetActive(false);
                                          });
}

void SpecialCashShopCeilingSelectView::OnSelectView(bool value) { _SelectImg->SetActive(value); }

void SpecialCashShopCeilingSelectView::OnClick_BgSelectBtn() {
  // The card does not mark itself; its mark changes through OnSelectView.
  if (const auto window = SpecialCashShopUI::Instance()) window->SelectCeilingSelectView(*this);
}

void SpecialCashShopCeilingSelectView::OnClick_DetailBtn() {
  if (!_polyTable) return;
  if (const auto window = SpecialCashShopUI::Instance()) {
    window->ShowInfoPopup(ToLocales(_polyTable->UnitNameLocale), ToLocales(_polyTable->UnitNameLocale));
  }
}

}  // namespace farland
