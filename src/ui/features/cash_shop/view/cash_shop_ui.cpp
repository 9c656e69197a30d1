/*
 * Runs the cash shop window. Its observers are connected in ConfigureExtraObservers, while
 * OnOpened makes the product list afresh and then shows the first tab, which filters it; later tab
 * changes only filter again. Making the list also fills the two featured slots, which stand
 * outside it and get their taps and limits through the frame. The guide comes in by messages that
 * open the shop, end a free price or lock the scrolling, and GetProductItem brings a product into
 * view for it.
 */
#include "ui/features/cash_shop/view/cash_shop_ui.h"

#include <algorithm>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "support/numeric.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/bind.h"
#include "ui/framework/layout_components.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(CashShopUI);

void CashShopUI::ConfigureExtraObservers() {
  // The featured slots are not part of the list, so they are handed over here to receive its tap
  // handler and the store's limit changes.
  _Frame.Configure({BestProduct01.Get(), BestProduct02.Get()});
  // The goods and the month tabs have handlers of their own.
  _Frame.Products().FollowTabs({{&_PakageToggle, TBL::TabType_CashPackage},
                                {&_DayToggle, TBL::TabType_Day},
                                {&_MileageToggle, TBL::TabType_CashMileage},
                                {&_GachaToggle, TBL::TabType_CashGacha},
                                {&_UpgradeToggle, TBL::TabType_CashUpgarde},
                                {&_TimeToggle, TBL::TabType_CashTime},
                                {&_EquipToggle, TBL::TabType_CashEquip}});
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::OpenCashShop) OpenCashShop();
    if (asked.ask == TutorialAsk::OpenCashShopGoods) OpenOnGoods();
    if (asked.ask != TutorialAsk::ShowCashPrice) return;
    // Ends the free price that GetProductItem puts on a slot.
    if (const auto slot = GetCashShopSlot(asked.index)) slot->SetReturnPrice();
  });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::CashShopScroll) ScrollLock(held.on);
  });
  TopMenuController::OfferShopLink(this, [this] {
    OpenCashShop();
    // Follows the opening, because OnOpened shows the first tab and would replace a choice made
    // before it.
    SelectUpgradeToggle();
  });
  const CashShopManager& cash = *CashShopManager::Instance();
  Bind(this, _NewMail, cash.StorageNew());
  cash.StorePurchaseClosed.Subscribe(this, [this] { _Frame.BuyPopup().ShowBuyPopup(false); });
  // An empty box has nothing to receive: its button stays dark, as the mailbox's does.
  _StorageRows.Listed().Changed().Subscribe(this, [this](int rows) {
    _EmptyText->SetActive(rows == 0);
    _Receive->SetInteractable(rows > 0);
  });
}

void CashShopUI::OnOpened() {
  // Brings the window back to the products even if it was left on the storage page.
  _StorageObj->SetActive(false);
  _Frame.Opened();
  MakeItemList(TBL::ShopType_Cash);
  // Needs the slots that MakeItemList has just made, as a tab only filters what is there.
  _Frame.Products().ShowFirstTab();
  CashShopManager& cash = *CashShopManager::Instance();
  cash.CheckCountStorage();
  cash.CheckConsumeItems();
}

void CashShopUI::OnClosed() {
  _Frame.Closed();
  // Hiding the popup also clears its selection, so that neither the product nor a free buy of the
  // guide outlasts the window.
  _Frame.BuyPopup().ShowBuyPopup(false);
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
  // SetOn brings no change when the goods tab is on already, so the handler is called directly;
  // the list is then filtered and back at its start in that case too.
  OnValueChanged_GoodsToggle(true);
}

void CashShopUI::MakeItemList(TBL::ShopType shopType) {
  // Rows marked IsHide get no slot. They cannot become a featured product here either, since
  // PlaceBest is given only the rows taken.
  _Frame.Products().Make([shopType](const auto& row) { return row.ShopType == shopType && !row.IsHide; },
                         [this](CashProductList::Row row) { PlaceBest(row); });
  _Frame.Products().View().ScrollToStart();
}

