// The buy popup of the cash shop: the count, and the buy button's three ways to pay.

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "platform/services/service_manager.h"
#include "rules/number_texts.h"
#include "ui/features/cash_shop/cash_product_slot.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/cash_shop/cash_shop_ui.h"
#include "ui/features/mission/content_quest.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// The keypad's limit for a product without a maximum of its own; AddCount does not apply it.
constexpr int64_t kMostOnKeypad = 999;

// A cost item index of 0 means there is none, which counts as owning 0.
int64_t Owned(uint32_t itemIndex) {
  return itemIndex == 0 ? 0 : ItemManager::Instance()->GetItemCountByIndex(itemIndex);
}

// Products whose reward is given as a summon; the popup hides the count for them.
bool BoughtOneAtATime(const TBL::FLM_Shop::Shop& row) {
  return row.RewardGiveType == TBL::RewardGiveType_PolyImmediately ||
         row.RewardGiveType == TBL::RewardGiveType_PetImmediately;
}

}  // namespace

// The level and class are checked again here, for a click that did not come through a slot's own filter.
void CashShopUI::ShopProductClick(CashProductSlot& slot) {
  if (CashBuySelection::MayOpen(slot)) ShowBuyPopup(slot);
}

bool CashShopUI::BuyPopupShown() const { return _ShopBuyPopup->ActiveSelf(); }

void CashShopUI::ShowBuyPopup(bool show) {
  _ShopBuyPopup->SetActive(show);
  // The selection goes with the popup, which is why the count and buy methods check for a product
  // before using it.
  if (!show) _Buy.Clear();
}

void CashShopUI::ShowBuyPopup(CashProductSlot& slot) {
  // Must come first: everything below reads the product from the selection.
  _Buy.Select(slot);
  ShowBuyPopup(true);
  _PopupTitle->SetText(ToLocales(_Buy.shopItem->ItemName));
  _PopupInfo->SetText(ToLocales(_Buy.shopItem->BuyItemDes));
  VessaAddressableManager::SetImageSprite(_PopupItem, "atlas_cash", _Buy.shopItem->CashShopTitleImg);
  // The count shows for a product that costs an item and may be bought in numbers.
  const bool counted = _Buy.shopItem->CostItemId != 0 && !BoughtOneAtATime(*_Buy.shopItem);
  _CountPopup->SetActive(counted);
  if (counted) {
    if (const auto cost = TableManager::GetItem(_Buy.shopItem->CostItemId)) {
      VessaAddressableManager::SetImageSprite(_BuyCostItem, "atlas_item", cost->IconImgName);
      VessaAddressableManager::SetImageSprite(_MyCostItem, "atlas_item", cost->IconImgName);
      // Fills in the amount, the cost and what the player owns, without holding the count to the
      // maximum.
      UpdateSelectCount(false);
    }
  }
  _ViewPortContents->ScrollToStart();
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYOPEN});
}

// What is left of a limited product's maximum; the maximum itself without a record.
int64_t CashShopUI::Remaining() const {
  const auto limit = ShopManager::Instance()->GetLimitItem(static_cast<int32_t>(_Buy.shopItem->Index));
  // A maximum of 5 with 3 bought leaves 2. For a product without a maximum the result means
  // nothing, so callers test MaxBuyCnt first.
  return int64_t{_Buy.shopItem->MaxBuyCnt} - (limit ? limit->buyAmount : 0);
}

void CashShopUI::UpdateSelectCount(bool checkCount) {
  if (!_Buy.shopItem) return;
  // With 2 left, a count of 10 becomes 2; with none left it becomes 0, which OnClick_BuyOk
  // refuses.
  if (checkCount && _Buy.shopItem->MaxBuyCnt > 0)
    _Buy.selectCount = static_cast<int32_t>(std::min<int64_t>(_Buy.selectCount, Remaining()));
  _BuyAmountText->SetText(std::to_string(_Buy.selectCount));
  // Widened before multiplying: 3 at 1,000,000,000 is more than 32 bits hold.
  _BuyCostText->SetText(Helpers::DrawNumber(int64_t{_Buy.selectCount} * _Buy.shopItem->Cost));
  _MyCostText->SetText(Helpers::DrawNumber(Owned(_Buy.shopItem->CostItemId)));
}

void CashShopUI::AddCount(int32_t more) {
  // Added first and limited afterwards: 1 plus 10 with 4 left shows 4.
  _Buy.selectCount += more;
  UpdateSelectCount(true);
}

