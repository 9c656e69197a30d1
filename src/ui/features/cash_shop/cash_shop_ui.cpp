/*
 * Runs the product side of the cash shop window. Opening builds the product list for the cash shop
 * type and then turns on the package tab, whose change handler narrows the list to that tab; the
 * other tabs filter the same list instead of building a new one. While the list is made, its rows
 * also pass through PlaceBest, which copies the shop store's best products into the two featured
 * slots. The last methods find a product among the shown slots and scroll to it.
 */
#include "ui/features/cash_shop/cash_shop_ui.h"

#include <algorithm>
#include <utility>

#include "data/state/item_manager.h"
#include "data/tables/groups/shop_table.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/features/cash_shop/cash_product_slot.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/cash_shop/shop_info_popup.h"
#include "ui/features/cash_shop/special_cash_shop_ui.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/framework/bind.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {

FARLAND_COMPONENT(CashShopUI);

void CashShopUI::OpenCashShop() {
  if (const auto window = Instance(); window && !window->Opened()) window->Open();
}

void CashShopUI::ConfigureExtraObservers() {
  _Products.FollowShopStore({BestProduct01.Get(), BestProduct02.Get()});
  for (CashShopSlot* best : {BestProduct01.Get(), BestProduct02.Get()}) _Products.PassTaps(*best);
  // Each of these tabs shows its products when it turns on.
  const std::pair<const Control<Toggle>*, TBL::TabType> tabs[] = {
      {&_PakageToggle, TBL::TabType_CashPackage},  {&_DayToggle, TBL::TabType_Day},
      {&_MileageToggle, TBL::TabType_CashMileage}, {&_GachaToggle, TBL::TabType_CashGacha},
      {&_UpgradeToggle, TBL::TabType_CashUpgarde}, {&_TimeToggle, TBL::TabType_CashTime},
      {&_EquipToggle, TBL::TabType_CashEquip}};
  // A change to off is ignored, so moving from one tab to another filters by the new tab whichever
  // of the two toggles reports first.
  for (const auto& [toggle, tab] : tabs) {
    (*toggle)->Changed.Subscribe(this, [this, tab](bool on) {
      if (on) _Products.FilterTab(tab);
    });
  }
  Bind(this, _MyMileageText, ItemManager::Instance()->Mileage(),
       [](int64_t value) { return Helpers::DrawNumber(value); });
  // The window opens before the tab is chosen, because OnOpened turns the package tab on and would
  // override an earlier choice.
  TopMenuController::OfferShopLink(this, [this] {
    OpenCashShop();
    SelectUpgradeToggle();
  });
  const CashShopManager& cash = *CashShopManager::Instance();
  Bind(this, _NewMail, cash.StorageNew());
  cash.StorePurchaseClosed.Subscribe(this, [this] { ShowBuyPopup(false); });
  _StorageRows.Listed().Changed().Subscribe(this, [this](int rows) { _EmptyText->SetActive(rows == 0); });
}

void CashShopUI::OnOpened() {
  _Effect_BG_Inst.Show(*_BgEffectParent);
  _StorageObj->SetActive(false);
  _ProductObj->SetActive(true);
  ShowBuyPopup(false);
  _ShopInfoPopup->SetActive(false);
  MakeItemList(TBL::ShopType_Cash);
  // A toggle that is already on has no change to report, so the fresh list is filtered directly;
  // otherwise turning it on runs the handler subscribed in ConfigureExtraObservers.
  if (_PakageToggle->IsOn()) {
    _Products.FilterTab(TBL::TabType_CashPackage);
  } else {
    _PakageToggle->SetOn(true);
  }
  CashShopManager& cash = *CashShopManager::Instance();
  cash.CheckCountStorage();
  cash.CheckConsumeItems();
}

void CashShopUI::OnClosed() {
  _Effect_BG_Inst.Release();
  ShowBuyPopup(false);
}

void CashShopUI::OnClick_SummonShop() {
  Close();
  SpecialCashShopUI::OpenSpecialCashShop();
}

void CashShopUI::OpenOnGoods() {
  if (const auto window = Instance()) {
    OpenCashShop();
    window->SelectGoodsToggle();
  }
}

void CashShopUI::SelectUpgradeToggle() {
  if (!_UpgradeToggle->IsOn()) _UpgradeToggle->SetOn(true);
}

void CashShopUI::SelectGoodsToggle() {
  _GoodsToggle->SetOn(true);
  // Called directly for the case where the toggle was on already and SetOn changes nothing.
  OnValueChanged_GoodsToggle(true);
}

void CashShopUI::MakeItemList(TBL::ShopType shopType) {
  _Products.Make([shopType](const auto& row) { return row.ShopType == shopType && !row.IsHide; },
                 [this](CashProductList::Row row) { PlaceBest(row); });
  _Products.View().ScrollToStart();
}

// Refills the featured slots from the products already listed, without making the list again;
// slots that hold no product are passed over.
void CashShopUI::MakeBestItem() {
  for (const auto& slot : _Products.Slots()) {
    if (slot->ShopItem) PlaceBest(slot->ShopItem);
  }
  _Products.View().ScrollToStart();
}

// The two featured slots show the shop store's best products; the window never hides one itself.
void CashShopUI::PlaceBest(CashProductList::Row row) {
  const ShopManager& shops = *ShopManager::Instance();
  const auto index = static_cast<int32_t>(row->Index);
  // With best products 12 and 30, row 30 fills BestProduct02, and row 7 matches neither and
  // changes nothing. If both name the same product, the first slot takes it.
  CashShopSlot* best = index == shops.ShopBestProduct01().Get()   ? BestProduct01.Get()
                       : index == shops.ShopBestProduct02().Get() ? BestProduct02.Get()
                                                                  : nullptr;
  if (!best) return;
  best->SetActive(true);
  CashProductList::Fill(*best, row);
}

// Applied on every change, so that a second call shows the goods again.
void CashShopUI::OnValueChanged_GoodsToggle(bool) { _Products.FilterTab(TBL::TabType_CashGoods); }

void CashShopUI::OnValueChanged_MonthToggle(bool on) {
  if (!on) return;
  // The month tab goes by membership in ShopManager's monthly entries, not by the tab type in the
  // product's row.
  const auto& monthly = ShopManager::Instance()->ShopMontlyDictionary();
  _Products.Filter([&monthly](const CashProductSlot& slot) { return monthly.Contains(slot._ShopIndex); });
}

Ref<SceneObject> CashShopUI::GetProductItem(int32_t shopIndex) {
  const auto shown = _Products.Shown();
  const auto found = std::ranges::find(shown, shopIndex, [](const auto& slot) { return slot->_ShopIndex; });
  // Only slots that the current filter shows are searched, so a product on another tab gives null
  // and the list does not scroll.
  if (found == shown.end()) return nullptr;
  (*found)->SetFreePrice();
  ScrollMove(static_cast<int32_t>(found - shown.begin()), static_cast<int32_t>(shown.size()));
  return &(*found)->Object();
}

void CashShopUI::ScrollLock(bool lock) { _Products.View().SetEnabled(!lock); }

// The list is a grid that scrolls down: the product is brought into view.
void CashShopUI::ScrollMove(int32_t number, int32_t maxNumber) {
  const auto shown = _Products.Shown();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. Number 9
  // of 6 becomes 5; number 0 of 0 stays 0, and the size check below then stops an empty list.
  const auto at = std::clamp(number, 0, std::max(maxNumber - 1, 0));
  if (at < std::ssize(shown)) _Products.View().ScrollTo(shown[at]->Object());
}

}  // namespace farland
