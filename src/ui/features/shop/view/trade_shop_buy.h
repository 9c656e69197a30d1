#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "ui/features/shop/state/trade_shop_buy_list.h"
#include "ui/framework/bound_list.h"

namespace farland {

class RecyclingList;
class TradeShopBuy;
class ViewItemSlot;

// The icon of what the market's listings are paid in, beside a price.
class TradeShopPriceIcon : public Component {
 protected:
  // It reads nothing from its layout.
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<TradeShopPriceIcon>(); }

 private:
  void OnStart() override;
};

// A category button of the buy tab: a main category, or a sub-category of the selected one.
class TradeShopSubcategoryView : public Component {
 public:
  void SettingView(TBL::TradeTabTypeMain type);
  void SettingView(TBL::TradeTabTypeSub type) { SettingSubView(type); }
  void SettingSubView(TBL::TradeTabTypeSub type);
  // Marks the main category that shows; not the list's selection, since a second tap on it turns it off.
  void OnSelect(bool value);

 private:
  Control<SceneObject> _Selected{this, "Selected"};
  Control<Text> _Title{this, "Title"};
};

// One cell of the buy list, filled from an entry of whichever step.
class TradeShopBuyItemView : public Component {
 public:
  void SettingView(const TradeShopBuyEntry& entry);
  int Step() const { return _entry.Step; }
  const TradeShopBuyEntry& Entry() const { return _entry; }

  TradeShopBuy* Owner = nullptr;

 protected:
  // It reads nothing from its layout, and all it shows comes from its entry, so a copy of a built row is a new one
  // bound to the copy's parts.
  std::unique_ptr<Component> MakeCopy() const override;

 private:
  void SetStep(int step);
  void OnClick_Step1Btn();
  void OnClick_Step2Btn();
  void OnClick_Step3Btn();
  void OnClick_HelpBtn();

  Control<ViewItemSlot> _ItemSlot{this, "ItemSlot"};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Button> _HelpBtn{this, "HelpBtn", &TradeShopBuyItemView::OnClick_HelpBtn};
  Control<SceneObject> _Step1Obj{this, "Step1Obj"};
  Control<Button> _Step1Btn{this, "Step1Btn", &TradeShopBuyItemView::OnClick_Step1Btn};
  Control<Text> _Step1SellCount{this, "Step1SellCount"};
  Control<Text> _Step1TopPrice{this, "Step1TopPrice"};
  Control<Text> _Step1BottomPrice{this, "Step1BottomPrice"};
  Control<SceneObject> _Step2Obj{this, "Step2Obj"};
  Control<Button> _Step2Btn{this, "Step2Btn", &TradeShopBuyItemView::OnClick_Step2Btn};
  Control<Text> _Step2SellCount{this, "Step2SellCount"};
  Control<Text> _Step2TopPrice{this, "Step2TopPrice"};
  Control<Text> _Step2BottomPrice{this, "Step2BottomPrice"};
  Control<SceneObject> _Step3Obj{this, "Step3Obj"};
  Control<Button> _Step3Btn{this, "Step3Btn", &TradeShopBuyItemView::OnClick_Step3Btn};
  Control<SceneObject> _EquipItemObj{this, "EquipItemObj"};
  Control<Text> _Step3Cost_Equip{this, "Step3Cost_Equip"};
  Control<SceneObject> _NoEquipItemObj{this, "NoEquipItemObj"};
  Control<Text> _Step3Cost_NoEquip{this, "Step3Cost_NoEquip"};
  Control<Text> _Step3Cost_NoEquipPerOne{this, "Step3Cost_NoEquipPerOne"};
  TradeShopBuyEntry _entry;
};

// The buy tab: browsing in three steps (item groups, enchant levels, listings), searching, sorting, filtering by
// class, paging, and buying one listing.
class TradeShopBuy : public Component {
 public:
  void Setup();
  void Clear();
  void ClearSearch();

  // Categories.
  void MakeBuySubCategory(TBL::TradeTabTypeMain defaultTapType);
  void SelectSubTap(TBL::TradeTabTypeMain tapType);
  void SelectSubTapOnly(TBL::TradeTabTypeMain tapType);
  void SelectSubSubTap(TBL::TradeTabTypeSub tapType);
  void ClearBuySubSubList();
  void ClearBuyItemGroupList();
  void OpenOnItem(int32_t itemIndex);

  // Searches.
  void OnClick_SearchBtn();
  void ReqLastTradeShopItem();
  void ReqTradeShopItemSearch(std::vector<int32_t> itemIndexList);
  void ReqTradeShopItemStep1(TBL::TradeTabTypeMain mainTap, TBL::TradeTabTypeSub subTab);
  void ReqTradeShopItemStep2(int32_t itemIndex);
  // A request while another listing request is in flight is dropped, and the page stays as it was.
  void ReqTradeShopItemStep3(int32_t itemIndex, int32_t itemLv, bool isFirst);
  void ReqTradeShopItemStep3Add();

