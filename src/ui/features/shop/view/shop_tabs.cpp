/*
 * Opens the shop window for a merchant or for the warehouse and switches its tabs. OpenShop shows
 * the merchant's tabs and ends up in SelectTab, which clears the old lists, sets the buttons and
 * fills the panes for the new type. OpenStorage bypasses SelectTab and sets the same controls
 * itself. Both leave the current mode in shopType, which the tap and button handlers of ShopCommon
 * read to decide what a tap means. GoodsItemIndex must be set before a tab is selected, because
 * SelectTab passes it to the cart.
 */
#include "ui/features/shop/view/shop_body.h"

#include "ui/features/shop/state/shop_manager.h"

#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "ui/features/shop/view/shop_auto.h"
#include "ui/features/shop/view/shop_cart.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/features/shop/view/shop_storage.h"
#include "ui/features/shop/view/shop_used_product.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// These tabs hide again for a merchant of one shop type; the numbered variants keep their state.
bool IsMainTab(TBL::ShopType type) {
  // A type not listed here counts as a main tab, so a new numbered variant must be added or its
  // tab is hidden for a merchant with a single type.
  switch (type) {
    case TBL::ShopType_Equipment2:
    case TBL::ShopType_Equipment3:
    case TBL::ShopType_SkillBook2:
    case TBL::ShopType_SkillBook3:
    case TBL::ShopType_Sell2:
    case TBL::ShopType_Sell3: return false;
    default: return true;
  }
}

}  // namespace

// The controller has checked that the merchant has a setting with a currency.
void ShopCommon::OpenShop(int32_t npcIndex) {
  const auto setting = TableManager::GetUnitShopSetting(npcIndex);
  if (!setting || setting->TopGoodsItem.empty()) return;
  // Cleared so that the check after SetOn can tell whether the toggle's handler has already
  // selected the tab.
  shopType = TBL::ShopType_None;
  const auto goods = static_cast<int32_t>(setting->TopGoodsItem.front());
  ShopController::Instance()->GoodsItemIndex = goods;
  ShopController::Instance()->SetTitle(ToLocales("Menu_Shop"));
  _ShopStorage->Object().SetActive(false);
  _ShopTabs->SetActive(true);
  for (auto& tab : _Tabs) tab->Object().SetActive(false);
  for (const TBL::ShopType type : setting->ShopType) {
    // All tabs were hidden just before, so only the merchant's types are visible; a type that has
    // no tab is passed over.
    if (auto* tab = TabOf(type)) (*tab)->Object().SetActive(true);
  }
  if (auto* base = TabOf(setting->BaseShopType)) {
    (*base)->SetOn(true);
    // A toggle that is already on may report no change. shopType is then still None and the tab is
    // selected directly; otherwise this is skipped, so the lists are not built twice.
    if (shopType == TBL::ShopType_None) SelectTab(setting->BaseShopType);
  }
  _shopNpcLiveImgParent->SetActive(true);
  CheckResourceView(goods);
  RestartRoutine(_Portrait, MakeClassLiveImg(setting->ShopNpcFile, npcIndex));
  if (setting->ShopType.size() <= 1) {
    // Runs after the base tab was selected, so only the tab control disappears and the lists it
    // filled stay. _Tabs and kTabTypes share their index, so their order must match.
    for (size_t i = 0; i < kTabCount; ++i) {
      if (IsMainTab(kTabTypes[i])) _Tabs[i]->Object().SetActive(false);
    }
  }
  // Published after SelectTab, so a tutorial listener gets the tab's own event before this one.
  // The four base types share one event.
  switch (setting->BaseShopType) {
    case TBL::ShopType_Use:
    case TBL::ShopType_Equipment:
    case TBL::ShopType_SkillBook:
    case TBL::ShopType_Sell: Publish(TutorialEvent{TutorialType::OPENSHOP_USE}); break;
    default: break;
  }
}

