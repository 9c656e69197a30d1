/*
 * Handles the buttons beneath the shop lists. Buy, Sell, Save and Load go straight to
 * ShopController, while the automatic buttons only fill the cart and leave the trade to those
 * four. Each setting panel has an opening and a completing handler that swap the same pair of
 * buttons. AutoBuy and AutoSell run the completing handler first, so the panel is closed and its
 * changes are requested before the cart is filled.
 */
#include "ui/features/shop/view/shop_body.h"

#include "data/tables/groups/shop_table.h"
#include "engine/canvas/widgets.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_auto.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/framework/popup_controller.h"

namespace farland {

void ShopCommon::OnClick_Buy() { ShopController::Instance()->BuyItem(); }
void ShopCommon::OnClick_Sell() { ShopController::Instance()->SellItem(); }
void ShopCommon::OnClick_Save() { ShopController::Instance()->SaveItem(); }
void ShopCommon::OnClick_Load() { ShopController::Instance()->LoadItem(); }

void ShopCommon::OnClick_AutoBuySetting() {
  _ShopAutoProduct->Object().SetActive(true);
  _ShopAutoProduct->MakeItemList(TBL::AutoSetType_Buy_UseShop);
  _AutoBuySetting->SetActive(false);
  _AutoBuyComplete->SetActive(true);
}

void ShopCommon::OnClick_AutoBuyComplete() {
  _ShopAutoProduct->AutoBuyChangeReq();
  _ShopAutoProduct->Object().SetActive(false);
  _AutoBuyComplete->SetActive(false);
  // The setting button returns only on the three consumable tabs, the same condition SelectTab
  // uses.
  _AutoBuySetting->SetActive(shopType == TBL::ShopType_Use || shopType == TBL::ShopType_Use2 ||
                             shopType == TBL::ShopType_Use3);
}

// Tops each product of the tab up to its stock setting; the player confirms with Buy.
void ShopCommon::OnClick_AutoBuy() {
  OnClick_AutoBuyComplete();
  const auto& stock = ShopManager::Instance()->ShopAutoBuyDictionary();
  // Summed in 64 bits, so that many large 32-bit settings cannot overflow. If all are 0, the
  // message appears and the cart keeps its lines, because it is cleared only afterwards.
  int64_t wanted = 0;
  for (const int32_t count : stock.Values()) wanted += count;
  if (wanted < 1) {
    ShowMessage("Storage_UI_010");
    return;
  }
  ShopManager& shop = *ShopManager::Instance();
  shop.ClearCart();
  const auto products = _ShopProduct->AutoItemInsert();
  if (products.empty()) return;
  for (const auto& product : products) {
    // Settings are keyed by the bought item, not by the shop row. A product without one counts as
    // 0 and is skipped.
    const int32_t count = stock.ValueOr(static_cast<int32_t>(product->ShopItem->BuyItemId), 0);
    if (count > 0) shop.AddCartAutoItem(*product->ShopItem, count);
  }
  if (!shop.CheckExistSlot()) ShowMessage("NpcShopUI_009");
}

void ShopCommon::OnClick_AutoSellSetting() {
  // The tabs are hidden while the settings are open, so the tab cannot be changed through them;
  // completing shows them again.
  _ShopTabs->SetActive(false);
  _ShopAutoSellProduct->Object().SetActive(true);
  _ShopAutoSellProduct->MakeItemList(TBL::AutoSetType_Sell);
  _AutoSellSetting->SetActive(false);
  _AutoSellComplete->SetActive(true);
}

void ShopCommon::OnClick_AutoSellComplete() {
  _ShopTabs->SetActive(true);
  _ShopAutoSellProduct->AutoSellChangeReq();
  _ShopAutoSellProduct->Object().SetActive(false);
  _AutoSellComplete->SetActive(false);
  _AutoSellSetting->SetActive(IsSellType());
}

// Puts every stack that the settings name wholly into the cart; the player confirms with Sell.
void ShopCommon::OnClick_AutoSell() {
  OnClick_AutoSellComplete();
  ShopManager& shop = *ShopManager::Instance();
  shop.ClearCart();
  const auto candidates = _ShopInventory->AutoItemInsert();
  if (candidates.empty()) return;
  // Walks backwards: candidates A, B, C are added as C, B, A. The true marks an automatic
  // addition, where a tap by hand passes false.
  for (auto slot = candidates.rbegin(); slot != candidates.rend(); ++slot) shop.AddCartItem((*slot)->Stack(), true);
  if (!shop.CheckExistSlot()) ShowMessage("NpcShopUI_010");
}

// Puts every stack of an item that the warehouse already holds into the cart; the player confirms with Save.
void ShopCommon::OnClick_AutoSave() {
  ShopManager& shop = *ShopManager::Instance();
  shop.ClearCart();
  // The direction is set on the emptied cart and before any stack is added, since an earlier tap
  // may have left it at taking out.
  SetStorageDirection(CartDirection::Storing);
  const auto candidates = _ShopInventory->AutoSaveItemInsert();
  if (candidates.empty()) return;
  for (auto slot = candidates.rbegin(); slot != candidates.rend(); ++slot)
    shop.AddCartStorageItem((*slot)->Stack(), true);
  if (!shop.CheckExistSlot()) ShowMessage("NpcShopUI_010");
}

}  // namespace farland
