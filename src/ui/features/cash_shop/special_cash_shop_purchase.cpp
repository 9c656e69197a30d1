// The summon shop's purchase popup. A summon's results come in their own notice, which the reels show.

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "ui/features/cash_shop/cash_product_slot.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/cash_shop/special_cash_shop_ui.h"
#include "ui/features/mission/content_quest.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

// The slot's filter has dropped clicks below the level already; the level is checked again for any other way here.
void SpecialCashShopUI::ShopProductClick(CashProductSlot& slot) {
  if (CashBuySelection::MayOpen(slot)) ShowBuyPopup(slot);
}

bool SpecialCashShopUI::BuyPopupShown() const { return _ShopBuyPopup->ActiveSelf(); }

void SpecialCashShopUI::ShowBuyPopup(bool value) {
  _ShopBuyPopup->SetActive(value);
  if (!value) _Buy.Clear();
}

void SpecialCashShopUI::ShowBuyPopup(CashProductSlot& slot) {
  _Buy.Select(slot);
  ShowBuyPopup(true);
  _BuyItemText->SetText(ToLocales(_Buy.shopItem->ItemName));
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYOPEN});
}

void SpecialCashShopUI::OnClick_BuyOk() {
  CashShopManager::Instance()->BuySummon(_Buy, this, [this] { ShowBuyPopup(false); });
}

void SpecialCashShopUI::OnClick_BuyDetail() {
  if (!_Buy.shopItem) return;
  const auto item = TableManager::GetItem(_Buy.shopItem->BuyItemId);
  ShowInfoPopup(item ? ToLocales(item->NameLocale) : std::string(), ToLocales(_Buy.shopItem->BuyItemDes));
}

}  // namespace farland
