#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/scene/routine.h"
#include "ui/features/cash_shop/view/slot_machine_reel.h"

namespace farland {

// The reel of the polymorph and pet combination screens. A skip stops it at once: its own listener, the first one,
// recentres it and reports Finish to everybody before the others hear the Skip.
class SlotMachine : public SlotMachineReel {
 public:
  void Initstallize();
  // Ignored while it spins. The entry at `swapArrayNum` and the first change places, so the result stands first.
  void StartSlotMachine(std::vector<int32_t> items, int32_t swapArrayNum);
  void SkipSlotMachine() { reel.SetStatus(ReelStatus::Skip); }
  // Only the items of the result stay, in the window.
  void SkipProcessPoly(const TBL::FLM_Poly::Poly& poly);
  void SkipProcessPet(const TBL::FLM_Pet::Pet& pet);
  // The same, at rest and without the mask.
  void FinishProcessPoly(const TBL::FLM_Poly::Poly& poly);
  void FinishProcessPet(const TBL::FLM_Pet::Pet& pet);
  // The result effect of each item of the result, one after another.
  Routine MakeResultEffectPoly(const TBL::FLM_Poly::Poly& poly);
  Routine MakeResultEffectPet(const TBL::FLM_Pet::Pet& pet);

 private:
  void OnCreate() override;
  void OnSkip(ReelStatus status);
  template <class Shows>
  void KeepOnly(Shows shows);
};

}  // namespace farland