// The warehouse keeper's own currency is shown when the keeper has a setting; the warehouse works without one.
void ShopCommon::OpenStorage(int32_t npcIndex) {
  // No goods item applies here; the cart is given the same -1 below.
  ShopController::Instance()->GoodsItemIndex = -1;
  for (auto& tab : _Tabs) tab->Object().SetActive(false);
  ClearList();
  // Set before the panes are filled, since the inventory and the warehouse are both given it as
  // their type.
  shopType = TBL::ShopType_Storage;
  for (auto* button : {&_Buy, &_Sell, &_AutoBuy, &_AutoBuySetting, &_AutoBuyComplete, &_AutoSell, &_AutoSellSetting,
                       &_AutoSellComplete})
    (*button)->SetActive(false);
  _AutoSave->SetActive(true);
  _ShopUsedProduct->Object().SetActive(false);
  _ShopProduct->Object().SetActive(false);
  _ShopAutoProduct->Object().SetActive(false);
  _ShopAutoSellProduct->Object().SetActive(false);
  _ShopStorage->Object().SetActive(true);
  _ShopCart->SetShopType(shopType, -1);
  _ShopInventory->MakeItemList(shopType);
  _ShopStorage->MakeItemList(shopType);
  // Opens in the storing direction, with Save visible and Load hidden, until a tap on a warehouse
  // slot turns it round.
  SetStorageDirection(CartDirection::Storing);
  ShopController::Instance()->SetTitle(ToLocales("Menu_Storage"));
  const auto setting = TableManager::GetUnitShopSetting(npcIndex);
  _shopNpcLiveImgParent->SetActive(setting != nullptr);
  if (!setting) return;
  RestartRoutine(_Portrait, MakeClassLiveImg(setting->ShopNpcFile, npcIndex));
  if (!setting->TopGoodsItem.empty()) CheckResourceView(static_cast<int32_t>(setting->TopGoodsItem.front()));
}

// Keeps the cart's direction and the visible button in step: exactly one of Save and Load is
// active after each call. Change the direction through here, not on the cart alone.
void ShopCommon::SetStorageDirection(CartDirection direction) {
  _ShopCart->SetDirection(direction);
  _Save->SetActive(direction == CartDirection::Storing);
  _Load->SetActive(direction != CartDirection::Storing);
}

// Empties the bag pane, the cart and the product list. The buy-back list and the warehouse slots
// are left as they are.
void ShopCommon::ClearList() {
  _ShopInventory->ClearItemList();
  ShopManager::Instance()->ClearCart();
  _ShopProduct->ClearItemList();
}

void ShopCommon::SelectTab(TBL::ShopType type) {
  // The old tab's lists and cart lines go before shopType changes, so no line chosen under one tab
  // is carried into another.
  ClearList();
  shopType = type;
  const bool sell = FLM_Extentions::IsSellShop(type);
  const bool autoBuy = type == TBL::ShopType_Use || type == TBL::ShopType_Use2 || type == TBL::ShopType_Use3;
  _Buy->SetActive(!sell);
  _Sell->SetActive(sell);
  _AutoBuy->SetActive(autoBuy);
  _AutoBuySetting->SetActive(autoBuy);
  _AutoSell->SetActive(sell);
  _AutoSellSetting->SetActive(sell);
  // Completion buttons and warehouse buttons are hidden on every tab change, which also ends an
  // open auto-buy or auto-sell setting without sending its changes.
  for (auto* hidden : {&_AutoBuyComplete, &_AutoSellComplete, &_AutoSave, &_Save, &_Load}) (*hidden)->SetActive(false);
  _ShopAutoProduct->Object().SetActive(false);
  _ShopAutoSellProduct->Object().SetActive(false);
  _ShopStorage->Object().SetActive(false);
  _ShopProduct->Object().SetActive(!sell);
  _ShopUsedProduct->Object().SetActive(sell);
  if (type == TBL::ShopType_Use) _ResourceView->SetActive(false);
  _ShopCart->SetShopType(type, ShopController::Instance()->GoodsItemIndex);
  // A sell tab pairs the sellable stacks with the buy-back list; any other tab pairs the bag with
  // the products of its type.
  if (sell) {
    _ShopInventory->MakeSellItemList();
    _ShopUsedProduct->MakeItemList();
  } else {
    _ShopInventory->MakeItemList(type);
    _ShopProduct->MakeItemList(type);
  }
  // The numbered variants fall to the default and publish no tutorial event.
  switch (type) {
    case TBL::ShopType_Use: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPUSE}); break;
    case TBL::ShopType_Equipment: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPEQUIP}); break;
    case TBL::ShopType_SkillBook: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPSKILLBOOK}); break;
    case TBL::ShopType_Sell: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPSELL}); break;
    default: break;
  }
}

}  // namespace farland
