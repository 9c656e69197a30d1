#include "ui/features/cash_shop/view/slot_machine_single.h"

#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(SlotMachineSingle);

void SlotMachineSingle::OnCreate() {
  reel.onSettled = [this] { reel.PlaceResult(); };
}

void SlotMachineSingle::Initstallize() {
  slotFrame->SetActive(false);
  reel.Reset();
  Clear();
  _Strip->SetLocalPosition(Vec3(0));
  OffMask();
}

void SlotMachineSingle::StartSlotMachine(const std::vector<uint32_t>& items) {
  if (reel.IsRunning()) return;
  reel.actionType = ReelStop::TikTok;
  Initstallize();
  originalItemArray.assign(items.begin(), items.end());
  AddItems(originalItemArray);
  slotFrame->SetActive(true);
  OnMask();
  reel.SlotMachineStart();
}

// The strip stops at once, its movements with it, and the result takes the window.
void SlotMachineSingle::SkipProcess() {
  reel.PlaceResult();
  Place();
  reel.SetStatus(ReelStatus::Finish);
}

}  // namespace farland
