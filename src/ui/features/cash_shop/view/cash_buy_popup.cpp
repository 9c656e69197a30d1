/*
 * Opens and hides the dialog in which a product is bought. A slot's tap must pass the check in
 * ShopProductClick; the private overload then puts the product into _Buy, shows the dialog and has
 * the subclass fill it through ShowProduct. Hiding the dialog clears _Buy.
 */
#include "ui/features/cash_shop/view/cash_buy_popup.h"

#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

namespace {

// The content guide while it leads through the cash shop.
Ref<ContentQuest> CashShopGuide() {
  const auto guide = ContentQuest::Instance();
  return guide && guide->IsSecialCashShopContentQuest() ? guide : Ref<ContentQuest>{};
}

}  // namespace

void CashBuyPopup::ShopProductClick(CashProductSlot& slot) {
  if (CashBuySelection::MayOpen(slot.ShopItem, static_cast<bool>(CashShopGuide()))) ShowBuyPopup(slot);
}

void CashBuyPopup::ShowBuyPopup(bool show) {
  SetActive(show);
  if (!show) _Buy.Clear();
}

void CashBuyPopup::ShowBuyPopup(CashProductSlot& slot) {
  std::optional<bool> tutorialBuy;
  if (const auto guide = CashShopGuide()) tutorialBuy = guide->CheckTutorialBuy(slot._ShopIndex);
  // Select comes before ShowProduct, which reads the product from _Buy.
  _Buy.Select(slot.ShopItem, slot._ShopIndex, tutorialBuy);
  ShowBuyPopup(true);
  ShowProduct();
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYOPEN});
}

}  // namespace farland
