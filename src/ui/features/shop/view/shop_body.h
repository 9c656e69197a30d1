#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "data/state/item_info.h"
#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/shop/state/cart_line.h"

namespace farland {

class BaseItemSlot;
class ShopCart;
class ShopInventory;
class ShopProduct;
class ShopAutoProduct;
class ShopAutoSellProduct;
class ShopItemSlot;
class ShopProductSlot;
class ShopStorage;
class ShopUsedProduct;

// The body of the shop window: which tabs a merchant offers, the trade buttons, the currency counter, and what a tap
// on one of the panes does. The panes only report their taps. What a merchant offers is in shop_tabs.cpp, the taps in
// shop_taps.cpp, the buttons under the cart in shop_trade_buttons.cpp and the merchant's figure in shop_portrait.cpp.
class ShopCommon : public Component {
 public:
  // The types that have a tab; each tab is named as its type.
  static constexpr std::array kTabTypes{
      TBL::ShopType_Use,         TBL::ShopType_Use2,       TBL::ShopType_Use3,      TBL::ShopType_Equipment,
      TBL::ShopType_Equipment2,  TBL::ShopType_Equipment3, TBL::ShopType_SkillBook, TBL::ShopType_SkillBook2,
      TBL::ShopType_SkillBook3,  TBL::ShopType_Sell,       TBL::ShopType_Sell2,     TBL::ShopType_Sell3,
      TBL::ShopType_Test,        TBL::ShopType_Tower,      TBL::ShopType_Honor,     TBL::ShopType_Honor1,
      TBL::ShopType_Battlefield, TBL::ShopType_Guild,      TBL::ShopType_Event};
  static constexpr size_t kTabCount = kTabTypes.size();

  void Setup();
  void OpenShop(int32_t npcIndex);
  void OpenStorage(int32_t npcIndex);
  void ClearList();
  // Takes the merchant's portrait down.
  void ExitShop();
  TBL::ShopType GetNowShopType() const { return shopType; }
  bool IsSellType() const;
  ShopProduct& Product() const { return *_ShopProduct; }
  ShopInventory& Inventory() const { return *_ShopInventory; }
  ShopUsedProduct& UsedProduct() const { return *_ShopUsedProduct; }
  ShopStorage& Storage() const { return *_ShopStorage; }
  ShopAutoProduct& AutoProduct() const { return *_ShopAutoProduct; }
  ShopAutoSellProduct& AutoSellProduct() const { return *_ShopAutoSellProduct; }
  // The tutorial holds the lists still while it points into them.
  void OnShopProductScroll(bool value);
  void OnShopCartScroll(bool value);

 private:
  void SelectTab(TBL::ShopType type);
  void CheckCartCount(int32_t count);
  void CheckResourceView(int32_t itemIndex);
  void UpdateItem(const ItemInfo& item);
  void ShopProductClick(const Ref<ShopProductSlot>& slot);
  void ShopInventoryClick(const Ref<BaseItemSlot>& slot);
  void ShopStorageClick(const Ref<BaseItemSlot>& slot);
  // A first tap selects the slot and names it; true for the second.
  template <class Pane>
  bool SecondTap(Pane& pane, ShopItemSlot& slot);
  void SetStorageDirection(CartDirection direction);
  void ClearPortrait();
  Routine MakeClassLiveImg(std::string npcName, int32_t npcIndex);
  void OnClick_Buy();
  void OnClick_Sell();
  void OnClick_Save();
  void OnClick_Load();
  void OnClick_AutoBuy();
  void OnClick_AutoBuySetting();
  void OnClick_AutoBuyComplete();
  void OnClick_AutoSell();
  void OnClick_AutoSellSetting();
  void OnClick_AutoSellComplete();
  void OnClick_AutoSave();

  Control<ShopProduct> _ShopProduct{this, "ShopProduct"};
  Control<ShopInventory> _ShopInventory{this, "ShopInventory"};
  Control<ShopUsedProduct> _ShopUsedProduct{this, "ShopUsedProduct"};
  Control<ShopCart> _ShopCart{this, "ShopCart"};
  Control<ShopStorage> _ShopStorage{this, "ShopStorage"};
  Control<ShopAutoProduct> _ShopAutoProduct{this, "ShopAutoProduct"};
  Control<ShopAutoSellProduct> _ShopAutoSellProduct{this, "ShopAutoSellProduct"};
  Control<SceneObject> _ShopTabs{this, "ShopTabs"};
  Control<SceneObject> _shopNpcLiveImgParent{this, "ShopNpcLiveImgParent"};
  Control<SceneObject> _ResourceView{this, "ResourceView"};
  Control<Image> _ResourceImage{this, "ResourceImage"};
  Control<Text> _ResourceText{this, "ResourceText"};
  Control<Button> _Buy{this, "Buy", &ShopCommon::OnClick_Buy};
  Control<Button> _Sell{this, "Sell", &ShopCommon::OnClick_Sell};
  Control<Button> _Save{this, "Save", &ShopCommon::OnClick_Save};
  Control<Button> _Load{this, "Load", &ShopCommon::OnClick_Load};
  Control<Button> _AutoBuy{this, "AutoBuy", &ShopCommon::OnClick_AutoBuy};
  Control<Button> _AutoBuySetting{this, "AutoBuySetting", &ShopCommon::OnClick_AutoBuySetting};
  Control<Button> _AutoBuyComplete{this, "AutoBuyComplete", &ShopCommon::OnClick_AutoBuyComplete};
  Control<Button> _AutoSell{this, "AutoSell", &ShopCommon::OnClick_AutoSell};
  Control<Button> _AutoSellSetting{this, "AutoSellSetting", &ShopCommon::OnClick_AutoSellSetting};
  Control<Button> _AutoSellComplete{this, "AutoSellComplete", &ShopCommon::OnClick_AutoSellComplete};
  Control<Button> _AutoSave{this, "AutoSave", &ShopCommon::OnClick_AutoSave};
  template <size_t... I>
  std::array<Control<Toggle>, kTabCount> MakeTabs(std::index_sequence<I...>);
  Control<Toggle>* TabOf(TBL::ShopType type);

  std::array<Control<Toggle>, kTabCount> _Tabs = MakeTabs(std::make_index_sequence<kTabCount>());

  TBL::ShopType shopType = TBL::ShopType_None;
  int32_t useItemIndex = 0;
  Ref<SceneObject> NpcLiveImgInst;
  RoutineHandle _Portrait;
};

}  // namespace farland
