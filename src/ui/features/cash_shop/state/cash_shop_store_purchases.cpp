// Purchases through the phone's store: prepare on the game server, pay in the store, then hand the receipt to the game
// server, which delivers the goods. A purchase that was paid and not credited stays in the store, and is finished the
// next time the cash shop opens, or after the first entry into a field.

#include <algorithm>

#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "platform/services/service_manager.h"
#include "platform/store/store_iap_helper.h"
#include "protocol/messages/shop.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr int32_t kAlreadyConsumed = static_cast<int32_t>(VessaCode::INAPP_ALREADY_CONSUME);

void Spinner(bool show) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(show);
}

void Tell(std::string text) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnYesPopup(std::move(text));
}

int8_t StoreKind() { return static_cast<int8_t>(StoreIAPHelper::Instance()->Store()); }

void Confirm(const std::string& productId) { StoreIAPHelper::Instance()->ConsumeItem(productId); }

void TellBought(int32_t cashShopIndex) {
  if (const auto row = TableManager::GetShop(cashShopIndex))
    Tell(ToLocales("CashShop_Text_18", ToLocales(row->ItemName)));
}

}  // namespace

void CashShopManager::CheckCashShopMaintance(Owner owner, std::function<void(bool)> open) {
  StoreIAPHelper::Instance()->StatusIAP(std::move(owner), [open = std::move(open)](VessaCode code) {
    if (code == VessaCode::SUCCESS) open(true);
    if (code == VessaCode::INAPP_SHOP_MAINTENANCE) open(false);
  });
}

void CashShopManager::ProcessBuyInAppItem(Checked<const TBL::FLM_Shop::Shop> product) {
  if (_StorePurchasing || !product) return;
  _StorePurchasing = true;
  Spinner(true);
  const std::string productId = product->CashCode;
  Request(this, CTS_PREPARE_INAPP_ITEM_REQT{.StoreType = StoreKind(), .ProductID = productId})
      .OnAck([this, productId](const STC_PREPARE_INAPP_ITEM_ACK&) {
        Spinner(false);
        StoreIAPHelper::Instance()->BuyItem(this, productId, Payload(),
                                            [this, productId](VessaCode code, const ConsumableItem& item) {
                                              AfterStorePurchase(static_cast<int32_t>(code), item, productId);
                                            });
      })
      .OnNak([this](ErrorCode code) {
        Spinner(false);
        _StorePurchasing = false;
        ShowRefusal(code);
      })
      .OnError([this] {
        Spinner(false);
        _StorePurchasing = false;
      });
}

void CashShopManager::BuyInStore(Checked<const TBL::FLM_Shop::Shop> product) {
  if (_StorePurchasing) return;
  CheckCashShopMaintance(this, [this, product](bool open) {
    if (!open) return Tell(ToLocales("Shop_MaintanceMsg"));
    if (ServiceManager::Instance()->Account().CurrentChannel() == Channel::GUEST) {
      return PopupController::Instance()->OnYesWindow(true, ToLocales("CashShop_GuestCannotBuy"));
    }
    ProcessBuyInAppItem(product);
  });
}

// Every failure of the store tells the player and takes the prepared purchase back, so that the server does not wait
// for it.
void CashShopManager::AfterStorePurchase(int32_t code, const ConsumableItem& item, const std::string& productId) {
  switch (static_cast<VessaCode>(code)) {
    case VessaCode::SUCCESS: return PaymentItem(item.product_id.empty() ? productId : item.product_id, item.receipt);
    case VessaCode::INAPP_ALREADY_OWNED:
      // A purchase of this product waits unfinished: it is processed now, unless it is another character's.
      if (item.payload.empty() || item.payload == Payload()) return PaymentItem(productId, item.receipt);
      Tell(ToLocales("CashShop_RequireConsume", item.payload));
      break;
    case VessaCode::USER_CANCEL: Tell(ToLocales("CashShop_Text_19")); break;
    default: Tell(ToLocales("CashShop_Text_20")); break;
  }
  CancelBuyItem();
  _StorePurchasing = false;
}

