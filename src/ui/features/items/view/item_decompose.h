#pragma once

#include <array>
#include <vector>

#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/framework/window.h"

namespace farland {

class ScrollView;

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
};

// Breaks unneeded equipment into materials: up to 30 pieces, by hand or by the six automatic settings, which are
// also the character's settings for decomposing what it picks up.
class ItemDecompose : public Window<ItemDecompose, UIType::RIGHT> {
 public:
  static constexpr int MaxDecomposeSlot = 30;
  static constexpr int kSettingCount = 6;

  // Keys 0-2 are tradeable items of grades 1-3, keys 3-5 the untradeable ones.
  static int SettingKey(bool tradeable, int grade) { return (tradeable ? 0 : 3) + grade - 1; }

 private:
  void OnMessageStart() override;
  void OnOpened() override;
  // Closed or displaced, it empties its lists and gives the bag its place back.
  void OnClosed() override;
  void BuildLists();
  DecomposeItemSlot& MakeSlot(SceneObject& parent, bool decompose);

  void InventorySlotClick(const Ref<BaseItemSlot>& slot);
  void DecomposeSlotClick(const Ref<BaseItemSlot>& slot);
  void AddDecomposeItem(const ItemInfo& item);
  Ref<DecomposeItemSlot> InventorySlotOf(int64_t itemSeq) const;
  bool AnyToDecompose() const;
  void SetSelectInventorySlot(Ref<DecomposeItemSlot> slot);

  void OnClick_OnDetail();
  void OnClick_OnSetting();
  void OnClick_OnInsert();
  void OnClick_OnStart();
  void OnClick_SettingClose();
  void CheckGrade();
  void ReqDismantle();
  void OnDismantleAck(const STC_ITEM_DISMANTLE_ACK& ack);
  void SaveSettings();

  Control<ScrollView> itemsScrollRect{this, "InventoryItems"};
  Control<ScrollView> DecomposeItemSlotParent{this, "DecomposeItems"};
  Control<Button> _OnDetail{this, "OnDetail", &ItemDecompose::OnClick_OnDetail};
  Control<Button> _OnSetting{this, "OnSetting", &ItemDecompose::OnClick_OnSetting};
  Control<Button> _OnInsert{this, "OnInsert", &ItemDecompose::OnClick_OnInsert};
  Control<Button> _OnStart{this, "OnStart", &ItemDecompose::OnClick_OnStart};
  Control<SceneObject> _SettingObject{this, "Settings"};
  Control<Button> _SettingClose{this, "SettingClose", &ItemDecompose::OnClick_SettingClose};
  std::array<Control<Toggle>, kSettingCount> DecomposeSettings{
      Control<Toggle>{this, "ToggleGrade01"}, Control<Toggle>{this, "ToggleGrade02"},
      Control<Toggle>{this, "ToggleGrade03"}, Control<Toggle>{this, "ToggleGrade04"},
      Control<Toggle>{this, "ToggleGrade05"}, Control<Toggle>{this, "ToggleGrade06"}};

  std::vector<Ref<DecomposeItemSlot>> InventoryItemSlots, DecomposeItemSlots;
  Ref<DecomposeItemSlot> _selectInventorySlot;
};

}  // namespace farland
