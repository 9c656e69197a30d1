#pragma once

#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

// One product row. While a lock shows, a tap does nothing; the level, the purchase limit and the prerequisite each
// lock it on their own, so that lifting one leaves the others.
class ShopProductSlot : public Component {
 public:
  // The product, its limit and prerequisite as the shop store has them, and the name of its tab.
  void SettingView(Checked<const TBL::FLM_Shop::Shop> shopItem);
  void ChangeIimitCount(int32_t count);
  void ChangeHideInfo(bool enable);
  void Init();
  bool Locked() const { return _levelLock || _limitLock || _hideLock; }

  Checked<const TBL::FLM_Shop::Shop> ShopItem;
  int32_t _ShopIndex = 0;
  int32_t ItemWeight = 0;
  std::string Taptype;
  std::string itemName;
  int32_t itemIndex = 0;
  Subject<Ref<ShopProductSlot>> OnClickEvent;

 private:
  void OnCreate() override;
  void PointerClick();
  void LongPointerDown();
  void ShowLock();

  Control<Button> _Tap{this, "ProductBtn", &ShopProductSlot::PointerClick};
  Control<Image> _ItemImg{this, "ItemImg"};
  Control<Image> _Goods{this, "Goods"};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Text> _ItemCost{this, "ItemCost"};
  Control<SceneObject> _limitObject{this, "LimitObject"};
  Control<Text> _Period{this, "Period"};
  Control<SceneObject> _limitBack{this, "LimitBack"};
  Control<Text> _limitLevel{this, "LimitLevel"};
  std::string _levelText, _limitText, _hideText;
  bool _levelLock = false, _limitLock = false, _hideLock = false;
  SlotEffect _effectInst;
};

// The goods of one shop type, with a category filter above them.
class ShopProduct : public Component {
 public:
  void Setup();
  void MakeItemList(TBL::ShopType shopType);
  void ClearItemList();
  void SelectProductTap(int option);
  // The category list lights its control while it is open.
  void DropDownExtend(bool expanded);
  Ref<ShopProductSlot> GetProductItemSlot(int32_t shopIndex) const;
  // The rows in list order.
  std::vector<Ref<ShopProductSlot>> Slots() const;
  // The rows that carry a product, in list order, for auto-buy.
  std::vector<Ref<ShopProductSlot>> AutoItemInsert() const;
  // The rows that the filter shows.
  int ShownCount() const;

  Subject<Ref<ShopProductSlot>> OnClickEvent;

 private:
  using Row = Checked<const TBL::FLM_Shop::Shop>;

  // Every row of the shop type is made; the tab menu hides those of the other tabs.
  BoundList<ShopProductSlot, Row> _Products{this, "Products", "ui/shop/product_row"};
  Control<Dropdown> _ProductDropdown{this, "ProductDropdown"};
};

}  // namespace farland
