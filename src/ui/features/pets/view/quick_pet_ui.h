#pragma once

#include <vector>

#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

class CollectionSlot;
class Dropdown;
class ScrollView;
struct PetInfo;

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
  void AddPetList(const PetInfo& record);
  void UpdatePetList();
  void UpdateMyPetTitle();

  int _SelectTapIndex = -1;
  std::vector<Ref<CollectionSlot>> _PetList;
  Ref<CollectionSlot> _SelectPetSlot;
  Control<Dropdown> _DropdownMenu{this, "DropdownMenu"};
  Control<ScrollView> _LastPetGrid{this, "LastPetGrid"};
  Control<SceneObject> _NoPets{this, "NoPets"};
};

}  // namespace farland
