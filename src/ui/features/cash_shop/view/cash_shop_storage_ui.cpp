// The storage page of the cash shop.

#include "engine/canvas/widgets.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"

namespace farland {

void CashShopUI::OnClick_Storage() {
  _StorageObj->SetActive(true);
  _Frame.ShowProducts(false);
  CashShopManager::Instance()->ReqStorageList(
      this, [this] { _StorageRows.Show(CashShopManager::Instance()->StorageDictionary()); });
}

// The mark shows what is left in the box once the player is back at the products.
void CashShopUI::OnClick_Cash() {
  _Frame.ShowProducts(true);
  _StorageObj->SetActive(false);
  CashShopManager::Instance()->MarkStorageByBox();
}

void CashShopUI::OnClick_Receive() { CashShopManager::Instance()->ReqStorageAllGet(this); }

}  // namespace farland
