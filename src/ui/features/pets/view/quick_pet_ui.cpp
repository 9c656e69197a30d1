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
#include "ui/framework/bind.h"

namespace farland {

FARLAND_COMPONENT(PetFastUI);

void PetFastUI::ConfigureExtraObservers() {
  Bind(this, Object().Find("NoPets"), _Pets.Listed(), [](int count) { return count == 0; });
  _Pets.Tapped.Subscribe(this, [this](const PetInfo& pet) { OnTapped(pet); });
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
  _DropdownMenu->SetValueSilently(0);
  MakePetList(0);
}

void PetFastUI::OnClosed() { _Pets.Clear(); }

// A rebuild leaves no selection, so the first tap after it only chooses.
void PetFastUI::MakePetList(int option) {
  _Pets.Show(CollectionManager::QuickPets(option));
  UpdateMyPetTitle();
}

// A second tap on the chosen pet summons it; the list then selects what was tapped.
void PetFastUI::OnTapped(const PetInfo& pet) {
  const PetInfo* chosen = SelectPetSlot();
  if (chosen && chosen->PetIndex == pet.PetIndex) PetUI::SummonWithScroll(pet, true);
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

// The pet is chosen in the quick window, which the scroll opens; an open one stays as it is, its choice included.
FARLAND_ITEM_USE(ItemType_PetScroll, use) {
  if (use.isAuto) return std::nullopt;
  if (const auto quick = PetFastUI::Instance(); quick && !quick->Opened()) quick->Open();
  return false;
}

}  // namespace farland
