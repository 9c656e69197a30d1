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
#include "ui/framework/portrait_custom_data.h"

namespace farland {

FARLAND_COMPONENT(SpecialCashShopCeilingSelectView);

namespace {

// A full portrait is drawn for a 600 by 560 frame: on a card it is a third of that, and it moves with its own size.
constexpr float kPortraitScale = 0.3f;
constexpr float kPortraitStep = 35;

}  // namespace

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
  _portraitKey = ani ? ani->PortraitImageFileFull : "";
  if (_started) LoadPortrait();
}

void SpecialCashShopCeilingSelectView::OnStart() {
  _started = true;
  LoadPortrait();
}

void SpecialCashShopCeilingSelectView::LoadPortrait() {
  if (!_portraitKey.empty() && _portraitKey != _loadingKey) StartRoutine(MakeClassLiveImg(_portraitKey));
}

// The loading mark goes when the load is over, whether or not a portrait came. A load runs to its end, since the
// loader places what it loads: one that lands after the card was given another form is let go again.
Routine SpecialCashShopCeilingSelectView::MakeClassLiveImg(std::string npcName) {
  _loadingKey = npcName;
  const Ref<SceneObject> loaded =
      co_await VessaAddressableManager::InstantiateAsset(npcName, _PortraitViewObj.Get(), false, Vec3(0));
  if (_loadingKey == npcName) _loadingKey.clear();
  if (npcName != _portraitKey) {
    VessaAddressableManager::ReleaseInstance(loaded, true);
    co_return;
  }
  VessaAddressableManager::ReleaseInstance(std::exchange(_LiveImgInst, loaded), true);
  if (_LiveImgInst) PlacePortrait(*_LiveImgInst, kPortraitScale, kPortraitStep);
  _LoadingImg->SetActive(false);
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
