/*
 * Opens the buy popup for a clicked product that may be bought: the slot is selected before the
 * popup is filled, and hiding the popup clears the selection.
 */
#include "ui/features/cash_shop/cash_buy_popup.h"

#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

void CashBuyPopup::ShopProductClick(CashProductSlot& slot) {
  if (CashBuySelection::MayOpen(slot)) ShowBuyPopup(slot);
}

void CashBuyPopup::ShowBuyPopup(bool show) {
  SetActive(show);
  if (!show) _Buy.Clear();
}

void CashBuyPopup::ShowBuyPopup(CashProductSlot& slot) {
  _Buy.Select(slot);
  ShowBuyPopup(true);
  ShowProduct();
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYOPEN});
}

}  // namespace farland
