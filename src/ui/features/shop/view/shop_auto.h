#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/framework/bound_list.h"

namespace farland {

// An entry of the auto-buy and auto-sell table.
using AutoSetRow = Checked<const TBL::FLM_System::AutoSet>;

// One item to keep in stock: how many the auto-buy button tops up to, between 0 and the row's limit.
class ShopAutoProductSlot : public Component {
 public:
  void SettingView(const AutoSetRow& entry);
  void Init();
  // The keypad's answer.
  void SetBuyCount(int64_t count);
  void ViewItemDetail() const;

  std::string itemName;
  int32_t ItemIndex = -1;
  int32_t ItemCount = 0;
  int32_t LimitCount = 0;
  bool Changed = false;

 private:
  void OnCreate() override;
  void OnValueChanged_BuySlider(float value);
  void OnClick_InputBtn();

  Control<Image> _ItemImg{this, "ItemImg"};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Text> _BuyCount{this, "BuyCount"};
  Control<Button> _InputBtn{this, "InputBtn", &ShopAutoProductSlot::OnClick_InputBtn};
  Control<Slider> _BuySlider{this, "BuySlider"};
  Checked<const TBL::FLM_Item::Item> _TableItem;
};

// One item, or one kind of equipment, that the auto-sell button picks.
class ShopAutoSellProductSlot : public Component {
 public:
  void SettingView(const AutoSetRow& entry);
  void Init();
  void ViewItemDetail() const;

  std::string itemName;
  int32_t ItemIndex = -1;
  int32_t ItemSell = 0;

 private:
  void OnCreate() override;

  Control<Image> _ItemImg{this, "ItemImg"};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Toggle> _ToggleInput{this, "ToggleInput"};
  Checked<const TBL::FLM_Item::Item> _TableItem;
};

// The auto-buy settings: one row per table entry, saved when the pane is left and only after a change.
class ShopAutoProduct : public Component {
 public:
  void MakeItemList(TBL::AutoSetType type);
  void AutoBuyChangeReq();
  std::vector<Ref<ShopAutoProductSlot>> Slots() const;

 private:
  BoundList<ShopAutoProductSlot> itemsParent{this, "AutoBuyItems", "ui/shop/auto_buy_row"};
};

// The auto-sell settings: saved whole every time the pane is left.
class ShopAutoSellProduct : public Component {
 public:
  void MakeItemList(TBL::AutoSetType type);
  void AutoSellChangeReq();
  std::vector<Ref<ShopAutoSellProductSlot>> Slots() const;

 private:
  BoundList<ShopAutoSellProductSlot> itemsParent{this, "AutoSellItems", "ui/shop/auto_sell_row"};
};

}  // namespace farland
