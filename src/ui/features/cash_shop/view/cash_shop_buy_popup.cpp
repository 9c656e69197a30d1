/*
 * Fills the cash shop's buy dialog and lets the player choose a count. The count buttons and the
 * keypad change _Buy and then call UpdateSelectCount, which draws the count, the total and the
 * player's holdings from it. OnClick_BuyOk hands the same _Buy to CashShopManager, so the texts
 * and the purchase share one state.
 */
#include "ui/features/cash_shop/view/cash_shop_buy_popup.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/framework/item_count_calculator.h"

namespace farland {
FARLAND_COMPONENT(CashShopBuyPopup);

void CashShopBuyPopup::ShowProduct() {
  _PopupTitle->SetText(ToLocales(_Buy.shopItem->ItemName));
  _PopupInfo->SetText(ToLocales(_Buy.shopItem->BuyItemDes));
  VessaAddressableManager::SetImageSprite(_PopupItem, "atlas_cash", _Buy.shopItem->CashShopTitleImg);
  _CountPopup->SetActive(_Buy.Counted());
  // The currency icons and amounts are filled only for a counted product; for others the count
  // section is hidden.
  if (const auto cost = _Buy.CostItem(); cost && _Buy.Counted()) {
    VessaAddressableManager::SetImageSprite(_BuyCostItem, "atlas_item", cost->IconImgName);
    VessaAddressableManager::SetImageSprite(_MyCostItem, "atlas_item", cost->IconImgName);
    UpdateSelectCount();
  }
  _ViewPortContents->ScrollToStart();
}

void CashShopBuyPopup::UpdateSelectCount() {
  // Without a product there is no price or currency to read, as when a keypad answer arrives after
  // the selection was cleared.
  if (!_Buy.shopItem) return;
  _BuyAmountText->SetText(std::to_string(_Buy.selectCount));
  _BuyCostText->SetText(Helpers::DrawNumber(_Buy.Total()));
  _MyCostText->SetText(Helpers::DrawNumber(OwnedCurrency(_Buy.shopItem->CostItemId)));
}

void CashShopBuyPopup::AddCount(int32_t more) {
  _Buy.Add(more);
  // Draws from _Buy and not from `more`, so the text shows the count that Add settled on.
  UpdateSelectCount();
}

void CashShopBuyPopup::OnClick_BuyInit() {
  _Buy.selectCount = 1;
  UpdateSelectCount();
}

void CashShopBuyPopup::OnClick_BuyInput() {
  const auto keypad = ItemCountCalculator::Instance();
  if (!keypad || !_Buy.shopItem) return;
  keypad->CallCalculator(
      this, [this](int64_t count) { SetBuyInput(count); }, _Buy.KeypadMost(), 0);
}

void CashShopBuyPopup::SetBuyInput(int64_t count) {
  _Buy.SetInput(count);
  UpdateSelectCount();
}

void CashShopBuyPopup::OnClick_BuyOk() {
  // The popup is hidden in the callback, not here, so it stays open until the manager calls back.
  CashShopManager::Instance()->BuyCashShopItem(_Buy, this, [this] { ShowBuyPopup(false); });
}

}  // namespace farland
