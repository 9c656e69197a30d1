/*
 * Keeps each character's quick bar: it is filled from the class's default kit at creation, sent
 * whole at login, and changed one slot at a time on request. These steps share the QuickBar held
 * by the character, a map in which a free slot has no entry. A slot that is filled on request also
 * counts towards the quests that ask for it.
 */
#include <map>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/login_info.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/quests.h"
#include "support/strings.h"

namespace farland::sandbox {
namespace {

constexpr int kSlotCount = 43;
constexpr int8_t kFirstSkillSlot = 15;  // Where the right half of the bar begins.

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
  int8_t nextItem = 0, nextSkill = kFirstSkillSlot;
  for (const std::string& entry : kit->DefaultQuickSolt) {
    const int32_t index = ParseNumber<int32_t>(entry).value_or(0);
    const bool isItem = static_cast<bool>(world.Table<TBL::FLM_Item::RootObject>().Item.Find(index));
    // Items and skills count up separately, so entries of item, skill, item land in slots 0, 15
    // and 1. An entry whose number the item table lacks counts as a skill.
    const int8_t slot = isItem ? nextItem++ : nextSkill++;
    character.Get<QuickBar>().slots[slot] = {
        .SlotIndex = slot, .SlotType = isItem ? QuickSlotType::Item : QuickSlotType::Skill, .ItemIndex = index};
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
  // Closing a slot must stay out of this branch: operator[] would put an empty entry back for the
  // slot just erased.
  if (slot->SlotType() != QuickSlotType::Close) {
    AdvanceQuests(call.world, call.Player(), TBL::ChallengeType_QuickSlotEquip, slots[slot->SlotIndex()].ItemIndex);
  }
}

}  // namespace farland::sandbox
