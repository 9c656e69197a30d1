#include "ui/features/cash_shop/view/special_cash_shop_ceiling_select_view.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"

namespace farland {

FARLAND_COMPONENT(SpecialCashShopCeilingSelectView);

// The portrait is the polymorph's still face.
void SpecialCashShopCeilingSelectView::SettingView(Shared<PityChoice> choice) {
  _Choice = std::move(choice);
  const auto poly = _Choice->_polyTable;
  if (!_Choice->_rewardItemTable || !poly) return;
  _LoadingImg->SetActive(true);
  const auto ani = TableManager::GetResourceAni(poly->PolyUnitIndex, TBL::ItemType_None);
  _UnitName->SetText(Helpers::GetPolyName(poly));
  if (TableManager::GetUnitData(poly->PolyUnitIndex)) {
    VessaAddressableManager::SetImageSprite(_TypeIcon, "atlas_common", poly->ClassImgFile);
  }
  if (!ani) return _LoadingImg->SetActive(false);
  VessaAddressableManager::SetImageSprite(_PortraitViewObj, "atlas_poly", ani->UnitImageFile, false,
                                          [loading = Ref<SceneObject>(_LoadingImg)] {
                                            if (loading) loading->SetActive(false);
                                          });
}

void SpecialCashShopCeilingSelectView::ShowSelected(bool value) { _SelectImg->SetActive(value); }

void SpecialCashShopCeilingSelectView::OnClick_DetailBtn() {
  if (!_Choice || !_Choice->_polyTable) return;
  if (const auto window = SpecialCashShopUI::Instance()) {
    const std::string name = ToLocales(_Choice->_polyTable->UnitNameLocale);
    window->ShowInfoPopup(name, name);
  }
}

}  // namespace farland
