#pragma once

#include "data/state/character_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// The side window that calls a pet: the recent ones, a tap chooses and a second tap summons.
class PetFastUI : public Window<PetFastUI, UIType::LEFT> {
 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  // Option 0 lists the recent pets, 1 every owned one, 2 to 6 the owned ones of grade 5 down to 1.
  void MakePetList(int option);
  void SelectProductTap(int option);
  void UpdateTap();
  void DropDownExtend(bool expanded);
  void OnTapped(const PetInfo& pet);
  // The chosen pet, or none.
  const PetInfo* SelectPetSlot() const { return _Pets.Selection(); }
  void UpdateMyPetTitle();

  int _SelectTapIndex = -1;
  Control<Dropdown> _DropdownMenu{this, "DropdownMenu"};
  BoundList<PetSlotView> _Pets{this, "LastPetGrid", "ui/pets/pet_slot"};
};

}  // namespace farland
