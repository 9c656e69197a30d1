#pragma once

#include <cstdint>
#include <functional>

#include "data/state/character_records.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"
#include "ui/framework/slot_effect.h"

namespace farland {

struct ShelfEntry;

// One form or pet of a collection list (ui/pets/poly_slot, ui/pets/pet_slot): its face over its grade, the spares
// beyond the one always kept, and marks for the selection and newness. Its object is named "1_" (owned) or "0_" and
// the row's order, so that a grid sorted by name puts owned entries first. A tap goes to whoever made it, or to
// the list that shows it.
class CollectionSlot : public Component {
 public:
  int32_t Index() const { return _Index; }
  int32_t Grade() const { return _Grade; }
  int32_t Order() const { return _Order; }
  bool HasRow() const { return _Index > 0; }
  int32_t Count() const { return _Count; }
  // Only the count text follows.
  void SetCount(int32_t count);
  int32_t Level() const { return _Level; }

  void OnHaveCheck(int32_t count);
  void OnSelected(bool value);
  void ShowSelected(bool value) { OnSelected(value); }
  void OnNew(bool value);
  void OnLvText(bool value);
  void OnClickEffect(bool value);
  void OnSetEffect(bool value);
  virtual void Clear();
  // Fills the cell from a record of its kind.
  virtual void ShowRecord(int32_t index, int32_t count, int32_t level) = 0;
  // A cell of a window's grid shows its entry: the record, the new mark, the level unless the list shows spares, and
  // itself when the filters let it.
  void SettingView(const Shared<ShelfEntry>& entry);

  std::function<void(CollectionSlot&)> Tapped;

 protected:
  // A fusion slot's include says useSetting="true": it flashes as a form or pet is set into it.
  void Configure(LayoutReader& layout) override;
  void OnCreate() override;
  void SetGrade(int32_t grade);
  void Fill(int32_t index, int32_t grade, int32_t order, int32_t count, int32_t level);
  // The record without its look: the background, the icon and the name stay as they were.
  void Keep(int32_t index, int32_t count, int32_t level);

  Control<Image> _Icon{this, "Icon"};
  Control<Image> _BG{this, "Grade"};
  Control<Text> _CountText{this, "Count"};
  Control<Text> _LevelText{this, "Level", kOptional};
  Control<Image> _TypeImg{this, "Type", kOptional};
  Control<SceneObject> _Selected{this, "Selected", kOptional};
  Control<SceneObject> _New{this, "New"};
  Control<SceneObject> _ClickEffect{this, "ClickEffect", kOptional};
  Control<SceneObject> _SetEffect{this, "SetEffect", kOptional};

 private:
  int32_t _Index = 0;
  int32_t _Grade = 0;
  int32_t _Order = 0;
  int32_t _Count = 0;
  int32_t _Level = 0;
  int _ClickShows = 0;
  int _SetShows = 0;
  bool _IsUseSetting = false;
  // Made once, under anchors that show and hide them; each showing plays them from the start.
  SlotEffect _Effect_Set_Inst, _Effect_Click_Inst;
};

// A form's cell: its face from the form's unit, its level and its attack type.
class PolySlot : public CollectionSlot {
 public:
  void SetPolySlot(const PolyInfo& record);
  // A cell of a numbered list, named for its place from "001".
  void SettingView(const PolyInfo& record, int index);
  Checked<const TBL::FLM_Poly::Poly> Poly() const { return _Poly; }
  PolyInfo Record() const { return {.PolymorphIndex = Index(), .PolymorphLevel = Level(), .PolymorphCount = Count()}; }
  void Clear() override;
  void ShowRecord(int32_t index, int32_t count, int32_t level) override {
    SetPolySlot({.PolymorphIndex = index, .PolymorphLevel = level, .PolymorphCount = count});
  }

 private:
  Checked<const TBL::FLM_Poly::Poly> _Poly;
};

// A pet's cell.
class PetSlotView : public CollectionSlot {
 public:
  void SetPetSlot(const PetInfo& record);
  void SettingView(const PetInfo& record) { SetPetSlot(record); }
  Checked<const TBL::FLM_Pet::Pet> PetTable() const { return _PetTable; }
  PetInfo Record() const { return {.PetIndex = Index(), .PetCount = Count()}; }
  void Clear() override;
  void ShowRecord(int32_t index, int32_t count, int32_t) override {
    SetPetSlot({.PetIndex = index, .PetCount = count});
  }

 private:
  Checked<const TBL::FLM_Pet::Pet> _PetTable;
};

}  // namespace farland
