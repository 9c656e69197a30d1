/*
 * Declares the full-screen cash shop window as a set of controls, each tied by name to an object
 * of the layout, with the handlers that join them. Product taps run from the list or a featured
 * slot to ShopProductClick and the buy popup, whose product and count are kept in one shared
 * selection. The product page and the storage page take turns on the screen. The subscriptions
 * made in ConfigureExtraObservers must be in place before OnOpened, which relies on them to filter
 * the first tab.
 */
#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "engine/scene/control.h"
#include "ui/features/cash_shop/cash_buy_selection.h"
#include "ui/features/cash_shop/cash_product_list.h"
#include "ui/features/cash_shop/held_effect.h"
#include "ui/features/cash_shop/shop_storage_slot.h"
#include "ui/framework/record_list.h"
#include "ui/framework/window.h"

namespace farland {

class Button;
class CashProductSlot;
class CashShopSlot;
class Image;
class ScrollView;
class ShopInfoPopup;
class Text;
class Toggle;

// The cash shop: products paid with an in-game currency and products paid through the phone's store, on tabs, with two
// featured products, a buy popup with a count, and the storage box on a second page.
class CashShopUI : public Window<CashShopUI, UIType::FULL> {
 public:
  // Opens it unless it is open; the window opens on the package tab.
  static void OpenCashShop();
  // The player panel's goods button.
  static void OpenOnGoods();
  // Leaves a toggle that is already on alone, unlike SelectGoodsToggle, which applies its filter
  // again on each call.
  void SelectUpgradeToggle();
  void SelectGoodsToggle();

  void MakeItemList(TBL::ShopType shopType);
  void MakeBestItem();
  Ref<CashProductSlot> GetCashShopSlot(int32_t shopIndex) const { return _Products.Find(shopIndex); }
  int ShownCount() const { return _Products.ShownCount(); }

  // The buy popup (cash_shop_buy.cpp).
  void ShopProductClick(CashProductSlot& slot);
  void ShowBuyPopup(bool show);
  void ShowBuyPopup(CashProductSlot& slot);
  void UpdateSelectCount(bool checkCount);
  void SetBuyInput(int64_t count);
  void ShowInfoPopup(CashProductSlot& slot);
  bool BuyPopupShown() const;

  // The storage page (cash_shop_storage_ui.cpp).
  int StorageRowCount() const { return _StorageRows.Count(); }

  // For the guide.
  Ref<SceneObject> GetProductItem(int32_t shopIndex);
  // True disables the scroll view of the product list, and false enables it again.
  void ScrollLock(bool lock);
  // `number` is a position counted from 0 among the shown products, not a shop index; it is
  // brought into the range from 0 to maxNumber - 1.
  void ScrollMove(int32_t number, int32_t maxNumber);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;

  // Does nothing unless the row is one of the two best products that ShopManager currently names.
  void PlaceBest(CashProductList::Row row);
  void ShowTab(TBL::TabType tab);

  void OnClick_CloseBtn() { LeaveCashShop(*this); }
  void OnClick_SummonShop();
  // Filters whatever `on` says, which lets SelectGoodsToggle call it directly; the month handler
  // below returns when `on` is false.
  void OnValueChanged_GoodsToggle(bool on);
  void OnValueChanged_MonthToggle(bool on);

  void OnClick_BuyOk();
  void OnClick_BuyCancel() { ShowBuyPopup(false); }
  // The three step buttons share one path and differ only in the amount they pass.
  void OnClick_Buy1() { AddCount(1); }
  void OnClick_Buy5() { AddCount(5); }
  void OnClick_Buy10() { AddCount(10); }
  void OnClick_BuyInput();
  void OnClick_BuyInit();
  void AddCount(int32_t more);

  void OnClick_Storage();
  void OnClick_Cash();
  void OnClick_Receive();
  // Carries on with the next storage entry after a success; a failure ends the run and leaves the
  // remaining rows listed.
  void ReceiveComplete(bool success);

