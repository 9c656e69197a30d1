#pragma once

#include <cstdint>

#include "data/tables/groups/production_table.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"

namespace farland {

class ViewItemSlot;

// One possible result of a recipe with its chance.
class CraftGetItemPerView : public Component {
 public:
  void SettingView(const TBL::FLM_Production::RandomProductionReward& reward);

 private:
  void OnClick_GetItemDetailBtn();

  Control<ViewItemSlot> viewItem{this, "Slot"};
  Control<Text> _ItemName{this, "Name"};
  Control<Text> _GetPer{this, "Chance"};
  Control<Button> _GetItemDetailBtn{this, "DetailBtn", &CraftGetItemPerView::OnClick_GetItemDetailBtn};
  int32_t _RewardItemIndex = 0;
};

// The crafting window's dialog of what a recipe may give, on its "Chances" frame.
class CraftChances : public Component {
 public:
  // The rewards of that bonus group, in the table's order.
  void Show(uint32_t rewardGroup);
  void Hide() { Object().SetActive(false); }

 private:
  BoundList<CraftGetItemPerView> _ChanceRows{this, "ChanceRows", "ui/items/craft_chance_row"};
  Control<Button> _GetItemPerCloseBtn{this, "GetItemPerCloseBtn", &CraftChances::Hide};
};

}  // namespace farland
