#pragma once

#include <array>
#include <cstdint>

#include "data/state/item_info.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"

namespace farland {

class BaseItemSlot;
class ShopInventory;
class ShopItemSlot;
class ShopStorage;

// What is to be bought, sold or moved: at most eight rows, kept within the carrying capacity, the purchase limits and
// the stacks that exist. A product row holds the bought item's index as its sequence.
class ShopCart : public Component {
 public:
  static constexpr int _MaxSelectSlot = 8;

  // Directions of the warehouse.
  static constexpr int kStoring = 0, kTakingOut = 1;

  void Setup(Ref<ShopInventory> inventory, Ref<ShopStorage> storage);
  void SetShopType(TBL::ShopType type, int32_t goodsItemIndex);
  TBL::ShopType ShopType() const { return shopType; }

  // An inventory item to sell; false when no row is free.
  bool AddCartItem(ShopItemSlot& slot, bool all);
  // A product to buy, `amount` units of one `weight`.
  void AddCartItem(Checked<const TBL::FLM_Shop::Shop> item, int32_t shopIndex, int32_t weight, int64_t amount);
  // Tops a product up to `maxBuyCount` in the bag, as far as the weight lets it; no limit is tested and nothing said.
  void AddCartAutoItem(Checked<const TBL::FLM_Shop::Shop> item, int32_t shopIndex, int32_t weight, int64_t maxBuyCount);
  // The warehouse moves one way at a time: a change of direction empties the cart.
  void CheckCartStorageType(int storageType);
  int StorageType() const { return current_storageType; }
  // False for what may not be stored; with `msg`, says so when no row is free.
  bool AddCartStorageItem(ShopItemSlot& slot, bool all, bool msg);
  void DeleteCartItem(ShopItemSlot& slot);
  void ClearItemList();
  void ClearSelected();
  bool CheckExistSlot() const;
  int32_t GetCartItemCount(int32_t itemIndex) const;
  // Negative when the rows leave the inventory.
  int32_t GetCartWeight() const;
  int64_t TotalPrice() const { return _total; }
  const std::array<Ref<ShopItemSlot>, _MaxSelectSlot>& ItemSlots() const { return itemSlots; }
  void SelectRow(Ref<ShopItemSlot> slot) { selectSlot = std::move(slot); }
  const Ref<ShopItemSlot>& SelectedRow() const { return selectSlot; }

  // Rows with an amount above 0.
  Observable<int32_t> CurrentSlotCount;
  Subject<Ref<BaseItemSlot>> OnClickEvent;

 private:
  bool IsSelling() const;
  bool IsStoring() const { return shopType == TBL::ShopType_Storage && current_storageType == kStoring; }
  // The record of the row's stack in the store it comes from.
  Shared<ItemInfo> SourceOf(const ShopItemSlot& row) const;
  void Select(ShopItemSlot& slot);
  void FillProductRow(ShopItemSlot& row, const TBL::FLM_Shop::Shop& item, int32_t shopIndex, int64_t amount);
  void UpdateItemCount(int64_t itemSeq, int64_t itemAmount);
  void UpdatePrice();
  void UpdateWeight();
  void UpdateCartItemCount();
  void Refresh();
  // The weight the character may still carry beside the bag and the cart.
  int32_t Room() const;
  void Step(int64_t step);
  // Up to the weight of a penalty level and no further.
  void FillToWeight(int32_t percent);

  void OnClick_Buy10() { Step(10); }
  void OnClick_Buy100() { Step(100); }
  void OnClick_Buy1000() { Step(1000); }
  void OnClick_BuyWeight50();
  void OnClick_BuyWeight80();
  void OnClick_SellMax();
  void OnClick_BuyInput();

  Control<ScrollView> itemsParent{this, "CartItems"};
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
  Control<Image> _GoodsImage{this, "GoodsImage"};
  Control<Text> _GoodsPrice{this, "GoodsPrice"};

  Ref<ShopInventory> _shopInventory;
  Ref<ShopStorage> _shopStorage;
  int current_storageType = -1;
  std::array<Ref<ShopItemSlot>, _MaxSelectSlot> itemSlots;
  Ref<ShopItemSlot> selectSlot;
  TBL::ShopType shopType = TBL::ShopType_None;
  int64_t _total = 0;
};

}  // namespace farland
