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

constexpr int64_t kMostOnKeypad = 999;

int64_t Owned(uint32_t itemIndex) {
  return itemIndex == 0 ? 0 : ItemManager::Instance()->GetItemCountByIndex(itemIndex);
}

bool BoughtOneAtATime(const TBL::FLM_Shop::Shop& row) {
  return row.RewardGiveType == TBL::RewardGiveType_PolyImmediately ||
         row.RewardGiveType == TBL::RewardGiveType_PetImmediately;
}

}  // namespace

// The level and class are checked again here, for a click that did not come through a slot's own filter.
void CashShopUI::ShopProductClick(CashProductSlot& slot) {
  const auto guide = ContentQuest::Instance();
  const bool guided = guide && guide->IsSecialCashShopContentQuest();
  if (slot.ShopItem && (guided || MayBuy(*slot.ShopItem))) ShowBuyPopup(slot);
}

bool CashShopUI::BuyPopupShown() const { return _ShopBuyPopup->ActiveSelf(); }

void CashShopUI::ShowBuyPopup(bool show) {
  _ShopBuyPopup->SetActive(show);
  if (!show) IsTutorialBuyOn = false;
}

void CashShopUI::ShowBuyPopup(CashProductSlot& slot) {
  if (const auto guide = ContentQuest::Instance(); guide && guide->IsSecialCashShopContentQuest()) {
    IsTutorialBuyOn = guide->CheckTutorialBuy(slot._ShopIndex);
  }
  ShowBuyPopup(true);
  shopItem = slot.ShopItem;
  selectCount = 1;
  selectShopIndex = slot._ShopIndex;
  _PopupTitle->SetText(ToLocales(shopItem->ItemName));
  _PopupInfo->SetText(ToLocales(shopItem->BuyItemDes));
  VessaAddressableManager::SetImageSprite(_PopupItem, "atlas_cash", shopItem->CashShopTitleImg);
  const bool counted = shopItem->CostItemId != 0 && !BoughtOneAtATime(*shopItem);
  _CountPopup->SetActive(counted);
  if (counted) {
    if (const auto cost = TableManager::GetItem(shopItem->CostItemId)) {
      VessaAddressableManager::SetImageSprite(_BuyCostItem, "atlas_item", cost->IconImgName);
      VessaAddressableManager::SetImageSprite(_MyCostItem, "atlas_item", cost->IconImgName);
      UpdateSelectCount(false);
    }
  }
  _ViewPortContents->ScrollToStart();
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYOPEN});
}

// What is left of a limited product's maximum; the maximum itself without a record.
int64_t CashShopUI::Remaining() const {
  const auto limit = ShopManager::Instance()->GetLimitItem(static_cast<int32_t>(shopItem->Index));
  return int64_t{shopItem->MaxBuyCnt} - (limit ? limit->buyAmount : 0);
}

void CashShopUI::UpdateSelectCount(bool checkCount) {
  if (!shopItem) return;
  if (checkCount && shopItem->MaxBuyCnt > 0)
    selectCount = static_cast<int32_t>(std::min<int64_t>(selectCount, Remaining()));
  _BuyAmountText->SetText(std::to_string(selectCount));
  _BuyCostText->SetText(Helpers::DrawNumber(int64_t{selectCount} * shopItem->Cost));
  _MyCostText->SetText(Helpers::DrawNumber(Owned(shopItem->CostItemId)));
}

void CashShopUI::AddCount(int32_t more) {
  selectCount += more;
  UpdateSelectCount(true);
}

void CashShopUI::OnClick_BuyInit() {
  selectCount = 1;
  UpdateSelectCount(false);
}

void CashShopUI::OnClick_BuyInput() {
  const auto keypad = ItemCountCalculator::Instance();
  if (!keypad || !shopItem) return;
  const int64_t most = shopItem->MaxBuyCnt >= 1 ? Remaining() : kMostOnKeypad;
  keypad->CallCalculator(
      this, [this](int64_t count) { SetBuyInput(count); }, most, 0);
}

void CashShopUI::SetBuyInput(int64_t count) {
  selectCount = static_cast<int32_t>(std::clamp<int64_t>(count, 1, INT32_MAX));
  UpdateSelectCount(true);
}

void CashShopUI::CheckMaxCount(int32_t inputCount) {
  selectCount = inputCount;
  if (shopItem && shopItem->MaxBuyCnt >= 1) selectCount = static_cast<int32_t>(Remaining());
}

// A limited product whose maximum has been reached leaves a count below 1, which is never sent.
void CashShopUI::OnClick_BuyOk() {
  if (!shopItem) return;
  if (IsTutorialBuyOn) {
    return CashShopManager::Instance()->ReqTutorialBuyCashShop(2, this, [this] { ShowBuyPopup(false); });
  }
  if (selectCount < 1) return ShowMessage("CashShop_LimitReached");
  const int64_t total = int64_t{selectCount} * shopItem->Cost;
  if (Owned(shopItem->CostItemId) < total) {
    if (const auto cost = TableManager::GetItem(shopItem->CostItemId)) {
      ShowMessage("Producion_UI_077", ToLocales(cost->NameLocale));
    }
    return;
  }
  const auto product = TableManager::GetShop(selectShopIndex);
  if (!product) return;
  if (product->BuyType != TBL::BuyType_Cash) {
    return CashShopManager::Instance()->ProcessBuyCashShop(product, selectCount, this,
                                                           [this](bool) { ShowBuyPopup(false); });
  }
  BuyInStore();
}

// A store purchase is always one product.
void CashShopUI::BuyInStore() {
  if (CashShopManager::Instance()->IsStorePurchasing()) return;
  CashShopManager::CheckCashShopMaintance(this, [this](bool open) {
    if (!open) return GlobalPopup::Instance()->OnYesPopup(ToLocales("Shop_MaintanceMsg"));
    if (ServiceManager::Instance()->Account().CurrentChannel() == Channel::GUEST) {
      return PopupController::Instance()->OnYesWindow(true, ToLocales("CashShop_GuestCannotBuy"));
    }
    CashShopManager::Instance()->ProcessBuyInAppItem(TableManager::GetShop(selectShopIndex));
  });
}

void CashShopUI::ShowInfoPopup(CashProductSlot& slot) {
  if (!slot.ShopItem) return;
  _ShopInfoPopup->SetActive(true);
  _InfoTitle->SetText(slot._TableItem ? ToLocales(slot._TableItem->NameLocale) : ToLocales(slot.ShopItem->ItemName));
  _InfoMain->SetText(ToLocales(slot.ShopItem->BuyItemDes));
  _InfoViewPortContents->ScrollToStart();
}

void CashShopUI::OnClick_InfoClose() { _ShopInfoPopup->SetActive(false); }

}  // namespace farland
