#include <map>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/login_info.h"
#include "sandbox/game/handlers.h"
#include "support/strings.h"

namespace farland::sandbox {
namespace {

constexpr int kSlotCount = 43;

struct QuickBar {
  std::map<int, QuickSlotInfoT> slots;
};

}  // namespace

// The client finds a stack by its index when the sequence is 0.
SANDBOX_HOOK(Created, world, character) {
  const auto stats = world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(character.unitIndex);
  if (!stats) return;
  const auto kit = world.Table<TBL::FLM_Item::RootObject>().DefaultUnitItem.Find(static_cast<int>(stats->ClassType));
  if (!kit) return;
  int8_t slot = 0;
  for (const std::string& itemIndex : kit->DefaultQuickSolt) {
    character.Get<QuickBar>().slots[slot] = {
        .SlotIndex = slot, .SlotType = QuickSlotType::Item, .ItemIndex = ParseNumber<int32_t>(itemIndex).value_or(0)};
    ++slot;
  }
}

SANDBOX_HOOK(Login, world, character) {
  STC_QUICKSLOT_LIST_NTFT list;
  for (const auto& [number, slot] : character.Get<QuickBar>().slots) list.QuickSlotList.push_back(slot);
  character.Send(list);
}

SANDBOX_HANDLER(CTS_QUICK_SLOT_REQ, call, request) {
  const auto slot = request.QuickSlotData();
  Require(slot && slot->SlotIndex() >= 0 && slot->SlotIndex() < kSlotCount, ErrorCode::State_Error);
  auto& slots = call.Player().Get<QuickBar>().slots;
  if (slot->SlotType() == QuickSlotType::Close) {
    slots.erase(slot->SlotIndex());
  } else {
    slots[slot->SlotIndex()] = Unpack(*slot);
  }
  call.Reply(STC_QUICK_SLOT_ACKT{});
}

}  // namespace farland::sandbox
