#pragma once

#include <cstdint>

#include "data/state/character_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class ViewItemSlot;

// The side window that changes form without the full window, opened by a form scroll that names no form.
class PolyFastUI : public Window<PolyFastUI, UIType::LEFT> {
 public:
  bool IsViewPolyTap() const { return _IsViewPolyTap; }
  // No scrolling of the list while true.
  void ScrollLock(bool value);

  // The form's cell, which the tutorial points at; the list scrolls to it first.
  Ref<SceneObject> GetFastPolyByIndex(int32_t polyIndex);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void Unchoose();
  // The owned forms, the newest first, each as it stands now.
  void MakeHavePolyList();
  // The chosen form, or none.
  const PolyInfo* SelectPolySlot() const { return _Forms.Selection(); }
  // What a new choice shows beside the list, which marks a tapped cell itself.
  void SelectPolySlot(const PolyInfo* chosen);
  void OpenSelectSkinObj(bool value);
  void SettingLastPolySkin();
  void CheckPolyChip();
  // The chosen cell's name, attack type and abilities beside the list.
  void SettingPolySimpleTooltip(int32_t polyIndex);

  bool _IsViewPolyTap = true;

  Control<SceneObject> _SkinSelectObj{this, "SkinSelectObj"};
  Control<SceneObject> _SelectSkinObj{this, "SelectSkinObj"};
  BoundList<PolySlot> _Forms{this, "LastPolyGrid", "ui/pets/poly_slot"};
  Control<Image> _ViewPolyBg{this, "ViewPolyBg"};
  Control<Image> _ViewPolyImg{this, "ViewPolyImg"};
  Control<Text> _ViewPolyTitleName{this, "ViewPolyTitleName"};
  Control<Image> _AbilityPolyBg{this, "AbilityPolyBg"};
  Control<Image> _AbilityPolyImg{this, "AbilityPolyImg"};
  Control<Text> _AbilityPolyTitleName{this, "AbilityPolyTitleName"};
  Control<Image> _SkinAttackTypeIcon{this, "SkinAttackTypeIcon"};
  Control<Text> _SkinAttackType{this, "SkinAttackType"};
  AbilityList _SkinBuffContent{this, "SkinBuffContent", "ui/pets/buff_row"};
  Control<ViewItemSlot> _SkinScrollItemSlot{this, "SkinScrollItemSlot"};
  Control<Button> _ViewPolySelectBtn{this, "ViewPolySelectBtn"};
  Control<Button> _AbilityPolySelectBtn{this, "AbilityPolySelectBtn"};
  Control<Button> _ChangeSkinBtn{this, "ChangeSkinBtn"};
  Control<Button> _SelectSkinBackBtn{this, "SelectSkinBackBtn"};
  Control<Button> _SelectSkinBtn{this, "SelectSkinBtn"};
  Control<Text> _SkinTitle{this, "SkinTitle"};
  Control<SceneObject> _Tooltip_SimplePoly_Left{this, "Tooltip_SimplePoly_Left"};
  Control<Text> _Tooltip_Text_PolyName{this, "Tooltip_Text_PolyName"};
  Control<Text> _Tooltip_Text_PolyType{this, "Tooltip_Text_PolyType"};
  Control<Image> _Tooltip_Img_Attack_Type{this, "Tooltip_Img_Attack_Type"};
  AbilityList _tooltipContentsParent{this, "TooltipContents", "ui/pets/buff_row"};
};

}  // namespace farland
