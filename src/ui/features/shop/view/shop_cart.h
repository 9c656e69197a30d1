#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/tween/tween.h"
#include "ui/features/shop/state/cart_line.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/framework/bound_list.h"

namespace farland {

// Tells the player why the cart took nothing, where that is told at all.
void TellCartRefusal(CartRefusal refusal);

// A place of the cart: the store's line there, selected or not, or an empty frame.
class CartSlot : public ShopItemSlot {
 public:
  void SettingView(int place);
};

// The shop's cart: its eight places show the store's lines, and the buttons below change the selected line through
// the store's commands. It shows the weight the bag would have afterwards and the total price.
class ShopCart : public Component {
 public:
  void Setup();
  void SetShopType(TBL::ShopType type, int32_t goodsItemIndex);
  // The warehouse's direction, and the line and the mark that name it.
  void SetDirection(CartDirection direction);

 private:
  void ShopCartClick(int place);
  void Refresh();
  // The strip of places slides to show its last places while seven or more hold something, and back otherwise.
  void CheckSlotGridPos();
  // Back to the strip's start, as the cart empties.
  void ScrollRectInit();
  void SlideStrip(float x, float seconds);
  void UpdatePrice();
  void UpdateWeight();
  void Step(int64_t step);

  void OnClick_Buy10() { Step(10); }
  void OnClick_Buy100() { Step(100); }
  void OnClick_Buy1000() { Step(1000); }
  void OnClick_BuyWeight50();
  void OnClick_BuyWeight80();
  void OnClick_SellMax();
  void OnClick_BuyInput();

  Control<ScrollView> _CartItems{this, "CartItems"};
  BoundList<CartSlot> _Places{this, "CartGrid", "ui/shop/cart_slot"};
  Control<Button> _Buy10{this, "Buy10", &ShopCart::OnClick_Buy10};
  Control<Button> _Buy100{this, "Buy100", &ShopCart::OnClick_Buy100};
  Control<Button> _Buy1000{this, "Buy1000", &ShopCart::OnClick_Buy1000};
  Control<Button> _BuyWeight50{this, "BuyWeight50", &ShopCart::OnClick_BuyWeight50};
  Control<Button> _BuyWeight80{this, "BuyWeight80", &ShopCart::OnClick_BuyWeight80};
  Control<Button> _SellMax{this, "SellMax", &ShopCart::OnClick_SellMax};
  Control<ProgressBar> _WeightGauge{this, "WeightGauge"};
  Control<Text> _WeightText{this, "WeightText"};
  Control<Button> _BuyInput{this, "BuyInput", &ShopCart::OnClick_BuyInput};
  Control<Text> _ModeText{this, "ModeText"};
  Control<SceneObject> _ModeImage{this, "ModeImage"};
  // The way the warehouse's cart moves things: into the warehouse, or out of it into the bag.
  Control<SceneObject> _StorgeModeEffect{this, "StorgeModeEffect"};
  Control<SceneObject> _InventoryModeEffect{this, "InventoryModeEffect"};
  Control<Image> _GoodsImage{this, "GoodsImage"};
  Control<Text> _GoodsPrice{this, "GoodsPrice"};
  size_t _FilledPlaces = 0;
  Tween _Slide;
};

}  // namespace farland
