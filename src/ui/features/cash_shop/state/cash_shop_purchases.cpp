// Purchases paid on the server from one of the player's currency items, and the guide's free summon.

#include <vector>

#include "data/state/item_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/shop.h"
#include "rules/char_log_records.h"
#include "ui/features/cash_shop/state/cash_buy_selection.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr int8_t kGuideSummon = 2;

}  // namespace

// A limited product whose maximum has been reached leaves a count below 1, which is never sent.
void CashShopManager::BuyCashShopItem(const CashBuySelection& buy, Owner owner, std::function<void()> closed) {
  if (!buy.shopItem) return;
  // The guide's buy goes first since it is free: neither the count nor the price is looked at.
  if (buy.IsTutorialBuyOn) return ReqTutorialBuyCashShop(kGuideSummon, std::move(owner), std::move(closed));
  // Comes before the price, because Total() multiplies by the count: with 0 left of a limit the
  // total is 0 whatever the product costs.
  if (buy.selectCount < 1) return ShowMessage("CashShop_LimitReached");
  if (!buy.Affordable()) return;
  const auto product = TableManager::GetShop(buy.selectShopIndex);
  if (!product) return;
  // The store path takes neither the count nor `owner` and `closed`; a credited purchase is told
  // through StorePurchaseClosed instead.
  if (product->BuyType == TBL::BuyType_Cash) return BuyInStore(product);
  // `closed` must hold a function: the wrapper around it is never empty, so the test of `bought`
  // in ProcessBuyCashShop cannot catch an empty one.
  ProcessBuyCashShop(product, buy.selectCount, std::move(owner), [closed = std::move(closed)](bool) { closed(); });
}

// The limit and the level are not checked again: the slot's filter and the server do.
void CashShopManager::BuySummon(const CashBuySelection& buy, Owner owner, std::function<void()> closed) {
  if (!buy.shopItem) return;
  if (buy.IsTutorialBuyOn) return ReqTutorialBuyCashShop(kGuideSummon, std::move(owner), std::move(closed));
  if (!buy.Affordable()) return;
  // A row that is not found needs no test here, as ProcessBuyCashShop ignores a null product.
  ProcessBuyCashShop(TableManager::GetShop(buy.selectShopIndex), buy.selectCount, std::move(owner),
                     [closed = std::move(closed)](bool) { closed(); });
}

void CashShopManager::ProcessBuyCashShop(Checked<const TBL::FLM_Shop::Shop> product, int64_t count, Owner owner,
                                         std::function<void(bool stored)> bought) {
  if (_Buying || !product) return;
  // The guide's summon shares this flag, so a purchase and a free summon also shut each other out.
  _Buying = true;
  Request(this,
          CTS_CASH_SHOP_BUY_ITEM_REQT{.BuyShopIndex = static_cast<int32_t>(product->Index), .BuyShopCount = count})
      .OnAck(
          [this, product, owner = std::move(owner), bought = std::move(bought)](const STC_CASH_SHOP_BUY_ITEM_ACK& ack) {
            // Cleared before `bought` runs, so that the callback can start the next purchase.
            _Buying = false;
            char_buy_item::send(-1);
            ItemManager& items = *ItemManager::Instance();
            std::vector<ReceiveItemInfo> rewards;
            for (const UpdateItemInfo& gained : ack.ItemList()) {
              items.Apply(gained, ItemAnswer::Gain);
              // A summon's gains are applied like any others and are only left out of the popup:
              // two gained items give two rewards for an ordinary product, and an empty list,
              // hence no popup, for a summon.
              if (!IsSummon(*product))
                rewards.push_back({gained.ItemSeq(), gained.ItemIndex(), 0, gained.ItemAddCount()});
            }
            items.ApplyAll(ack.DelItemList(), ItemAnswer::Update);
            if (!rewards.empty()) {
              if (const auto display = RewardDisplayer::Instance()) display->CallRewardDisplayerList(rewards);
            }
            // Lit outside the owner test, so the mark appears even when the window has closed
            // before the answer.
            if (ack.StoreSend()) EnableCashStoreNewFlag();
            if (owner && bought) bought(ack.StoreSend());
          })
      .OnNak([this](ErrorCode code) {
        _Buying = false;
        ShowRefusal(code);
      })
      .OnError([this] { _Buying = false; });
}

void CashShopManager::ReqTutorialBuyCashShop(int8_t type, Owner owner, std::function<void()> done) {
  if (_Buying) return;
  _Buying = true;
  Request(this, CTS_TUTORIAL_GACHA_REQT{.Type = type})
      .OnAck([this, owner = std::move(owner), done = std::move(done)] {
        // Nothing of the answer is read here: success only frees the flag, publishes the guide's
        // event and turns the shop effect off.
        _Buying = false;
        Publish(TutorialEvent{TutorialType::CASHSHOBUYSTART});
        if (const auto top = TopMenuController::Instance()) top->OnShopEffect(false);
        if (owner && done) done();
      })
      .OnNak([this](ErrorCode code) {
        _Buying = false;
        // Only a refusal resets the guide's order; an error leaves it as it was.
        UserInfo::Instance()->GuideQuestOrder = 0;
        ShowRefusal(code);
      })
      .OnError([this] { _Buying = false; });
}

}  // namespace farland
