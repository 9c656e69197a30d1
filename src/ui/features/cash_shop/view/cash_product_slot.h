#pragma once

#include <cstdint>
#include <string>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"

namespace farland {

// One product of the cash shop or the summon shop: its title, price, sale end, level lock and purchase limit. The
// unavailable mark shows exactly while the limit is reached or the prerequisite is missing, and a shown mark takes no
// tap. A slot that is filled again shows only its new product; without its item row it stays empty and takes no tap,
// so that it never buys what it does not show.
class CashProductSlot : public Component {
 public:
  void Init();
  void SetShopItem(Checked<const TBL::FLM_Shop::Shop> row);
  // The product with its purchase limit and prerequisite as the shop store has them.
  void SettingView(Checked<const TBL::FLM_Shop::Shop> row);
  // The text of the limit and whether it is reached, from the count bought in the period.
  void ChangeIimitCount(int32_t count);
  // With `enable`, locked while the product `HideOnBuyIndex` has not been bought.
  void ChangeHideInfo(bool enable);
  void ChecklimitObject();
  // "Free" for the guide, and back.
  void SetFreePrice();
  void SetReturnPrice();
  bool LimitShown() const;
  // The left tooltip of the item sold; a long press on the slot opens it.
  void ViewItemDetail();

  Checked<const TBL::FLM_Shop::Shop> ShopItem;
  Checked<const TBL::FLM_Item::Item> _TableItem;
  int32_t _ShopIndex = 0;
  int32_t itemIndex = 0;
  bool hideItem = false;
  bool level = false;
  bool maxBuy = false;
  Subject<Ref<CashProductSlot>> OnClickEvent;

 protected:
  // What the kind of slot shows beside the common parts.
  virtual void ClearExtras() {}
  virtual void FillExtras(const TBL::FLM_Shop::Shop&) {}
  void PointerClick();
  void OnCreate() override;

 private:
  void FillPrice(const TBL::FLM_Shop::Shop& row);

  Control<Button> _Tap{this, "SlotBtn", &CashProductSlot::PointerClick};
  Control<Text> _TitleText{this, "TitleText"};
  Control<Image> _PriceIcon{this, "PriceIcon"};
  Control<Text> _PriceText{this, "PriceText"};
  Control<Text> _LimitText{this, "LimitText"};
  Control<Text> _LimitTimeText{this, "LimitTimeText"};
  Control<Text> _LimitLevel{this, "LimitLevel"};
  Control<SceneObject> _limitObject{this, "LimitObject"};
  Control<SceneObject> _limitLevelObject{this, "LimitLevelObject"};
  bool backupLimit = false;
  std::string backupPrice;
};

// Its title image, mileage and bonus item, and a button for the product's details.
class CashShopSlot : public CashProductSlot {
 private:
  void ClearExtras() override;
  void FillExtras(const TBL::FLM_Shop::Shop& row) override;
  void OnClick_Detail();

  Control<Image> _ProductImage{this, "ProductImage"};
  Control<Text> _MilegeText{this, "MilegeText"};
  Control<SceneObject> _MilegeIcon{this, "MilegeIcon"};
  Control<Image> _BonusImage{this, "BonusImage"};
  Control<Text> _BonusCount{this, "BonusCount"};
  Control<Button> _Detail{this, "Detail", &CashShopSlot::OnClick_Detail};
};

// Its button takes the look of the currency that pays it.
class SpecialCashShopSlot : public CashProductSlot {
 private:
  void FillExtras(const TBL::FLM_Shop::Shop& row) override;

  Control<Image> _ButtonImg{this, "ButtonImg"};
  Control<Image> _ProductImage{this, "ProductImage"};
};

}  // namespace farland