// The best products among the slots of the current list.
void CashShopUI::MakeBestItem() {
  for (const auto& slot : _Frame.Products().Slots()) {
    // A slot without its item row has no ShopItem, and PlaceBest reads the row without a check.
    if (slot->ShopItem) PlaceBest(slot->ShopItem);
  }
  _Frame.Products().View().ScrollToStart();
}

// The two featured slots show the shop store's best products; the window never hides one itself.
void CashShopUI::PlaceBest(CashProductList::Row row) {
  const auto place = ShopManager::Instance()->BestPlaceOf(static_cast<int32_t>(row->Index));
  if (!place) return;
  // Place 1 goes to the first featured slot and any other place to the second.
  CashShopSlot& best = *place == 1 ? *BestProduct01 : *BestProduct02;
  best.SetActive(true);
  // SettingView rather than SetShopItem, so that the slot also takes its purchase count and
  // prerequisite from the shop store.
  best.SettingView(row);
}

// Applied on every change, so that a second call shows the goods again.
void CashShopUI::OnValueChanged_GoodsToggle(bool) { _Frame.Products().FilterTab(TBL::TabType_CashGoods); }

void CashShopUI::OnValueChanged_MonthToggle(bool on) {
  // A tab that turns off leaves the list alone, as the one that turns on does its own filtering.
  if (!on) return;
  // The shop store decides by shop index what is monthly, not the row's TabType, so FilterTab
  // would not do here.
  _Frame.Products().Filter(
      [](const CashProductSlot& slot) { return ShopManager::Instance()->IsMonthly(slot._ShopIndex); });
}

Ref<SceneObject> CashShopUI::GetProductItem(int32_t shopIndex) {
  // Searches the shown slots only, because ScrollMove needs the product's place among the cells in
  // use. A product hidden by the current tab gives nullptr and changes nothing.
  const auto shown = _Frame.Products().Shown();
  const auto slot = std::ranges::find(shown, shopIndex, [](const auto& each) { return each->_ShopIndex; });
  if (slot == shown.end()) return nullptr;
  (*slot)->SetFreePrice();
  // The place counts from 0: the third shown slot passes 2.
  ScrollMove(static_cast<int32_t>(slot - shown.begin()), static_cast<int32_t>(shown.size()));
  return &(*slot)->Object();
}

void CashShopUI::ScrollLock(bool lock) { _Frame.Products().View().SetEnabled(!lock); }

// The grid has two rows and fills them column by column, so a product's column is half its place, rounded up. A place
// past the last column brings the one before it.
void CashShopUI::ScrollMove(int32_t number, int32_t maxNumber) {
  const auto grid = _Frame.Products().Grid();
  // The width of one column with its gap, or 290 where the list has no grid.
  const int32_t width = grid ? TruncateToInt<int32_t>(grid->cellSize.x) + TruncateToInt<int32_t>(grid->spacing.x) : 290;
  // Places 0 and 1 give column 0, places 2 and 3 give column 1, and place 4 gives column 2.
  const int32_t column = CeilToInt((static_cast<float>(number) + 1) * 0.5f) - 1;
  const int32_t distance = width * column;
  const int32_t columns = CeilToInt(static_cast<float>(maxNumber) * 0.5f);
  // With a width of 290 and 5 products there are 3 columns, 870 wide. Place 4 lies at 580, which
  // is below 870, so x is -580. Place 6 would lie at 870, so one width is taken off and x is -580
  // again. The sign is turned back in SetPosition, which gets 580 both times.
  const float x = static_cast<float>(distance < width * columns ? -distance : width - distance);
  _Frame.Products().View().SetPosition({-x, 0});
}

void CashShopUI::ShowInfoPopup(CashProductSlot& slot) {
  // SetShopItem sets ShopItem and _TableItem together, so this one check covers both pointers used
  // below.
  if (!slot.ShopItem) return;
  _Frame.ShowInfoPopup(ToLocales(slot._TableItem->NameLocale), ToLocales(slot.ShopItem->BuyItemDes));
}

}  // namespace farland
