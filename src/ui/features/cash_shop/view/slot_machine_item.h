#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "support/checked_ptr.h"

namespace farland {

// What the items of a reel show.
enum class SlotMachineType { NONE, POLY, PET, ENCHANT, MAX };

// An item of a reel: a polymorph's, a pet's or an item's index, as the reel's kind says.
struct ReelFace {
  int32_t Index = 0;
  SlotMachineType Kind = SlotMachineType::NONE;
};

// One item view on a reel: a polymorph's face, a pet's or an item's icon, over the backdrop of its grade.
class SlotMachineItem : public Component {
 public:
  // The face at `place` on the strip.
  void SettingView(const ReelFace& face, int place);
  void SettingViewPoly(int32_t polyIndex);
  void SettingViewPet(int32_t petIndex);
  void SettingViewItem(int32_t itemIndex);
  // Only a polymorph has one.
  Routine MakeResultEffect();

  Checked<const TBL::FLM_Poly::Poly> _PolyTable;
  Checked<const TBL::FLM_Pet::Pet> _PetTable;
  Checked<const TBL::FLM_Item::Item> _ItemTable;
  int32_t ItemOriginalArrayIndex = 0;
  uint32_t ItemIndex = 0;

 private:
  void SetGrade(int grade);

  Control<Image> _SlotImg{this, "SlotImg"};
  Control<Image> _SlotBgImg{this, "SlotBgImg"};
  Control<SceneObject> _CompleteUpEffectParent{this, "CompleteUpEffectParent"};
};

}  // namespace farland