  // The rows' buttons.
  void OnStep1(const TradeShopBuyEntry& entry);
  void OpenBuyWindow(const TradeShopBuyEntry& entry);
  void OnClick_BuyBtn();
  void ReqTradeShopBuy(int64_t tradeTableSeq);
  void CloseBuyWindow();

  void OnClick_RefreshBtn();
  void OnClick_SortBtn();
  void OnClick_BackBtn();
  void OnDragScroll(float verticalPosition);
  void OnEndDrag() { _IsAddingBuyItem = false; }
  void EndAddingBuyItemList() { _IsAddingBuyItem = false; }

  int SearchStep() const { return _SearchStep; }
  void SetSearchStep(int step);
  const TradeShopBuyList& Rows() const { return _Rows; }
  bool IsLastBuyItemStep = false;
  TBL::TradeTabTypeMain _SelectBuyTap{};
  TBL::TradeTabTypeSub _SelectBuySubTap{};

 private:
  void SetBackBtn(int step);
  void PageAnswered();
  void SetSortMenu(int step);
  void SelectSortTap(int option);
  void ListAgainInNewOrder();
  void LockRefresh();
  void MakeClassFilterDropdown();
  void SelectClassTap(int option);
  // The class list lights its control while it is open.
  void ClassDropDownExtend(bool expanded);
  void OffRefreshLock();
  void ShowRows(bool emptyMessage);
  void Reorder();
  void ShowMainCategories();
  bool SearchTextShort(size_t least) const;
  std::string SearchText() const;
  void RunWordOrRecent();
  void ShowEmpty(bool empty);
  void ShowRefusal(ErrorCode code, bool silentAbnormal = false);

  BoundList<TradeShopSubcategoryView, TBL::TradeTabTypeMain> _BuySubcategoryViewList{this, "BuySubCategoryContent",
                                                                                     "ui/shop/market_category"};
  Control<SceneObject> _BuySubSubCategory{this, "BuySubSubCategory"};
  BoundList<TradeShopSubcategoryView, TBL::TradeTabTypeSub> _BuySubSubcategoryViewList{this, "BuySubSubCategoryContent",
                                                                                       "ui/shop/market_category"};
  Control<TextInput> _InputFieldSearch{this, "InputFieldSearch"};
  Control<Button> _SearchBtn{this, "SearchBtn", &TradeShopBuy::OnClick_SearchBtn};
  Control<Button> _RefreshBtn{this, "RefreshBtn", &TradeShopBuy::OnClick_RefreshBtn};
  Control<Button> _BackBtn{this, "BackBtn", &TradeShopBuy::OnClick_BackBtn};
  Control<SceneObject> _BuyItemListBtn{this, "BuyItemListBtn"};
  Control<Button> _SortBtn{this, "SortBtn", &TradeShopBuy::OnClick_SortBtn};
  Control<Dropdown> _SortDropdownMenu{this, "SortDropdownMenu"};
  Control<Dropdown> _ClassFilterDropdown{this, "ClassFilterDropdown"};
  Control<ScrollView> _ScrollRectBuy{this, "BuyItemList"};
  Control<RecyclingList> _BuyItemListContent{this, "BuyItemList"};
  Control<SceneObject> _EmptyBuyItemMsg{this, "EmptyBuyItemMsg"};
  Control<SceneObject> _BuyWindow{this, "BuyWindow"};
  Control<Text> _BuyItemWindowName{this, "BuyItemWindowName"};
  Control<Text> _BuyItemCost{this, "BuyItemCost"};
  Control<Button> _BuyBtn{this, "BuyBtn", &TradeShopBuy::OnClick_BuyBtn};
  Control<Button> _BuyWindowCloseBtn2{this, "BuyWindowCloseBtn2", &TradeShopBuy::CloseBuyWindow};

  TradeShopBuyList _Rows;
  int _SearchStep = 0;
  int32_t _SearchItemIndex = 0;
  int32_t _SearchItemLv = 0;
  TradeShopSearch3Type _SortType = TradeShopSearch3Type::SellPriceLow;
  int _SelectSortTapIndex = 0;
  int _Page = 0;
  bool _IsAddingBuyItem = false;
  bool _IsRefreshLock = false;
  Subscription _RefreshUnlock;
  int64_t _SelectBuyItemTableSeq = 0;
  int32_t _SelectBuyItemNeedCost = 0;
};

}  // namespace farland
