/*
 * Fills one strip view from the data tables. SettingView notes the place and index, then the
 * face's kind picks one of three loaders; each keeps the row it looked up, puts a sprite from its
 * own atlas on the slot image and hands the grade to SetGrade. A failed lookup returns early and
 * leaves the pictures as they were. MakeResultEffect depends on the polymorph row kept by that
 * earlier call.
 */
#include "ui/features/cash_shop/view/slot_machine_item.h"

#include <fmt/format.h>
#include <string>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(SlotMachineItem);

void SlotMachineItem::SettingView(const ReelFace& face, int place) {
  Object().SetName("Item_" + std::to_string(place));
  ItemOriginalArrayIndex = place;
  ItemIndex = static_cast<uint32_t>(face.Index);
  switch (face.Kind) {
    case SlotMachineType::POLY: SettingViewPoly(face.Index); break;
    case SlotMachineType::PET: SettingViewPet(face.Index); break;
    case SlotMachineType::ENCHANT: SettingViewItem(face.Index); break;
    // NONE and MAX still rename the object and set both indices, but load no row or picture.
    default: break;
  }
}

// The row is kept before the unit and its resource are checked, so MakeResultEffect can run even
// when the face could not be set.
void SlotMachineItem::SettingViewPoly(int32_t polyIndex) {
  _PolyTable = TableManager::GetPoly(polyIndex);
  if (!_PolyTable || !TableManager::GetUnitData(_PolyTable->PolyUnitIndex)) return;
  const auto ani = TableManager::GetResourceAni(_PolyTable->PolyUnitIndex, TBL::ItemType_None);
  if (!ani) return;
  VessaAddressableManager::SetImageSprite(_SlotImg, "atlas_poly", ani->UnitImageFile);
  SetGrade(_PolyTable->Grade);
}

void SlotMachineItem::SettingViewPet(int32_t petIndex) {
  _PetTable = TableManager::GetPet(petIndex);
  if (!_PetTable) return;
  VessaAddressableManager::SetImageSprite(_SlotImg, "atlas_pet", _PetTable->PetUnitImg);
  SetGrade(_PetTable->Grade);
}

void SlotMachineItem::SettingViewItem(int32_t itemIndex) {
  _ItemTable = TableManager::GetItem(itemIndex);
  if (!_ItemTable) return;
  VessaAddressableManager::SetImageSprite(_SlotImg, "atlas_item", _ItemTable->IconImgName);
  SetGrade(static_cast<int>(_ItemTable->Grade));
}

// A grade without a backdrop keeps the template's.
void SlotMachineItem::SetGrade(int grade) {
  // Grade 3 gives "bg_list_grade03"; 0 or 7 returns here.
  if (grade < 1 || grade > 6) return;
  VessaAddressableManager::SetImageSprite(_SlotBgImg, "atlas_common", fmt::format("bg_list_grade{:02}", grade));
}

Routine SlotMachineItem::MakeResultEffect() {
  // One effect over the result, not a list.
  if (!_PolyTable) co_return;
  const Ref<SceneObject> effect = co_await VessaAddressableManager::InstantiateAsset(
      "effect_select_line_05_up", _CompleteUpEffectParent.Get(), false, {0, 0, 0.1f});
  (void)effect;
}

}  // namespace farland
