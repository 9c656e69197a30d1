/*
 * Declares the full item panel, which adds further texts, toggles and action buttons to the lines
 * that ItemSheet draws. It can be opened from a slot or from bare item values. The click handlers
 * take no arguments, so what they act on has to come from members such as the selected index,
 * sequence and slot.
 */
#pragma once

#include "engine/canvas/controls_fwd.h"
#include "ui/features/items/view/item_sheet.h"

namespace farland {

class BaseItemSlot;
class InventorySlot;

// The full panel of an item, with what can be done to it. Open and close it through ItemTooltipUIController.
class ItemDescription : public ItemSheet {
 public:
  ItemDescription();

  void ShowTooltip(BaseItemSlot& itemSlot);
  // Takes the amount before the sequence, the reverse of ItemSimpleTooltip::ShowTooltip. Both are
  // int64_t here, so swapped arguments compile without a word.
  void ShowBaseTooltip(int32_t itemIndex, int32_t itemLv, int64_t itemAmount, int64_t itemSeq,
                       bool isCollection = false, bool isAnotherItem = false, bool isAnotherItemHave = false);
  void HideTooltip();
  void OnCollectionBtns(bool value);

  // ItemSheet::Configure reads `location`; an override that leaves out the base call would keep
  // the panel at Location::Center.
  void Configure(LayoutReader& reader) override;

  int32_t selectItemIndex = -1;
  int64_t selectItemSeq = -1;
  bool IsDetailItemOpen = false;

 private:
  bool Fill(int32_t itemIndex, int32_t itemLv, int64_t itemAmount, int64_t itemSeq, bool fromSlot);
  void ShowProperties(const TBL::FLM_Item::Item& item);
  void ShowActions(const TBL::FLM_Item::Item& item, int32_t itemLv);
  void ShowSlotState(const BaseItemSlot& slot);

  void OnClick_BtnClose();
  // ToggleLock belongs to ItemSheet, which builds it without a handler, so this one is not tied to
  // its control by a declaration below, as the button handlers are.
  void OnValueChanged_ToggleLock(bool locked);
  void OnClick_GetInfoBtn();
  void OnClick_BtnTrade();
  void OnClick_BtnDelete();
  void OnClick_BtnCollection();
  void OnClick_BtnEnchant();
  void OnClick_BtnCollectionTrade();
  void OnClick_BtnCollectionAnother();
  void OnClick_BtnCollectionRegist();

  // Narrower than the BaseItemSlot that ShowTooltip accepts: a slot of another kind can be shown
  // but not kept here.
  Ref<InventorySlot> curretItemSlot;
  std::vector<Ref<SceneObject>> onlyInventories;  // Shown only when it was opened from a slot.
  Subscription _Watch;

  Control<Text> Text_Class{this, "Text_Class"};
  Control<Text> Text_EquipCount{this, "Text_EquipCount"};
  Control<Text> Text_SafeEnchant{this, "Text_SafeEnchant"};
  Control<Toggle> Toggle_SafeEnchant{this, "Toggle_SafeEnchant"};
  Control<Toggle> Toggle_Warehouse{this, "Toggle_Warehouse"};
  Control<Toggle> Toggle_DeathDrop{this, "Toggle_DeathDrop"};
  Control<Button> BtnClose{this, "BtnClose", &ItemDescription::OnClick_BtnClose};
  Control<Button> GetInfoBtn{this, "GetInfoBtn", &ItemDescription::OnClick_GetInfoBtn};
  Control<Button> BtnTrade{this, "BtnTrade", &ItemDescription::OnClick_BtnTrade};
  Control<Button> BtnDelete{this, "BtnDelete", &ItemDescription::OnClick_BtnDelete};
  Control<Button> BtnCollection{this, "BtnCollection", &ItemDescription::OnClick_BtnCollection};
  Control<Button> BtnEnchant{this, "BtnEnchant", &ItemDescription::OnClick_BtnEnchant};
  Control<SceneObject> CollectionBtns{this, "CollectionBtns"};
  Control<Button> BtnCollectionTrade{this, "BtnCollectionTrade", &ItemDescription::OnClick_BtnCollectionTrade};
  Control<Button> BtnCollectionAnother{this, "BtnCollectionAnother", &ItemDescription::OnClick_BtnCollectionAnother};
  Control<Button> BtnCollectionRegist{this, "BtnCollectionRegist", &ItemDescription::OnClick_BtnCollectionRegist};
  Control<SceneObject> CollectionAnotherItemHave{this, "CollectionAnotherItemHave"};
};

}  // namespace farland
