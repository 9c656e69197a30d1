/*
 * Runs a reel whose result is the first item, then reduces the strip to that result and plays its
 * effect. StartSlotMachine clears the old strip, puts the result first and starts the spin. The
 * process methods hide the items whose table index differs, and the Finish variants also bring the
 * strip to rest and remove the mask.
 */
#include "ui/features/cash_shop/view/slot_machine.h"

#include <utility>

#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/layout.h"
#include "ui/features/cash_shop/view/slot_machine_item.h"

namespace farland {

FARLAND_COMPONENT(SlotMachine);

void SlotMachine::OnCreate() {
  reel.OnStatusChange([this](ReelStatus status) { OnSkip(status); });
}

void SlotMachine::OnSkip(ReelStatus status) {
  if (status != ReelStatus::Skip) return;
  // The spin ends before the items are placed, so no later frame scrolls them away again.
  reel.Recentre();
  Place();
  // This call is nested inside the change to Skip, so listeners hear Finish first, but the status
  // stored in the end is Skip. A new start is still possible, since only Running blocks it.
  reel.SetStatus(ReelStatus::Finish);
}

void SlotMachine::Initstallize() {
  Clear();
  reel.Reset();
  _Strip->SetLocalPosition(Vec3(0));
  OnMask();
}

void SlotMachine::StartSlotMachine(std::vector<int32_t> items, int32_t swapArrayNum) {
  if (reel.IsRunning()) return;
  reel.actionType = ReelStop::TikTok;
  Initstallize();
  // With items 7, 8, 9 and a value of 2 the strip becomes 9, 8, 7. Zero, negative and too large
  // values leave the order alone.
  if (swapArrayNum > 0 && std::cmp_less(swapArrayNum, items.size())) {
    std::swap(items[static_cast<size_t>(swapArrayNum)], items.front());
  }
  originalItemArray = items;
  AddItems(items);
  reel.SlotMachineStart();
}

template <class Shows>
void SlotMachine::KeepOnly(Shows shows) {
  for (const auto& item : SlotItemList()) {
    if (!item) continue;
    const bool kept = shows(*item);
    item->SetActive(kept);
    // Kept items all move to the strip's origin, so several with the same index lie on top of each
    // other.
    if (kept) item->Object().SetLocalPosition(Vec3(0));
  }
}

void SlotMachine::SkipProcessPoly(const TBL::FLM_Poly::Poly& poly) {
  KeepOnly([&](const SlotMachineItem& item) { return item._PolyTable && item._PolyTable->Index == poly.Index; });
}

void SlotMachine::SkipProcessPet(const TBL::FLM_Pet::Pet& pet) {
  KeepOnly([&](const SlotMachineItem& item) { return item._PetTable && item._PetTable->Index == pet.Index; });
}

// The reel stops first: a strip that still moves would be placed again over what is kept.
void SlotMachine::FinishProcessPoly(const TBL::FLM_Poly::Poly& poly) {
  reel.Recentre();
  SkipProcessPoly(poly);
  _Strip->SetLocalPosition(Vec3(0));
  OffMask();
}

void SlotMachine::FinishProcessPet(const TBL::FLM_Pet::Pet& pet) {
  reel.Recentre();
  SkipProcessPet(pet);
  _Strip->SetLocalPosition(Vec3(0));
  OffMask();
}

Routine SlotMachine::MakeResultEffectPoly(const TBL::FLM_Poly::Poly& poly) {
  OnMask();
  // Copied before the first wait, because the referenced row might not outlive the suspended
  // routine.
  const uint32_t index = poly.Index;
  for (const auto& item : SlotItemList()) {
    if (item && item->_PolyTable && item->_PolyTable->Index == index) co_await item->MakeResultEffect();
  }
}

// A pet item has no result effect of its own, so this only waits on the items it finds.
Routine SlotMachine::MakeResultEffectPet(const TBL::FLM_Pet::Pet& pet) {
  OnMask();
  const uint32_t index = pet.Index;
  for (const auto& item : SlotItemList()) {
    if (item && item->_PetTable && item->_PetTable->Index == index) co_await item->MakeResultEffect();
  }
}

}  // namespace farland