  // This object and _StorageObj are the two pages. OnOpened and the two page buttons set both
  // together, so that one is active and the other is not.
  Control<SceneObject> _ProductObj{this, "ProductObj"};
  Control<SceneObject> _StorageObj{this, "StorageObj"};
  Control<Button> _CloseBtn{this, "CloseBtn", &CashShopUI::OnClick_CloseBtn};
  Control<Button> _SummonShop{this, "SummonShop", &CashShopUI::OnClick_SummonShop};
  Control<Button> _Storage{this, "Storage", &CashShopUI::OnClick_Storage};
  Control<Button> _Cash{this, "Cash", &CashShopUI::OnClick_Cash};
  Control<Button> _Receive{this, "Receive", &CashShopUI::OnClick_Receive};
  Control<SceneObject> _NewMail{this, "NewMail"};
  Control<Text> _MyMileageText{this, "MyMileageText"};
  Control<SceneObject> _BgEffectParent{this, "BgEffectParent"};
  // The callback serves the featured slots as well, since ConfigureExtraObservers passes their
  // taps to this list.
  CashProductList _Products{this, "Products", "ui/cash_shop/product_slot",
                            [this](CashProductSlot& slot) { ShopProductClick(slot); }};
  Control<CashShopSlot> BestProduct01{this, "BestProduct01"};
  Control<CashShopSlot> BestProduct02{this, "BestProduct02"};

  // The seven toggles from here to _EquipToggle name no handler. They get theirs from the table in
  // ConfigureExtraObservers, which pairs a toggle with its tab type, so a further tab of this kind
  // needs an entry there.
  Control<Toggle> _PakageToggle{this, "PakageToggle"};
  Control<Toggle> _DayToggle{this, "DayToggle"};
  Control<Toggle> _MileageToggle{this, "MileageToggle"};
  Control<Toggle> _GachaToggle{this, "GachaToggle"};
  Control<Toggle> _UpgradeToggle{this, "UpgradeToggle"};
  Control<Toggle> _TimeToggle{this, "TimeToggle"};
  Control<Toggle> _EquipToggle{this, "EquipToggle"};
  Control<Toggle> _GoodsToggle{this, "GoodsToggle", &CashShopUI::OnValueChanged_GoodsToggle};
  Control<Toggle> _MonthToggle{this, "MonthToggle", &CashShopUI::OnValueChanged_MonthToggle};

  // Hidden when the window opens, when it closes, on cancel, and when CashShopManager reports that
  // a store purchase has closed.
  Control<SceneObject> _ShopBuyPopup{this, "ShopBuyPopup"};
  Control<ScrollView> _ViewPortContents{this, "ViewPortContents"};
  Control<Text> _PopupTitle{this, "PopupTitle"};
  Control<Text> _PopupInfo{this, "PopupInfo"};
  Control<Image> _PopupItem{this, "PopupItem"};
  Control<Button> _BuyOk{this, "BuyOk", &CashShopUI::OnClick_BuyOk};
  Control<Button> _BuyCancel{this, "BuyCancel", &CashShopUI::OnClick_BuyCancel};
  Control<SceneObject> _CountPopup{this, "CountPopup"};
  Control<Button> _Buy1{this, "Buy1", &CashShopUI::OnClick_Buy1};
  Control<Button> _Buy5{this, "Buy5", &CashShopUI::OnClick_Buy5};
  Control<Button> _Buy10{this, "Buy10", &CashShopUI::OnClick_Buy10};
  Control<Button> _BuyInput{this, "BuyInput", &CashShopUI::OnClick_BuyInput};
  Control<Button> _BuyInit{this, "BuyInit", &CashShopUI::OnClick_BuyInit};
  Control<Text> _BuyAmountText{this, "BuyAmountText"};
  Control<Text> _BuyCostText{this, "BuyCostText"};
  Control<Text> _MyCostText{this, "MyCostText"};
  Control<Image> _BuyCostItem{this, "BuyCostItem"};
  Control<Image> _MyCostItem{this, "MyCostItem"};
  Control<ShopInfoPopup> _ShopInfoPopup{this, "ShopInfoPopup"};

  // Its row count drives _EmptyText through a subscription, so the text follows additions and
  // removals alike.
  RecordList<ShopStorageSlot> _StorageRows{this, "SystemMailContent", "ui/cash_shop/storage_row"};
  Control<SceneObject> _EmptyText{this, "EmptyText"};

  // Shown under _BgEffectParent when the window opens and released when it closes.
  HeldEffect _Effect_BG_Inst{"effect_ui_fire seed_blue_01", Vec3(0)};
  // What the buy popup is asking about: one product and its count at a time.
  CashBuySelection _Buy;
};

}  // namespace farland
