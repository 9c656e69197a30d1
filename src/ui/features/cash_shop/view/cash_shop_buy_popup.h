#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/cash_shop/view/cash_buy_popup.h"

namespace farland {

// The cash shop's buy popup: the product's picture and text and, for a product paid with an in-game currency, the
// count with its price and what the player holds.
class CashShopBuyPopup : public CashBuyPopup {
 private:
  void ShowProduct() override;
  // Shows the count, its price and what the player holds.
  void UpdateSelectCount();
  // The count keypad's answer.
  void SetBuyInput(int64_t count);
  void OnClick_BuyOk() override;
  void OnClick_Buy1() { AddCount(1); }
  void OnClick_Buy5() { AddCount(5); }
  void OnClick_Buy10() { AddCount(10); }
  void OnClick_BuyInput();
  void OnClick_BuyInit();
  void AddCount(int32_t more);

  Control<ScrollView> _ViewPortContents{this, "ViewPortContents"};
  Control<Text> _PopupTitle{this, "PopupTitle"};
  Control<Text> _PopupInfo{this, "PopupInfo"};
  Control<Image> _PopupItem{this, "PopupItem"};
  Control<SceneObject> _CountPopup{this, "CountPopup"};
  Control<Button> _Buy1{this, "Buy1", &CashShopBuyPopup::OnClick_Buy1};
  Control<Button> _Buy5{this, "Buy5", &CashShopBuyPopup::OnClick_Buy5};
  Control<Button> _Buy10{this, "Buy10", &CashShopBuyPopup::OnClick_Buy10};
  Control<Button> _BuyInput{this, "BuyInput", &CashShopBuyPopup::OnClick_BuyInput};
  Control<Button> _BuyInit{this, "BuyInit", &CashShopBuyPopup::OnClick_BuyInit};
  Control<Text> _BuyAmountText{this, "BuyAmountText"};
  Control<Text> _BuyCostText{this, "BuyCostText"};
  Control<Text> _MyCostText{this, "MyCostText"};
  Control<Image> _BuyCostItem{this, "BuyCostItem"};
  Control<Image> _MyCostItem{this, "MyCostItem"};
};

}  // namespace farland
