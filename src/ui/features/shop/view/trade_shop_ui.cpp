/*
 * Runs the frame of the player market, where three toggles choose between the buy, sell and
 * settlement tabs, and each handler activates its own tab and deactivates the other two. Observers
 * on ShopManager's counts keep the notices current even while the window is closed. An opening
 * resets the tabs, then either goes to a linked item or shows the buy tab and queues the sell list
 * request. Closing clears the tabs and drops a request that still waits.
 */
#include "ui/features/shop/view/trade_shop_ui.h"

#include <utility>

#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/trade_shop_buy.h"
#include "ui/features/shop/view/trade_shop_sell.h"
#include "ui/features/shop/view/trade_shop_settle.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {

FARLAND_COMPONENT(TradeShopUI);

// The tabs are set up before the toggles are observed, so no toggle change reaches a tab that is
// not ready.
void TradeShopUI::ConfigureExtraObservers() {
  _BuyObj->Setup();
  _SellObj->Setup();
  _CalculateObj->Setup();
  _BuyToggle->Changed.Subscribe(this, [this](bool on) { OnValueChanged_BuyToggle(on); });
  _SellToggle->Changed.Subscribe(this, [this](bool on) { OnValueChanged_SellToggle(on); });
  _CalculateToggle->Changed.Subscribe(this, [this](bool on) { OnValueChanged_CalculateToggle(on); });
  TopMenuController::OfferBadge(this, TBL::MenuBtnType_Trade, IsNewTradeItem);
  const ShopManager& shops = *ShopManager::Instance();
  for (const auto* count : {&shops.NewSellingCount, &shops.NewBuyEndCount, &shops.NewSellEndCount})
    count->Subscribe(this, [this] { CheckFirstNotice(); });
  shops.NewSellEndCount.Subscribe(this, [this](int32_t sold) { ListAfterASale(sold); });
}

// A listing that has just sold leaves the sell tab that shows it, which would otherwise offer it on sale (and refuse
// to cancel it) until the tab is opened again, and joins the settlement tab's sold list if that shows.
void TradeShopUI::ListAfterASale(int32_t sold) {
  // The count is recorded before the early return, so sales heard while the window is closed are
  // not taken for new ones later. Only a rise counts: from 2 to 3 refreshes the lists, while
  // collecting down to 1 is just remembered, and a later 2 is a sale again.
  const int32_t before = std::exchange(_soldSeen, sold);
  if (sold <= before || !Opened()) return;
  // While _sellListWaits is set, EndLastListReq will send this same request, so it is not sent
  // twice.
  if (_SellObj->Object().ActiveInHierarchy() && !_sellListWaits) _SellObj->ReqTradeShopSellList();
  if (_CalculateObj->Object().ActiveInHierarchy()) _CalculateObj->ListAfterASale();
}

// Also what the login's counts and a sale notice change.
void TradeShopUI::CheckFirstNotice() {
  const ShopManager& shops = *ShopManager::Instance();
  _CalculateObj->CheckCalculateNotice();
  _SellObj->OnNoticeSellTap(shops.NewSellingCount.Get() > 0);
  CheckNews();
}

void TradeShopUI::CheckNews() { IsNewTradeItem.Set(ShopManager::Instance()->AnyTradeNews()); }

void TradeShopUI::ShowSellNotice(bool value) { _SellToggleNotice->SetActive(value); }
void TradeShopUI::ShowCalculateNotice(bool value) { _CalculateToggleNotice->SetActive(value); }

void TradeShopUI::OpenTradeShopLink(int32_t itemIndex) {
  // Has to be stored before Open, because OnOpened is what takes it.
  _linkItemIndex = itemIndex;
  Open();
}

void TradeShopUI::InitUI() {
  _BuyObj->IsLastBuyItemStep = false;
  if (!_BuyToggle->IsOn()) _BuyToggle->SetOn(true);
  _BuyObj->SetSearchStep(0);
  _BuyObj->_SelectBuyTap = TBL::TradeTabTypeMain{};
  _SellObj->CloseSellWindow();
  _SellObj->EnableSlotExpansion();
  _CalculateObj->StopAllReceive();
}

// The sell list is asked for once the recent listings have answered.
void TradeShopUI::OnOpened() {
  if (_BgEffectParent && !_Effect_BG_Inst.Instance())
    _Effect_BG_Inst.Show("effect_ui_fire seed_blue_00", *_BgEffectParent);
  InitUI();
  // The exchange makes a link serve one opening only; the next one finds 0 and starts on the plain
  // buy tab.
  if (const int32_t item = std::exchange(_linkItemIndex, 0); item > 0) {
    _BuyObj->OpenOnItem(item);
    return;
  }
  // Called directly because InitUI leaves a toggle that is already on alone, and then no change is
  // announced.
  OnValueChanged_BuyToggle(true);
  // The flag goes up before the check, since EndLastListReq sends nothing without it.
  _sellListWaits = true;
  if (!ShopManager::Instance()->IsLastListReq()) EndLastListReq();
}

void TradeShopUI::EndLastListReq() {
  if (std::exchange(_sellListWaits, false)) _SellObj->ReqTradeShopSellList();
}

void TradeShopUI::OnClosed() {
  _Effect_BG_Inst.Clear();
  // An answer that arrives after closing then finds nothing waiting and sends no request.
  _sellListWaits = false;
  _BuyObj->Clear();
  _SellObj->ClearSellItemList();
  _CalculateObj->ClearCalculateList();
}

void TradeShopUI::OnValueChanged_BuyToggle(bool on) {
  if (!on || !Opened()) return;
  _BuyObj->Object().SetActive(true);
  _SellObj->Object().SetActive(false);
  _CalculateObj->Object().SetActive(false);
  _BuyObj->ClearSearch();
  _BuyObj->MakeBuySubCategory(TBL::TradeTabType_Main_Max);
}

void TradeShopUI::OnValueChanged_SellToggle(bool on) {
  if (!on) return;
  _BuyObj->Object().SetActive(false);
  _SellObj->Object().SetActive(true);
  _CalculateObj->Object().SetActive(false);
  _SellObj->Show();
}

void TradeShopUI::OnValueChanged_CalculateToggle(bool on) {
  if (!on) return;
  _BuyObj->Object().SetActive(false);
  _SellObj->Object().SetActive(false);
  _CalculateObj->Object().SetActive(true);
  _CalculateObj->Show();
}

// A purchase lands on the bought goods, where the item is collected.
void TradeShopUI::ShowCalculateTab() {
  // Turning on a toggle that is already on brings no change, so the handler is run by hand to show
  // the tab afresh.
  if (_CalculateToggle->IsOn()) {
    OnValueChanged_CalculateToggle(true);
  } else {
    _CalculateToggle->SetOn(true);
  }
}

}  // namespace farland
