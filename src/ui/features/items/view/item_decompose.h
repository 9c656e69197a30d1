#pragma once

#include <array>
#include <vector>

#include "ui/features/items/state/dismantle_rules.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// A cell of the decomposition window's two lists: the piece it holds (or none), whether it is chosen, and whether it
// may still be tapped (a piece of the bag's list that waits to be taken apart may not).
struct DecomposeCell {
  Shared<ItemInfo> Item;
  bool Chosen = false;
  bool Usable = true;
};

// A slot of the decomposition window's two lists (ui/items/decompose_slot); its caption stays empty.
class DecomposeItemSlot : public EnchantItemSlot {
 public:
  // Shown again at each change of its cell: a piece is filled in only when it changes, and the choice is told only
  // when it changes, since choosing names the piece.
  void SettingView(const Shared<DecomposeCell>& cell);

 protected:
  std::string SelectedCaption() const override { return {}; }
  // A slot reads nothing from its layout, and all it shows comes from its cell, so a copy of a built slot is a new one
  // bound to the copy's parts.
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<DecomposeItemSlot>(); }
};

// Breaks unneeded equipment into materials: up to 30 pieces, by hand or by the six automatic settings, which are
// also the character's settings for salvaging what it picks up.
class ItemDecompose : public Window<ItemDecompose, UIType::RIGHT> {
 private:
  using Cells = BoundList<DecomposeItemSlot>;

  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  // Closed or displaced, it empties its lists and gives the bag its place back.
  void OnClosed() override;
  // The cells show the offered pieces and the chosen ones, in front, and what is chosen in each.
  void ShowCells();

  void OfferedTapped(const DecomposeCell& cell);
  void ChosenTapped(const DecomposeCell& cell);
  void AddDecomposeItem(const Shared<ItemInfo>& item);
  bool Picked(int64_t itemSeq) const;
  void ChooseForDetail(int64_t itemSeq);

  void OnClick_OnDetail();
  void OnClick_OnSetting();
  void OnClick_OnInsert();
  void OnClick_OnStart();
  void OnClick_SettingClose();
  void CheckGrade();
  void ReqDismantle();
  void OnDismantleAck(const STC_ITEM_DISMANTLE_ACK& ack);
  void SaveSettings();

  Cells InventoryItemSlots{this, "InventoryItems", "ui/items/decompose_slot"};
  Cells DecomposeItemSlots{this, "DecomposeItems", "ui/items/decompose_slot"};
  Control<Button> _OnDetail{this, "OnDetail", &ItemDecompose::OnClick_OnDetail};
  Control<Button> _OnSetting{this, "OnSetting", &ItemDecompose::OnClick_OnSetting};
  Control<Button> _OnInsert{this, "OnInsert", &ItemDecompose::OnClick_OnInsert};
  Control<Button> _OnStart{this, "OnStart", &ItemDecompose::OnClick_OnStart};
  Control<SceneObject> _SettingObject{this, "Settings"};
  Control<Button> _SettingClose{this, "SettingClose", &ItemDecompose::OnClick_SettingClose};
  std::array<Control<Toggle>, dismantle::kSettingCount> DecomposeSettings{
      Control<Toggle>{this, "ToggleGrade01"}, Control<Toggle>{this, "ToggleGrade02"},
      Control<Toggle>{this, "ToggleGrade03"}, Control<Toggle>{this, "ToggleGrade04"},
      Control<Toggle>{this, "ToggleGrade05"}, Control<Toggle>{this, "ToggleGrade06"}};

  // The pieces offered, in the bag's order, and those chosen to be taken apart, in the order they were chosen; the
  // cells of each list hold them in front and stand empty after them.
  std::vector<Shared<ItemInfo>> _Offered, _Chosen;
  // The piece chosen in each list, 0 for none.
  int64_t _OfferedPick = 0, _ChosenPick = 0;
  // The offered piece whose details the button opens, 0 for none; the button stays once its piece is taken apart.
  int64_t _DetailSeq = 0;
};

}  // namespace farland