// Answered here while the request is ours. Offline the request fails at
// once: the spinner goes, and the purchase waits in the store for the next opening. That is told in a line, as the
// popup may be asking whether to sign in again.
void CashShopManager::PaymentItem(const std::string& productId, const std::string& receipt) {
  Spinner(true);
  Request(this,
          CTS_PROCESS_INAPP_ITEM_REQT{
              .StoreType = StoreKind(), .ProductID = productId, .Receipt = receipt, .Subscription = false})
      .OnAck([this](const STC_PROCESS_INAPP_ITEM_ACK& ack) { OnProcessAck(ack.ProductID(), ack.CashShopIndex()); })
      .OnNak([this](const STC_PROCESS_INAPP_ITEM_NAK& nak) {
        ShowRefusal(nak.Code());
        OnProcessNak(nak.ProductID(), nak.BillingErrorCode());
      })
      .OnError([this] {
        Spinner(false);
        _StorePurchasing = false;
        ShowMessage("CashShop_ProcessPending");
      });
}

void CashShopManager::CancelBuyItem() { Send(CTS_PREPARE_INAPP_ITEM_CANCEL_REQT{}); }

void CashShopManager::OnProcessAck(const std::string& productId, int32_t cashShopIndex) {
  EnableCashStoreNewFlag();
  Confirm(productId);
  TellBought(cashShopIndex);
  Spinner(false);
  _StorePurchasing = false;
  StorePurchaseClosed.Emit();
}

// The server has the receipt already: the store may forget it.
void CashShopManager::OnProcessNak(const std::string& productId, int32_t billingErrorCode) {
  if (billingErrorCode == kAlreadyConsumed) Confirm(productId);
  Tell(ToLocales("CashShop_Text_20"));
  Spinner(false);
  _StorePurchasing = false;
}

void CashShopManager::OnProcessReward(const std::string& productId, int32_t cashShopIndex, bool popup) {
  Confirm(productId);
  if (popup) {
    TellBought(cashShopIndex);
    Spinner(false);
  }
  _StorePurchasing = false;
  StorePurchaseClosed.Emit();
}

void CashShopManager::CheckConsumeItems() {
  StoreIAPHelper::Instance()->GetConsumableItems([this](VessaCode code, const std::vector<ConsumableItem>& items) {
    if (code == VessaCode::SUCCESS) Consume(items);
  });
}

// One purchase at a time, each started by the answer to the one before. Another character's purchases stay in the
// store for that character.
void CashShopManager::Consume(std::vector<ConsumableItem> items) {
  const std::string mine = Payload();
  std::erase_if(items, [&](const ConsumableItem& item) {
    return item.receipt.empty() || (!item.payload.empty() && item.payload != mine);
  });
  if (items.empty()) return;
  const std::string productId = items.front().product_id;
  Request(this, CTS_PREPARE_INAPP_ITEM_REQT{.StoreType = StoreKind(), .ProductID = productId})
      .OnAck([this, items = std::move(items)](const STC_PREPARE_INAPP_ITEM_ACK&) { ConsumeProcess(items); })
      .IgnoreNak();
}

// A credited purchase, and one that the server had credited before, are confirmed with the store and the run goes on;
// otherwise the receipt would come back at every opening and hold up those behind it.
void CashShopManager::ConsumeProcess(std::vector<ConsumableItem> items) {
  const ConsumableItem& first = items.front();
  const auto next = [this, items](bool delivered) {
    Confirm(items.front().product_id);
    if (delivered) EnableCashStoreNewFlag();
    Consume(std::vector<ConsumableItem>(items.begin() + 1, items.end()));
  };
  Request(this,
          CTS_PROCESS_INAPP_ITEM_REQT{
              .StoreType = StoreKind(), .ProductID = first.product_id, .Receipt = first.receipt, .Subscription = false})
      .OnAck([next](const STC_PROCESS_INAPP_ITEM_ACK&) { next(true); })
      .OnNak([next](const STC_PROCESS_INAPP_ITEM_NAK& nak) {
        if (nak.BillingErrorCode() == kAlreadyConsumed) next(false);
      });
}

}  // namespace farland
