/*
 * Keeps and draws one cell of a form or pet collection. SetPolySlot and SetPetSlot look up the
 * table row, Fill stores the numbers and paints the grade, and OnHaveCheck then tints the icon and
 * names the object from the stored order, so Fill has to come first. SettingView reaches either
 * kind through the virtual ShowRecord and sets the marks and visibility afterwards. The flashes
 * for a tap and for setting a record hide themselves through counted timers.
 */
#include "ui/features/pets/view/collection_slot.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "ui/features/pets/state/collection_shelf.h"

namespace farland {
namespace {

constexpr double kClickEffectSeconds = 1, kSetEffectSeconds = 0.75;
constexpr Color kOwned{1, 1, 1, 1}, kMissing{0, 0, 0, 1};

}  // namespace

FARLAND_COMPONENT(PolySlot);
FARLAND_COMPONENT(PetSlotView);

void CollectionSlot::Configure(LayoutReader& layout) { layout.Read("useSetting", _IsUseSetting); }

void CollectionSlot::OnCreate() {
  if (const auto button = Object().Get<Button>()) {
    button->Clicked.Subscribe(this, [this] {
      // An empty cell, with index 0, neither flashes nor reports the tap.
      if (!HasRow()) return;
      OnClickEffect(true);
      // Tapped is empty until someone assigns it, and calling an empty std::function throws.
      if (Tapped) Tapped(*this);
    });
  }
  // Both anchors start hidden; passing false returns before a timer is started.
  OnClickEffect(false);
  OnSetEffect(false);
  // The set effect needs the layout's useSetting flag as well as its anchor, while the click
  // effect needs just the anchor.
  if (_IsUseSetting && _SetEffect) _Effect_Set_Inst.Show("effect_polyslot_set", *_SetEffect);
  if (_ClickEffect) _Effect_Click_Inst.Show("effect_slot_touch_01", *_ClickEffect);
}

void CollectionSlot::Fill(int32_t index, int32_t grade, int32_t order, int32_t count, int32_t level) {
  _Order = order;
  Keep(index, count, level);
  SetGrade(grade);
}

void CollectionSlot::Keep(int32_t index, int32_t count, int32_t level) {
  _Index = index;
  _Level = level;
  SetCount(count);
}

void CollectionSlot::SetCount(int32_t count) {
  _Count = count;
  // One copy is always kept, so the text counts the others: 5 shows "4", while 1 and 0 show
  // nothing.
  _CountText->SetText(count <= 1 ? "" : std::to_string(count - 1));
}

void CollectionSlot::SetGrade(int32_t grade) {
  // Outside 1 to 6 both the stored grade and the background stay as they were. Grade 3 loads
  // "bg_list_grade03".
  if (grade < 1 || grade > 6) return;
  _Grade = grade;
  VessaAddressableManager::SetImageSprite(_BG, "atlas_common", fmt::format("bg_list_grade{:02}", grade));
}

// Changes the look only: the count passed in is not stored, so _Count must already have been set
// by Fill or SetCount.
void CollectionSlot::OnHaveCheck(int32_t count) {
  const bool owned = count >= 1;
  _Icon->SetColor(owned ? kOwned : kMissing);
  _CountText->SetText(count <= 1 ? "" : std::to_string(count - 1));
  if (HasRow()) Object().SetName(ShelfName(owned, _Order));
}

void CollectionSlot::SettingView(const Shared<ShelfEntry>& entry) {
  // Must come before OnLvText: SetPolySlot turns the level text on for level 1 and up, and the
  // later call has the last word. A level 3 form in a list of spares is switched on here and off
  // again below.
  ShowRecord(entry->index, entry->count, entry->level);
  OnNew(entry->marked);
  OnLvText(!entry->sparesOnly && entry->level >= 1);
  Object().SetActive(entry->shown);
}

void CollectionSlot::OnSelected(bool value) {
  if (_Selected) _Selected->SetActive(value);
}

void CollectionSlot::OnNew(bool value) { _New->SetActive(value); }

void CollectionSlot::OnLvText(bool value) {
  if (_LevelText) _LevelText->Object().SetActive(value);
}

// Each showing hides it again after its time, counted from the last one.
void CollectionSlot::OnClickEffect(bool value) {
  if (!_ClickEffect) return;
  _ClickEffect->SetActive(value);
  if (!value) return;
  // Each timer remembers its own number. Shown at 0 s and again at 0.6 s, the first timer fires at
  // 1 s, finds 1 against 2 and does nothing; the second hides the effect at 1.6 s.
  const int shown = ++_ClickShows;
  After(this, kClickEffectSeconds, [this, shown] {
    if (shown == _ClickShows) _ClickEffect->SetActive(false);
  });
}

void CollectionSlot::OnSetEffect(bool value) {
  if (!_SetEffect) return;
  _SetEffect->SetActive(value);
  if (!value) return;
  // Counted apart from the click effect, so a tap during this flash does not cancel its timer.
  const int shown = ++_SetShows;
  After(this, kSetEffectSeconds, [this, shown] {
    if (shown == _SetShows) _SetEffect->SetActive(false);
  });
}

void CollectionSlot::Clear() {
  _Index = _Order = _Level = _Grade = 0;
  SetCount(0);
  // Painted directly because SetGrade turns away 0 and would leave the old background.
  VessaAddressableManager::SetImageSprite(_BG, "atlas_common", "bg_list_grade00");
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_common", "bg_list_grade00");
  // Back to white, or a cell that last showed a missing entry would stay black.
  _Icon->SetColor(kOwned);
}

void PolySlot::SetPolySlot(const PolyInfo& record) {
  const auto poly = TableManager::GetPoly(record.PolymorphIndex);
  // An unknown form leaves the whole cell as it was, the earlier row included.
  if (!poly) return;
  // Set before the unit is checked, so Poly() agrees with the index that Keep stores when the look
  // cannot be drawn.
  _Poly = poly;
  const auto unit = TableManager::GetUnit(poly->PolyUnitIndex);
  const auto ani = unit ? TableManager::GetResourceAni(unit->Index, TBL::ItemType_None) : nullptr;
  if (!unit || !ani) {
    // The row, the count and the level are kept, so the cell still answers a tap; the look stays as it was.
    Keep(record.PolymorphIndex, record.PolymorphCount, record.PolymorphLevel);
    return;
  }
  Fill(record.PolymorphIndex, poly->Grade, poly->Order, record.PolymorphCount, record.PolymorphLevel);
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_poly", ani->UnitImageFile);
  OnHaveCheck(record.PolymorphCount);
  if (_LevelText) {
    _LevelText->SetText(record.PolymorphLevel < 1 ? "" : fmt::format("Lv.{}", record.PolymorphLevel));
    if (record.PolymorphLevel >= 1) OnLvText(true);
  }
  if (_TypeImg && TableManager::GetUnitData(poly->PolyUnitIndex)) {
    _TypeImg->Object().SetActive(true);
    VessaAddressableManager::SetImageSprite(_TypeImg, "atlas_common", poly->ClassImgFile);
  }
}

void PolySlot::SettingView(const PolyInfo& record, int index) {
  SetPolySlot(record);
  // Replaces the name OnHaveCheck has just given, so it must come after SetPolySlot. Index 0
  // becomes "001".
  Object().SetName(fmt::format("{:03}", index + 1));
}

void PolySlot::Clear() {
  _Poly = nullptr;
  CollectionSlot::Clear();
  OnNew(false);
  if (_TypeImg) _TypeImg->Object().SetActive(false);
  if (_LevelText) _LevelText->SetText("");
}

void PetSlotView::SetPetSlot(const PetInfo& record) {
  const auto pet = TableManager::GetPet(record.PetIndex);
  if (!pet) return;
  // Holds just until OnHaveCheck below, which renames a cell with a positive index by ownership
  // and order.
  Object().SetName(std::to_string(record.PetIndex));
  _PetTable = pet;
  // Pets carry no level; the 0 also makes SettingView keep the level text off.
  Fill(record.PetIndex, pet->Grade, pet->Order, record.PetCount, 0);
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_pet", pet->PetUnitImg);
  OnHaveCheck(record.PetCount);
}

void PetSlotView::Clear() {
  _PetTable = nullptr;
  CollectionSlot::Clear();
}

}  // namespace farland