void CashShopUI::OnClick_BuyInit() {
  _Buy.selectCount = 1;
  UpdateSelectCount(false);
}

void CashShopUI::OnClick_BuyInput() {
  const auto keypad = ItemCountCalculator::Instance();
  if (!keypad || !_Buy.shopItem) return;
  // A limited product offers what is left of it, others the keypad's own limit.
  const int64_t most = _Buy.shopItem->MaxBuyCnt >= 1 ? Remaining() : kMostOnKeypad;
  keypad->CallCalculator(
      this, [this](int64_t count) { SetBuyInput(count); }, most, 0);
}

void CashShopUI::SetBuyInput(int64_t count) {
  // Brought into range before narrowing, so a large entry cannot wrap to a negative count: 0
  // becomes 1, and 5,000,000,000 becomes 2,147,483,647. The maximum is applied after this and can
  // still lower it to 0.
  _Buy.selectCount = static_cast<int32_t>(std::clamp<int64_t>(count, 1, INT32_MAX));
  UpdateSelectCount(true);
}

void CashShopUI::CheckMaxCount(int32_t inputCount) {
  _Buy.selectCount = inputCount;
  if (_Buy.shopItem && _Buy.shopItem->MaxBuyCnt >= 1) _Buy.selectCount = static_cast<int32_t>(Remaining());
}

// A limited product whose maximum has been reached leaves a count below 1, which is never sent.
void CashShopUI::OnClick_BuyOk() {
  if (!_Buy.shopItem) return;
  // The guide's purchase takes its own request and skips the count, the cost and the store; the
  // popup closes once it is answered with success.
  if (_Buy.IsTutorialBuyOn) {
    return CashShopManager::Instance()->ReqTutorialBuyCashShop(2, this, [this] { ShowBuyPopup(false); });
  }
  if (_Buy.selectCount < 1) return ShowMessage("CashShop_LimitReached");
  const int64_t total = int64_t{_Buy.selectCount} * _Buy.shopItem->Cost;
  // Checked before any request is sent. A product without a cost item gets past this with a total
  // of 0, since 0 owned is not less than 0.
  if (Owned(_Buy.shopItem->CostItemId) < total) {
    if (const auto cost = TableManager::GetItem(_Buy.shopItem->CostItemId)) {
      ShowMessage("Producion_UI_077", ToLocales(cost->NameLocale));
    }
    return;
  }
  const auto product = TableManager::GetShop(_Buy.selectShopIndex);
  if (!product) return;
  // The buy type chooses the way to pay: cash goes to the store without the count, anything else
  // is sent to the server with it.
  if (product->BuyType != TBL::BuyType_Cash) {
    return CashShopManager::Instance()->ProcessBuyCashShop(product, _Buy.selectCount, this,
                                                           [this](bool) { ShowBuyPopup(false); });
  }
  BuyInStore();
}

// A store purchase is always one product.
void CashShopUI::BuyInStore() {
  // A click during a running store purchase does nothing, not even the maintenance check.
  if (CashShopManager::Instance()->IsStorePurchasing()) return;
  // The purchase starts from the answer to this check: first the shop must be open, then the
  // account must not be a guest's.
  CashShopManager::CheckCashShopMaintance(this, [this](bool open) {
    if (!open) return GlobalPopup::Instance()->OnYesPopup(ToLocales("Shop_MaintanceMsg"));
    if (ServiceManager::Instance()->Account().CurrentChannel() == Channel::GUEST) {
      return PopupController::Instance()->OnYesWindow(true, ToLocales("CashShop_GuestCannotBuy"));
    }
    CashShopManager::Instance()->ProcessBuyInAppItem(TableManager::GetShop(_Buy.selectShopIndex));
  });
}

void CashShopUI::ShowInfoPopup(CashProductSlot& slot) {
  if (!slot.ShopItem) return;
  _ShopInfoPopup->SetActive(true);
  // The item's own name comes first; a slot without an item row shows the shop's name for the
  // product.
  _InfoTitle->SetText(slot._TableItem ? ToLocales(slot._TableItem->NameLocale) : ToLocales(slot.ShopItem->ItemName));
  _InfoMain->SetText(ToLocales(slot.ShopItem->BuyItemDes));
  _InfoViewPortContents->ScrollToStart();
}

void CashShopUI::OnClick_InfoClose() { _ShopInfoPopup->SetActive(false); }

}  // namespace farland
