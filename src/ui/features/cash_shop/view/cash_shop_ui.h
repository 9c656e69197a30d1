#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/cash_shop/view/cash_shop_frame.h"
#include "ui/features/cash_shop/view/shop_storage_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class CashProductSlot;
class CashShopSlot;

// The cash shop: products paid with an in-game currency and products paid through the phone's store, on tabs, with two
// featured products, a buy popup with a count, and the storage box on a second page.
class CashShopUI : public Window<CashShopUI, UIType::FULL> {
 public:
  // Opens it unless it is open; the window opens on the package tab.
  static void OpenCashShop() { CashShopFrame::OpenShop<CashShopUI>(); }
  // The player panel's goods button.
  static void OpenOnGoods();
  void SelectUpgradeToggle();
  void SelectGoodsToggle();

  void MakeItemList(TBL::ShopType shopType);
  void MakeBestItem();
  Ref<CashProductSlot> GetCashShopSlot(int32_t shopIndex) const { return _Frame.Products().Find(shopIndex); }
  int ShownCount() const { return _Frame.Products().ShownCount(); }
  bool BuyPopupShown() const { return _Frame.BuyPopup().Shown(); }
  // The product's details, from its Detail button: the name of the item it sells (a slot holds no product without it).
  void ShowInfoPopup(CashProductSlot& slot);

  // The storage page (cash_shop_storage_ui.cpp).
  int StorageRowCount() const { return _StorageRows.Count(); }

  // For the guide. A shown product's slot, priced "Free" and scrolled to; none while its tab is off.
  Ref<SceneObject> GetProductItem(int32_t shopIndex);
  void ScrollLock(bool lock);
  // Brings the column of the `number`-th of the `maxNumber` shown products to the start of the list.
  void ScrollMove(int32_t number, int32_t maxNumber);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;

  void PlaceBest(CashProductList::Row row);

  void OnClick_SummonShop();
  void OnValueChanged_GoodsToggle(bool on);
  void OnValueChanged_MonthToggle(bool on);

  void OnClick_Storage();
  void OnClick_Cash();
  void OnClick_Receive();

  Control<SceneObject> _StorageObj{this, "StorageObj"};
  Control<Button> _SummonShop{this, "SummonShop", &CashShopUI::OnClick_SummonShop};
  Control<Button> _Storage{this, "Storage", &CashShopUI::OnClick_Storage};
  Control<Button> _Cash{this, "Cash", &CashShopUI::OnClick_Cash};
  Control<Button> _Receive{this, "Receive", &CashShopUI::OnClick_Receive};
  Control<SceneObject> _NewMail{this, "NewMail"};
  CashShopFrame _Frame{this, "ui/cash_shop/product_slot", "ProductGrid"};
  Control<CashShopSlot> BestProduct01{this, "BestProduct01"};
  Control<CashShopSlot> BestProduct02{this, "BestProduct02"};

  Control<Toggle> _PakageToggle{this, "PakageToggle"};
  Control<Toggle> _DayToggle{this, "DayToggle"};
  Control<Toggle> _MileageToggle{this, "MileageToggle"};
  Control<Toggle> _GachaToggle{this, "GachaToggle"};
  Control<Toggle> _UpgradeToggle{this, "UpgradeToggle"};
  Control<Toggle> _TimeToggle{this, "TimeToggle"};
  Control<Toggle> _EquipToggle{this, "EquipToggle"};
  Control<Toggle> _GoodsToggle{this, "GoodsToggle", &CashShopUI::OnValueChanged_GoodsToggle};
  Control<Toggle> _MonthToggle{this, "MonthToggle", &CashShopUI::OnValueChanged_MonthToggle};

  BoundList<ShopStorageSlot> _StorageRows{this, "SystemMailContent", "ui/cash_shop/storage_row"};
  Control<SceneObject> _EmptyText{this, "EmptyText"};
};

}  // namespace farland
