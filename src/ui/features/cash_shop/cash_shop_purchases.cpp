// Purchases paid on the server from one of the player's currency items, and the guide's free summon.

#include <vector>

#include "data/state/item_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/shop_table.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/shop.h"
#include "rules/char_log_records.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// Summons show their results on the reels instead, when the result notice comes.
bool ShowsReward(const TBL::FLM_Shop::Shop& product) {
  // The two summon types are left out of the reward window; their items are still applied to the
  // inventory.
  return product.RewardGiveType != TBL::RewardGiveType_PolyImmediately &&
         product.RewardGiveType != TBL::RewardGiveType_PetImmediately;
}

}  // namespace

// Sends one purchase and applies its answer: gained items first, then the items changed by paying,
// then the reward window and the callback. `bought` is called on success alone.
void CashShopManager::ProcessBuyCashShop(Checked<const TBL::FLM_Shop::Shop> product, int64_t count, Owner owner,
                                         std::function<void(bool stored)> bought) {
  // The flag is shared with the tutorial purchase, so neither can start while the other waits.
  // Ack, nak and error all clear it; a path that did not would block further purchases.
  if (_Buying || !product) return;
  _Buying = true;
  Request(this,
          CTS_CASH_SHOP_BUY_ITEM_REQT{.BuyShopIndex = static_cast<int32_t>(product->Index), .BuyShopCount = count})
      .OnAck(
          [this, product, owner = std::move(owner), bought = std::move(bought)](const STC_CASH_SHOP_BUY_ITEM_ACK& ack) {
            _Buying = false;
            char_buy_item::send(-1);
            ItemManager& items = *ItemManager::Instance();
            std::vector<ReceiveItemInfo> rewards;
            for (const UpdateItemInfo& gained : ack.ItemList()) {
              // Applied for summons too, before the choice of what to show.
              items.Apply(gained, ItemAnswer::Gain);
              if (ShowsReward(*product))
                rewards.push_back({gained.ItemSeq(), gained.ItemIndex(), 0, gained.ItemAddCount()});
            }
            items.ApplyAll(ack.DelItemList(), ItemAnswer::Update);
            // A summon leaves the list empty, so no reward window opens for it.
            if (!rewards.empty()) {
              if (const auto display = RewardDisplayer::Instance()) display->CallRewardDisplayerList(rewards);
            }
            // The answer tells whether the purchase went to the storage; the callback gets the
            // same value.
            if (ack.StoreSend()) EnableCashStoreNewFlag();
            // The owner may be gone by the time the answer comes. The inventory is updated
            // regardless, and the callback alone is skipped.
            if (owner && bought) bought(ack.StoreSend());
          })
      .OnNak([this](ErrorCode code) {
        _Buying = false;
        ShowRefusal(code);
      })
      .OnError([this] { _Buying = false; });
}

void CashShopManager::ReqTutorialBuyCashShop(int8_t type, Owner owner, std::function<void()> done) {
  // A second click before the answer is dropped, and its `done` is never called.
  if (_Buying) return;
  _Buying = true;
  Request(this, CTS_TUTORIAL_GACHA_REQT{.Type = type})
      .OnAck([this, owner = std::move(owner), done = std::move(done)] {
        _Buying = false;
        // The tutorial hears of the success before `done` runs, which for the buy popup means
        // before it closes.
        Publish(TutorialEvent{TutorialType::CASHSHOBUYSTART});
        if (const auto top = TopMenuController::Instance()) top->OnShopEffect(false);
        if (owner && done) done();
      })
      .OnNak([this](ErrorCode code) {
        _Buying = false;
        // A refusal also resets the guide quest's order, which a failed request does not.
        UserInfo::Instance()->GuideQuestOrder = 0;
        ShowRefusal(code);
      })
      .OnError([this] { _Buying = false; });
}

}  // namespace farland
