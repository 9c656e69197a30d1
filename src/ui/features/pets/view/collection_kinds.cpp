// The forms and the pets, told apart for the half of their windows that is one logic over two sets of tables.

#include <utility>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "ui/features/cash_shop/view/slot_machine.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pets/view/collection_frame.h"
#include "ui/features/pets/view/collection_slot.h"

namespace farland {

// A set of compile-time choices that CollectionKindFrame reads by name through Kind. It has static
// members alone, so no object of it is needed. Each name the template uses must exist here and in
// PetKind with a matching shape, or one of the two instantiations at the end fails to compile.
struct FormKind {
  static constexpr bool kIsPet = false;
  static constexpr const char* kCellLayout = "ui/pets/poly_slot";
  static constexpr size_t kMaterials = 3;
  static auto CombineByList(int32_t grade, const std::vector<uint32_t>& list) {
    return TableManager::GetPolyCombineByPolyList(grade, list);
  }
  static auto CombineRandom(int32_t grade) { return TableManager::GetPolyCombineRandom(grade); }
  static constexpr auto kRequest = &CollectionManager::ReqPolyCombine;
  // A pointer to a data member, not a value: UnitOfItem applies it to an item row, so the same
  // code reads PolyIndex here and PetIndex for pets.
  static constexpr auto kItemUnit = &TBL::FLM_Item::Item::PolyIndex;
  static constexpr auto kNewMarks = &CollectionManager::NewForms;
  static constexpr auto kClearNewMarks = &CollectionManager::ClearNewForms;
  static auto Row(int32_t index) { return TableManager::GetPoly(index); }
  static constexpr auto kFinish = &SlotMachine::FinishProcessPoly;
  static constexpr auto kSkip = &SlotMachine::SkipProcessPoly;
  static constexpr auto kResultEffect = &SlotMachine::MakeResultEffectPoly;
};

// The pets' side of the same choices. A fusion takes four materials here against three for forms,
// and MaterialCount passes that number to the shared window code.
struct PetKind {
  static constexpr bool kIsPet = true;
  static constexpr const char* kCellLayout = "ui/pets/pet_slot";
  static constexpr size_t kMaterials = 4;
  static auto CombineByList(int32_t grade, const std::vector<uint32_t>& list) {
    return TableManager::GetPetCombineByPolyList(grade, list);
  }
  static auto CombineRandom(int32_t grade) { return TableManager::GetPetCombineRandom(grade); }
  static constexpr auto kRequest = &CollectionManager::ReqPetCombine;
  static constexpr auto kItemUnit = &TBL::FLM_Item::Item::PetIndex;
  static constexpr auto kNewMarks = &CollectionManager::NewPets;
  static constexpr auto kClearNewMarks = &CollectionManager::ClearNewPets;
  static auto Row(int32_t index) { return TableManager::GetPet(index); }
  static constexpr auto kFinish = &SlotMachine::FinishProcessPet;
  static constexpr auto kSkip = &SlotMachine::SkipProcessPet;
  static constexpr auto kResultEffect = &SlotMachine::MakeResultEffectPet;
};

// Gives -1 when the table has no row for the index, so callers must handle a negative grade.
template <class Kind>
int32_t CollectionKindFrame<Kind>::GradeOf(int32_t index) const {
  const auto row = Kind::Row(index);
  return row ? static_cast<int32_t>(row->Grade) : -1;
}

template <class Kind>
std::optional<CollectionShelf::Place> CollectionKindFrame<Kind>::PlaceOf(int32_t index) const {
  const auto row = Kind::Row(index);
  // An index without a row has no place on the shelf; the empty optional keeps it apart from a
  // real grade and order of 0.
  if (!row) return std::nullopt;
  return CollectionShelf::Place{.grade = static_cast<int32_t>(row->Grade), .order = static_cast<int32_t>(row->Order)};
}

template <class Kind>
CollectionKindFrame<Kind>::CollectionKindFrame() {
  // Set at construction, so the grid has its cell layout before any other method of the window
  // runs.
  this->_Grid.SetRowLayout(Kind::kCellLayout);
}

template <class Kind>
size_t CollectionKindFrame<Kind>::MaterialCount() const {
  return Kind::kMaterials;
}

template <class Kind>
bool CollectionKindFrame<Kind>::IsPet() const {
  return Kind::kIsPet;
}

template <class Kind>
std::optional<CollectionFrame::Recipe> CollectionKindFrame<Kind>::FindRecipe(
    int32_t grade, const std::vector<int32_t>& materials) const {
  // The table lookup takes unsigned indices, so the list is copied and converted element by
  // element, in the same order.
  const std::vector<uint32_t> list(materials.begin(), materials.end());
  auto row = Kind::CombineByList(grade, list);
  // The exact list is tried first and the grade's random recipe only stands in when that finds
  // nothing. Asked the other way round, the random row would hide the recipes made for particular
  // materials.
  if (!row) row = Kind::CombineRandom(grade);
  if (!row) return std::nullopt;
  // The values fill Recipe by position, so their order must follow its fields: recipe index, gacha
  // index, cost item, cost count.
  return Recipe{static_cast<int32_t>(row->Index), row->GachaIndex, row->CostItemIndex, row->CostItemCnt};
}

// The materials are moved into the request, so this copy must not be used afterwards. The lambda
// clears _sendServerReq when the manager calls it; nothing here sets that flag.
template <class Kind>
void CollectionKindFrame<Kind>::SendCombine(const Recipe& recipe, std::vector<int32_t> materials) {
  (CollectionManager::Instance().Get()->*Kind::kRequest)(recipe.index, std::move(materials), this,
                                                         [this] { this->_sendServerReq = false; });
}

template <class Kind>
int32_t CollectionKindFrame<Kind>::UnitOfItem(uint32_t itemIndex) const {
  const auto item = TableManager::GetItem(itemIndex);
  // An item without a row gives 0, which CollectionSlot::HasRow also counts as no form or pet.
  return item ? static_cast<int32_t>((*item).*Kind::kItemUnit) : 0;
}

// Passes on the manager's reference without a copy, so what the caller holds lives no longer than
// what the manager gave.
template <class Kind>
const std::vector<int32_t>& CollectionKindFrame<Kind>::NewMarks() const {
  return (CollectionManager::Instance().Get()->*Kind::kNewMarks)();
}

template <class Kind>
void CollectionKindFrame<Kind>::ClearNewMarks() {
  (CollectionManager::Instance().Get()->*Kind::kClearNewMarks)();
}

template <class Kind>
void CollectionKindFrame<Kind>::ReelFinish(int32_t result) {
  // A result without a row leaves the slot machine untouched: no finish call reaches it.
  if (const auto row = Kind::Row(result)) ((*this->_ComposeSlotMachine).*Kind::kFinish)(*row);
}

template <class Kind>
void CollectionKindFrame<Kind>::ReelSkip(int32_t result) {
  if (const auto row = Kind::Row(result)) ((*this->_ComposeSlotMachine).*Kind::kSkip)(*row);
}

template <class Kind>
Routine CollectionKindFrame<Kind>::ReelResultEffect(int32_t result) {
  // The row is a local of the coroutine and lives across the co_await, so the reference given to
  // the effect holds until the effect ends. Without a row the routine completes at once.
  if (const auto row = Kind::Row(result)) co_await ((*this->_ComposeSlotMachine).*Kind::kResultEffect)(*row);
}

// The template's bodies are in this .cpp, so other sources link against these two instantiations.
// A further kind needs its own line here.
template class CollectionKindFrame<FormKind>;
template class CollectionKindFrame<PetKind>;

}  // namespace farland
