/*
 * Runs the quick pet window, where a dropdown picks the list and a second tap on a cell summons
 * its pet. Opening, a new option or an obtained pet leads to MakePetList, which drops the old
 * cells, adds new ones from UserInfo and then refreshes the counts in the dropdown's labels. The
 * selected cell belongs to the current list, so it is reset with it.
 */
#include "ui/features/pets/quick_pet_ui.h"

#include <array>
#include <string>
#include <utility>

#include "data/state/user_info.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/object_chores.h"
#include "ui/features/pets/collection_manager.h"
#include "ui/features/pets/collection_slot.h"
#include "ui/features/pets/collection_windows.h"

namespace farland {

FARLAND_COMPONENT(PetFastUI);

void PetFastUI::ConfigureExtraObservers() {
  Hear<PetSummoned>(this, [this] { Close(); });
  Hear<PetObtained>(this, [this] {
    // While the window is closed the news can be ignored, because OnOpened builds the list anew.
    if (Opened()) UpdateTap();
  });
  // Both watchers report what they first see, then each change.
  Watch(
      this, [this] { return _DropdownMenu->Value(); },
      [this](int option) {
        // The check keeps an index without a label from reaching MakePetList, where it would be
        // listed as grade 2.
        if (option >= 0 && std::cmp_less(option, _DropdownMenu->Options().size())) SelectProductTap(option);
      });
  Watch(
      this, [this] { return _DropdownMenu->IsOpen(); }, [this](bool expanded) { DropDownExtend(expanded); });
}

void PetFastUI::SelectProductTap(int option) {
  _SelectTapIndex = option;
  MakePetList(option);
}

void PetFastUI::UpdateTap() {
  // At -1 no option has been recorded, so there is no list to repeat.
  if (_SelectTapIndex != -1) MakePetList(_SelectTapIndex);
}

// The open list lights the control.
void PetFastUI::DropDownExtend(bool expanded) {
  _DropdownMenu->Object().GetOrAdd<Image>().SetLook(expanded ? "button-open" : "button");
}

void PetFastUI::OnOpened() {
  _SelectPetSlot = nullptr;
  // Each opening starts with the recent pets, whatever option was chosen before.
  _DropdownMenu->SetValueSilently(0);
  MakePetList(0);
}

void PetFastUI::OnClosed() {
  _SelectPetSlot = nullptr;
  _PetList.clear();
  FLM_Extentions::ClearImmediate(_LastPetGrid->Content());
}

namespace {

// The grade of each option from 2 on; any other option lists grade 2.
int32_t GradeOfOption(int option) {
  switch (option) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 3;
    case 6: return 1;
    // This also covers option 5, whose label is that of grade 2.
    default: return 2;
  }
}

}  // namespace

// A rebuild leaves no selection, so the first tap after it only chooses.
void PetFastUI::MakePetList(int option) {
  _PetList.clear();
  _SelectPetSlot = nullptr;
  FLM_Extentions::ClearImmediate(_LastPetGrid->Content());
  const UserInfo& user = *UserInfo::Instance();
  if (option == 0) {
    for (const auto& record : user.LastPetList) AddPetList(*record);
  } else {
    for (auto record = user.PetList.rbegin(); record != user.PetList.rend(); ++record) {
      const auto pet = TableManager::GetPet((*record)->PetIndex);
      if (!pet || (*record)->PetCount <= 0) continue;
      // Option 1 passes on its own, so GradeOfOption is asked from 2 on: option 3 lets through
      // grade 4 alone.
      if (option == 1 || pet->Grade == GradeOfOption(option)) AddPetList(**record);
    }
  }
  _NoPets->SetActive(_PetList.empty());
  UpdateMyPetTitle();
}

// A pet named twice among the recent ones shows once, with the count of its older record.
void PetFastUI::AddPetList(const PetInfo& record) {
  const auto same = std::ranges::find_if(_PetList, [&](const auto& cell) { return cell->Index() == record.PetIndex; });
  if (same != _PetList.end()) {
    (*same)->SetCount(record.PetCount);
    return UpdatePetList();
  }
  // The recent list reaches this point unchecked, so a pet without a table row is turned away
  // here.
  if (!TableManager::GetPet(record.PetIndex)) return;
  const Ref<PetSlotView> cell = Instantiate("ui/pets/pet_slot", &_LastPetGrid->Content()).Get<PetSlotView>();
  if (!cell) return;
  cell->IsFast = true;
  cell->SetPetSlot(record);
  cell->Tapped = [this](CollectionSlot& tapped) {
    // Compares the cell itself, so a tap on another cell moves the selection and summons nothing.
    if (_SelectPetSlot.Get() == &tapped) {
      return PetUI::SummonWithScroll({.PetIndex = tapped.Index(), .PetCount = tapped.Count()}, true);
    }
    _SelectPetSlot = &tapped;
    UpdatePetList();
  };
  _PetList.push_back(cell);
}

// There is no option for grade 6: such a pet counts in the total only.
void PetFastUI::UpdateMyPetTitle() {
  std::array<int, 6> counts{};
  int total = 0;
  for (const auto& record : UserInfo::Instance()->PetList) {
    const auto pet = TableManager::GetPet(record->PetIndex);
    if (!pet || record->PetCount <= 0) continue;
    ++total;
    // The bounds keep the index inside the array: grade 6 would fall just past its last place, 5.
    if (pet->Grade >= 1 && pet->Grade <= 5) ++counts[pet->Grade];
  }
  const auto titled = [](std::string_view key, int count) {
    return ToLocales(key) + "(" + std::to_string(count) + ")";
  };
  const int value = _DropdownMenu->Value();
  // With three pets of grade 5 and one of grade 6, the total reads (4) and the label of grade 5
  // reads (3).
  _DropdownMenu->SetOptions({ToLocales("Collection_UI_001"), titled("PolyUi_013", total),
                             titled("TabType_PolyGrade5", counts[5]), titled("TabType_PolyGrade4", counts[4]),
                             titled("TabType_PolyGrade3", counts[3]), titled("TabType_PolyGrade2", counts[2]),
                             titled("TabType_PolyGrade1", counts[1])});
  _DropdownMenu->SetValueSilently(value);
}

void PetFastUI::UpdatePetList() {
  for (const Ref<CollectionSlot>& cell : _PetList) {
    // Without a selection each cell is told false, which clears an earlier mark.
    cell->OnSelected(_SelectPetSlot && cell->Index() == _SelectPetSlot->Index());
  }
}

}  // namespace farland
