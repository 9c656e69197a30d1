// The item requests whose answers change the bag. The store owns them, so that an answer lands although the window
// that asked for it has closed; the window's callback only shows what happened.

#include <utility>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "net/client/request.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/inventory.h"

namespace farland {

void ItemManager::ReqDismantle(std::vector<int64_t> itemSeqs, Owner owner,
                               std::function<void(const STC_ITEM_DISMANTLE_ACK&)> shown) {
  Request(this, CTS_ITEM_DISMANTLE_REQT{.ReqItemSeqList = std::move(itemSeqs)})
      .OnAck([this, owner = std::move(owner), shown = std::move(shown)](const STC_ITEM_DISMANTLE_ACK& ack) {
        ApplyAll(ack.DelItemList(), ItemAnswer::Update);
        ApplyAll(ack.AddItemList(), ItemAnswer::Gain);
        if (owner) shown(ack);
      });
}

void ItemManager::ReqExpandSlot(int64_t paymentSeq, Owner owner, std::function<void()> shown) {
  Request(this, CTS_INVEN_SLOT_EXPANSION_REQT{.InvenType = INVEN_TYPE::NORMAL, .NeedItemSeq = paymentSeq})
      .OnAck([this, owner = std::move(owner), shown = std::move(shown)](const STC_INVEN_SLOT_EXPANSION_ACK& ack) {
        UserInfo::Instance()->ExpansionSlotCount = ack.TotalExpansionSlotNum();
        if (const auto paid = ack.UseItem()) Apply(*paid, ItemAnswer::Gain);
        SetSlotExpansion(ack.TotalExpansionSlotNum());
        if (owner) shown();
      });
}

}  // namespace farland
