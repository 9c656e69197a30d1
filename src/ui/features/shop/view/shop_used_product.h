#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

struct ShopRebuyInfo;

// One stack sold to a merchant, with what buying it back costs.
class ShopUsedProductSlot : public Component {
 public:
  void SettingView(const Shared<ShopRebuyInfo>& record);
  void Init();
  int64_t _ShopIndex = 0;
  int32_t itemIndex = 0;
  Ref<SceneObject> GradeBackdrop() const { return itemGradeEffect.Instance(); }

 private:
  void OnClick_BuyBtn();
  void SetItemGradeEffect();

  Control<Image> _ItemImg{this, "ItemImg"};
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
  size_t RowCount() const { return static_cast<size_t>(itemsParent.Count()); }
  // Newest first, as shown.
  Ref<ShopUsedProductSlot> RowAt(int index) const { return itemsParent.RowAt(index); }

 private:
  BoundList<ShopUsedProductSlot> itemsParent{this, "UsedProducts", "ui/shop/rebuy_row"};
};

}  // namespace farland
