// The reward that a full pity count lets the player claim.

#include <vector>

#include "data/state/item_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/guide.h"
#include "support/at_scope_end.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

// A claimed reward: the gauge shows it complete until the server counts anew.
constexpr int32_t kClaimed = 30000;

}  // namespace

// Both room checks come before the flag is set, so a claim turned away for lack of room leaves
// nothing to undo and can be tried again at once.
void CashShopManager::ReqCeilingReward(int32_t rewardIndex, int8_t type) {
  const std::vector<ReceiveItemInfo> reward{{.ItemIndex = rewardIndex, .ItemCount = 1}};
  const ItemManager& items = *ItemManager::Instance();
  if (!items.IsCanGetRewards_SlotCount(reward)) return ShowMessage("SystemMsg_InventoryMail");
  if (!items.IsCanGetRewards_Weight(reward)) return ShowMessage("eFailure_Inven_WeightLimit");
  if (_CeilingRequesting) return;
  // Each of the three answers below clears this flag. One that left it set would block every later
  // claim until Init() resets it.
  _CeilingRequesting = true;
  Request(this, CTS_CEILING_REWARD_REQT{.Type = type, .RewardItemIndex = rewardIndex})
      .OnAck([this](const STC_CEILING_REWARD_ACK& ack) {
        // The request is over whatever its answer holds; an answer without its item claims nothing.
        const AtScopeEnd settle([this] { _CeilingRequesting = false; });
        const ServerItemInfo& item = *ack.RewardItem();
        UserInfo& user = *UserInfo::Instance();
        // The gauge is picked by the type in the answer, not by the one that was sent. With any
        // other type both counts stay as they are, and the item is still applied.
        if (ack.Type() == 1) user.CeilingPolyCount.Set(kClaimed);
        if (ack.Type() == 2) user.CeilingPetCount.Set(kClaimed);
        ItemManager::Instance()->Apply(item);
        const std::vector<ReceiveItemInfo> shown{
            {item.ItemSeq(), item.ItemIndex(), item.ItemLevel(), item.ItemCount()}};
        // The bag is already up to date here, so a missing displayer costs only the popup.
        if (const auto display = RewardDisplayer::Instance()) display->CallRewardDisplayerList(shown);
      })
      .OnNak([this](ErrorCode code) {
        _CeilingRequesting = false;
        ShowRefusal(code);
      })
      .OnError([this] { _CeilingRequesting = false; });
}

std::vector<PityChoice> CashShopManager::PolyPityChoices() {
  std::vector<PityChoice> choices;
  const auto row = TableManager::GetUseCeilingPoly();
  if (!row) return choices;
  for (const uint32_t rewardIndex : row->RewardIndex) {
    const auto item = TableManager::GetItem(rewardIndex);
    // An index without an item row still gets its choice, with both pointers null, so the choices
    // keep step with RewardIndex: three indexes whose second has no row give three choices, the
    // second one empty.
    choices.push_back({item, item ? TableManager::GetPoly(item->PolyIndex) : nullptr});
  }
  return choices;
}

void CashShopManager::ReqPetCeilingReward() {
  const auto row = TableManager::GetUseCeilingPet();
  // The empty test must come first, as front() on an empty list is undefined.
  if (row && !row->RewardIndex.empty()) ReqCeilingReward(static_cast<int32_t>(row->RewardIndex.front()), 2);
}

}  // namespace farland
