// The strips that the summon reels spin through before they stop on the result.

#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/random.h"
#include "ui/features/cash_shop/view/slot_machine_single.h"
#include "ui/features/cash_shop/view/slot_machine_system.h"

namespace farland {
namespace {

// Fakes beside the result: a full strip has 15 entries, the result first.
constexpr int kFakes = 14;
constexpr int kItemCopies = 5;

}  // namespace

// The result leads the strip, and the fakes after it come from the items of the given gacha group.
// Kinds other than POLY and PET get a strip of the result alone.
std::vector<int32_t> SlotMachineSystem::MakeFakeCards(int32_t result, uint32_t group) {
  std::vector<int32_t> strip{result};
  const SummonKind kind = CheckMode(static_cast<uint32_t>(result));
  if (kind != SummonKind::POLY && kind != SummonKind::PET) return strip;
  std::vector<int32_t> candidates;
  for (const auto& row : TableManager::GetGachaList(group)) {
    const auto item = TableManager::GetItem(row->ItemIndex);
    // A row whose item is not in the table gives no candidate, so the candidates can end up empty;
    // the loop below then stops at once.
    if (item) candidates.push_back(static_cast<int32_t>(kind == SummonKind::POLY ? item->PolyIndex : item->PetIndex));
  }
  // Drawn without repeats; a small group is drawn through again.
  std::vector<int32_t> pool;
  while (std::ssize(strip) <= kFakes && !candidates.empty()) {
    // With 5 candidates the 14 draws use up the pool twice and then take 4 more.
    if (pool.empty()) pool = candidates;
    const auto drawn = pool.begin() + Random().Range(0, static_cast<int>(pool.size()));
    strip.push_back(*drawn);
    pool.erase(drawn);
  }
  return strip;
}

std::vector<int32_t> SlotMachineSystem::SummonUnits(std::span<const SummonResult> results) {
  std::vector<int32_t> units;
  // A result with an AddCount of 3 becomes three units; 0 or less still gives one, so no result
  // drops out.
  for (const SummonResult& result : results) units.insert(units.end(), std::max(result.AddCount, 1), result.Index);
  return units;
}

std::vector<uint32_t> SlotMachineSystem::SG_MakeFake(uint32_t data) {
  std::vector<uint32_t> strip{data};
  const SummonKind kind = CheckMode(data);
  SlotMachineSingle& reel = *slotMachineSingle;
  if (kind == SummonKind::POLY) {
    const auto& rows = TBL::FLM_Poly::RootObject::root().Poly;
    // Drawn from the whole table, so repeats can occur here; an empty table leaves the result
    // alone.
    for (int i = 0; i < kFakes && rows.size() > 0; ++i) {
      strip.push_back(rows.At(Random().Range(0, static_cast<int>(rows.size())))->Index);
    }
    reel._SlotMachineType = SlotMachineType::POLY;
  } else if (kind == SummonKind::PET) {
    const auto& rows = TBL::FLM_Pet::RootObject::root().Pet;
    for (int i = 0; i < kFakes && rows.size() > 0; ++i) {
      strip.push_back(rows.At(Random().Range(0, static_cast<int>(rows.size())))->Index);
    }
    reel._SlotMachineType = SlotMachineType::PET;
  } else {
    // The result is already in, so 4 more copies make the 5.
    strip.insert(strip.end(), kItemCopies - 1, data);
    reel._SlotMachineType = SlotMachineType::ENCHANT;
  }
  return strip;
}

}  // namespace farland
