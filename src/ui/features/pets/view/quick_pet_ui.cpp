#include "ui/features/pets/view/quick_pet_ui.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "rules/object_chores.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/features/pets/view/collection_windows.h"

namespace farland {

FARLAND_COMPONENT(PetFastUI);

void PetFastUI::ConfigureExtraObservers() {
  Hear<PetSummoned>(this, [this] { Close(); });
  Hear<PetObtained>(this, [this] {
    if (Opened()) UpdateTap();
  });
  // Both watchers report what they first see, then each change.
  Watch(
      this, [this] { return _DropdownMenu->Value(); },
      [this](int option) {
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
  if (_SelectTapIndex != -1) MakePetList(_SelectTapIndex);
}

// The open list lights the control.
void PetFastUI::DropDownExtend(bool expanded) {
  _DropdownMenu->Object().GetOrAdd<Image>().SetLook(expanded ? "button-open" : "button");
}

void PetFastUI::OnOpened() {
  _SelectPetSlot = nullptr;
  _DropdownMenu->SetValueSilently(0);
  MakePetList(0);
}

void PetFastUI::OnClosed() {
  _SelectPetSlot = nullptr;
  _PetList.clear();
  FLM_Extentions::ClearImmediate(_LastPetGrid->Content());
}

namespace {

// The grade that an option from 1 on lists, 0 for all of them.
int32_t GradeOfOption(int option) { return option == 1 ? 0 : 7 - option; }

}  // namespace

// A rebuild leaves no selection, so the first tap after it only chooses.
void PetFastUI::MakePetList(int option) {
  _PetList.clear();
  _SelectPetSlot = nullptr;
  FLM_Extentions::ClearImmediate(_LastPetGrid->Content());
  const auto& records =
      option == 0 ? UserInfo::Instance()->LastPetList : CollectionManager::OwnedPets(GradeOfOption(option));
  for (const auto& record : records) AddPetList(*record);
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
  if (!TableManager::GetPet(record.PetIndex)) return;
  const Ref<PetSlotView> cell = Instantiate("ui/pets/pet_slot", &_LastPetGrid->Content()).Get<PetSlotView>();
  if (!cell) return;
  cell->IsFast = true;
  cell->SetPetSlot(record);
  cell->Tapped = [this](CollectionSlot& tapped) {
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
  const auto titled = [](std::string_view key, int32_t grade) {
    return ToLocales(key) + "(" + std::to_string(CollectionManager::OwnedPets(grade).size()) + ")";
  };
  std::vector<std::string> options{ToLocales("Collection_UI_001"), titled("PolyUi_013", 0)};
  for (int32_t grade = 5; grade >= 1; --grade)
    options.push_back(titled(fmt::format("TabType_PolyGrade{}", grade), grade));
  const int value = _DropdownMenu->Value();
  _DropdownMenu->SetOptions(options);
  _DropdownMenu->SetValueSilently(value);
}

void PetFastUI::UpdatePetList() { CollectionSlot::MarkSelection(_PetList, _SelectPetSlot.Get()); }

// The pet is chosen in the quick window, which the scroll opens; an open one stays as it is, its choice included.
FARLAND_ITEM_USE(ItemType_PetScroll, use) {
  if (use.isAuto) return std::nullopt;
  if (const auto quick = PetFastUI::Instance(); quick && !quick->Opened()) quick->Open();
  return false;
}

}  // namespace farland
