// Salvaging equipment. The sandbox gives iron for every piece, by grade, and a crystal for the rare ones.

#include "data/tables/groups/item_table.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/targeting.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

constexpr int32_t kIronIngot = 11050101, kArcaneCrystal = 11050301;

}  // namespace

SANDBOX_HANDLER(CTS_ITEM_DISMANTLE_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const auto& items = call.world.Table<TBL::FLM_Item::RootObject>().Item;
  // Summed over the whole request, so the answer has one entry per product however many pieces
  // were salvaged.
  std::map<int32_t, int64_t> gains;
  std::vector<int64_t> taken;
  for (const int64_t seq : request.ReqItemSeqList()) {
    const Item& item = bag.At(seq);
    const auto row = items.Find(item.ItemIndex);
    // A sequence number listed twice is refused, since it would earn its gains twice for one item.
    Require(row && row->DismantleIndex != 0 && row->ItemUseType == TBL::ItemUseType_Equip && item.EquipType == 0 &&
                item.ItemLock == 0 && std::ranges::find(taken, seq) == taken.end(),
            ErrorCode::eFailure_Item_NotUsable);
    taken.push_back(seq);
    // A piece of grade 2 gives 4 ingots and no crystal; one of grade 4 gives 8 ingots and one
    // crystal.
    gains[kIronIngot] += 2 * static_cast<int64_t>(row->Grade);
    if (row->Grade >= 3) gains[kArcaneCrystal] += 1;
  }
  Require(!taken.empty(), ErrorCode::State_Error);

  STC_ITEM_DISMANTLE_ACKT answer;
  // Items leave the bag after the whole list has passed, so one unusable piece refuses the request
  // without loss. Each stack goes in full.
  for (const int64_t seq : taken) answer.DelItemList.push_back(bag.Take(seq, bag.At(seq).ItemCount));
  for (const auto& [index, count] : gains) {
    const ServerItemInfoT total = bag.Add(call.world, index, count);
    answer.AddItemList.push_back(UpdateItemInfoT{
        .ItemSeq = total.ItemSeq, .ItemIndex = index, .ItemAddCount = count, .ItemTotCount = total.ItemCount});
  }
  call.Reply(answer);
}

}  // namespace farland::sandbox
