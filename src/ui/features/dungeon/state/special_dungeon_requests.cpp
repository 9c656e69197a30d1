// The dungeon requests whose answers change the bag.

#include <memory>
#include <utility>
#include <vector>

#include "data/state/item_manager.h"
#include "net/client/command.h"
#include "net/client/request.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/snake_tower.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"

namespace farland {

void SpecialDungeonManager::ReqAddPlayTime(int32_t dungeonIndex, uint32_t dungeonGroup, Owner owner,
                                           std::function<void(const STC_DUNGEON_ADD_PLAYTIME_ACK&)> shown) {
  Request(this, CTS_DUNGEON_ADD_PLAYTIME_REQT{.DungeonIndex = dungeonIndex, .UseCount = 1})
      .OnAck([this, dungeonGroup, owner = std::move(owner),
              shown = std::move(shown)](const STC_DUNGEON_ADD_PLAYTIME_ACK& ack) {
        // The record and the bag are written before the window is told, so `shown` can read both
        // as they stand after the purchase. For a group with no stored record the refresh does
        // nothing, while the payment is still booked.
        RefreshStageDungeonInfo(dungeonGroup, static_cast<float>(ack.RemainSec()), ack.UseCount());
        if (const auto paid = ack.UseItem()) ItemManager::Instance()->Apply(*paid, ItemAnswer::Update);
        if (owner) shown(ack);
      })
      .OnError([] {});
}

void SpecialDungeonManager::ReqSnakeTowerCharge(int64_t consumeItemSeq, Owner owner,
                                                Shown<STC_SNAKE_TOWER_ENTER_CHARGE_ACK> callbacks) {
  // The last function books the payment and does not look at the owner; what the window does with
  // the answer stays in its own callbacks.
  Command(this, CTS_SNAKE_TOWER_ENTER_CHARGE_REQT{.ConsumeItemSeq = consumeItemSeq}, std::move(owner),
          std::move(callbacks), [](const STC_SNAKE_TOWER_ENTER_CHARGE_ACK& ack) {
            if (const auto paid = ack.UpdateItemList()) ItemManager::Instance()->Apply(*paid, ItemAnswer::Update);
          });
}

void SpecialDungeonManager::ReqSnakeTowerSweep(int32_t towerIndex, Owner owner, SweepShown callbacks) {
  // Three handlers need these callbacks but they can be moved just once, so the handlers share one
  // copy.
  auto shared = std::make_shared<SweepShown>(std::move(callbacks));
  Request(this, CTS_SNAKE_TOWER_SWEEP_REQT{.SnakeTowerIndex = towerIndex})
      .OnAck([owner, shared](const STC_SNAKE_TOWER_SWEEP_ACK& ack) {
        std::vector<ReceiveItemInfo> gained;
        for (const auto& stack : ack.UpdateItemList()) {
          // What is shown is the change that Apply returns, not the stack's new total: a stack
          // grown from 10 to 15 is listed as 5.
          const int64_t change = ItemManager::Instance()->Apply(stack, ItemAnswer::Gain);
          gained.push_back({.ItemSeq = stack.ItemSeq(), .ItemIndex = stack.ItemIndex(), .ItemCount = change});
        }
        // Asked after the loop, so that the swept items reach the bag even when the window has
        // gone.
        if (owner) shared->shown(ack.EnableSweepCount(), gained);
      })
      .OnNak([owner, shared](ErrorCode code) {
        if (owner) shared->refused(code);
      })
      .OnError([owner, shared] {
        if (owner) shared->failed();
      });
}

}  // namespace farland
