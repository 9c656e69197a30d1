#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/control.h"
#include "ui/features/items/view/slot_effect.h"

namespace farland {

class Button;
class Image;
class ScrollView;
class Text;
struct ShopRebuyInfo;

// One stack sold to a merchant, with what buying it back costs.
class ShopUsedProductSlot : public Component {
 public:
  void AddItem(const ShopRebuyInfo& record);
  void Init();
  int64_t _ShopIndex = 0;
  int32_t itemIndex = 0;
  Ref<SceneObject> GradeBackdrop() const { return itemGradeEffect.Instance(); }

 private:
  void OnClick_BuyBtn();
  void SetItemGradeEffect();

  Control<Image> _ItemImg{this, "ItemImg"};
  Control<Image> _CostIcon{this, "CostIcon"};
  Control<Button> _BuyBtn{this, "BuyBtn", &ShopUsedProductSlot::OnClick_BuyBtn};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Text> _ItemCost{this, "ItemCost"};
  Control<Text> _IimitCount{this, "Count"};
  Control<Text> _limitLevel{this, "Level"};
  Control<SceneObject> _GradeEffectRoot{this, "GradeEffectRoot", kOptional};
  int32_t _grade = -1;
  SlotEffect itemGradeEffect;
};

// The buy-back list of the sell tabs: the ten newest records of the shop store, newest on top.
class ShopUsedProduct : public Component {
 public:
  static constexpr size_t kMostRows = 10;

  void Setup();
  void MakeItemList();
  void ClearItemList();
  void AddItem(const ShopRebuyInfo& record);
  void RemoveItem(const ShopRebuyInfo& record);
  size_t RowCount() const { return ItemSlots.size(); }
  // Oldest first.
  const std::vector<Ref<ShopUsedProductSlot>>& Rows() const { return ItemSlots; }

 private:
  Control<ScrollView> itemsParent{this, "UsedProducts"};
  Control<SceneObject> _None{this, "NoUsedProducts"};
  std::vector<Ref<ShopUsedProductSlot>> ItemSlots;
};

}  // namespace farland
