#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/cash_shop/view/cash_buy_popup.h"
#include "ui/features/cash_shop/view/cash_product_list.h"
#include "ui/features/cash_shop/view/held_effect.h"

namespace farland {

class ShopInfoPopup;
class WindowBase;

// What the cash shop and the summon shop have alike: the product list on its tabs, the buy popup and the text popup,
// the mileage, the close button, and the background effect while the window is open.
class CashShopFrame {
 public:
  // `grid`: as the product list's.
  CashShopFrame(WindowBase* owner, std::string slotLayout, std::string grid = {});
  CashShopFrame(const CashShopFrame&) = delete;
  CashShopFrame& operator=(const CashShopFrame&) = delete;

  // Opens the shop unless it is open.
  template <class Shop>
  static void OpenShop() {
    if (const auto window = Shop::Instance(); window && !window->Opened()) window->Open();
  }

  // The mileage, the close button, and the store's limits for the list and for `fixed` slots beside it, whose taps
  // open the buy popup as the list's do.
  void Configure(std::vector<Ref<CashProductSlot>> fixed = {});
  // The effect and the product page show, the two popups hide.
  void Opened();
  void Closed();
  // The product page, or the cash shop's storage page in its place.
  void ShowProducts(bool shown) { _ProductObj->SetActive(shown); }

  void ShowInfoPopup(std::string title, std::string main);
  CashProductList& Products() { return _Products; }
  const CashProductList& Products() const { return _Products; }
  CashBuyPopup& BuyPopup() const { return *_ShopBuyPopup; }

 private:
  WindowBase* _Owner;
  CashProductList _Products;
  Control<CashBuyPopup> _ShopBuyPopup;
  Control<ShopInfoPopup> _ShopInfoPopup;
  Control<SceneObject> _ProductObj;
  Control<Text> _MyMileageText;
  Control<Button> _CloseBtn;
  Control<SceneObject> _BgEffectParent;
  HeldEffect _Effect_BG_Inst{"effect_ui_fire seed_blue_01", Vec3(0)};
};

}  // namespace farland
