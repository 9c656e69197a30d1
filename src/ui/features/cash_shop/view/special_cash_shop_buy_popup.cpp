/*
 * Turns the product held in _Buy into the popup's texts, price row and confirm button, then acts
 * on the confirm and detail taps. ShowProduct reads _Buy.shopItem without a check, so a product
 * must be set before it runs; the detail tap tests for one itself.
 */
#include "ui/features/cash_shop/view/special_cash_shop_buy_popup.h"

#include <string>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"

namespace farland {

FARLAND_COMPONENT(SpecialCashShopBuyPopup);

// The price is asked before the summon, as the slot shows it: the guide's free summon costs nothing.
void SpecialCashShopBuyPopup::ShowProduct() {
  _BuyItemText->SetText(ToLocales(_Buy.shopItem->ItemName));
  const auto cost = _Buy.CostItem();
  // A product without a cost item hides the whole price row, so an icon or amount left from the
  // product before is not seen.
  Object().Find("BuyPrice")->SetActive(static_cast<bool>(cost));
  if (cost) {
    VessaAddressableManager::SetImageSprite(Object().Find("BuyPriceIcon")->Get<Image>(), "atlas_item",
                                            cost->IconImgName);
    Object()
        .Find("BuyPriceText")
        ->Get<Text>()
        ->SetText(_Buy.IsTutorialBuyOn ? ToLocales("CashShop_Free") : Helpers::DrawNumber(_Buy.Total()));
  }
  const bool summon = IsSummon(*_Buy.shopItem);
  Object().Find("BuyQuestion")->Get<Text>()->SetKey(summon ? "SummonShop_BuyQuestion" : "SummonShop_BuyItemQuestion");
  _BuyOk->SetKey(summon ? "SummonShop_Summon" : "CashShop_Buy");
  _BuyOk->SetIcon(summon ? "cards-playing-outline" : "cart");
}

void SpecialCashShopBuyPopup::OnClick_BuyOk() {
  // The popup is not closed by the tap itself: closing is handed to the manager as a callback.
  CashShopManager::Instance()->BuySummon(_Buy, this, [this] { ShowBuyPopup(false); });
}

void SpecialCashShopBuyPopup::OnClick_BuyDetail() {
  const auto window = SpecialCashShopUI::Instance();
  if (!_Buy.shopItem || !window) return;
  const auto item = TableManager::GetItem(_Buy.shopItem->BuyItemId);
  // A product whose item has no table row still opens its details, under an empty title.
  window->ShowInfoPopup(item ? ToLocales(item->NameLocale) : std::string(), ToLocales(_Buy.shopItem->BuyItemDes));
}

}  // namespace farland
