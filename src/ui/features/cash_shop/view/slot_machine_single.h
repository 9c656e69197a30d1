#pragma once

#include <cstdint>
#include <vector>

#include "ui/features/cash_shop/view/slot_machine_reel.h"

namespace farland {

// The reel of the single summon. Whatever its phases, it ends with the result in its window.
class SlotMachineSingle : public SlotMachineReel {
 public:
  void Initstallize();
  // Ignored while it spins.
  void StartSlotMachine(const std::vector<uint32_t>& items);
  void SkipProcess();

 private:
  void OnCreate() override;

  Control<SceneObject> slotFrame{this, "SlotFrame"};
};

}  // namespace farland
