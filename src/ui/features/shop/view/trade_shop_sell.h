/*
 * Declares the sell tab, its listing rows and the price arithmetic they share. The tab owns the
 * list of rows and the state of the sell dialog, while a row keeps only what its buttons must send
 * back. Count and price are held here in 64 bits and are narrowed to the wire's sizes when a sale
 * is confirmed.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/features/shop/state/market_records.h"
#include "ui/framework/bound_list.h"

namespace farland {

class BaseItemSlot;
class ShopInventory;
class SingleItemCountCalculator;
class ViewItemSlot;

// What a listing of `price` costs and yields, as the sell dialog shows it.
struct TradeShopSellFigures {
  int64_t Commission = 0;  // The sales tax taken from the price.
  int64_t ListingFee = 0;  // Paid now, in the fee goods.
  int64_t Proceeds = 0;    // What the seller receives.
  // The lot price divided by the count: 100 for 8 pieces is 12.5. It stays 0 when the count is not
  // positive.
  double PerOne = 0;
  static TradeShopSellFigures Of(int64_t price, int64_t count);
  // Separate from Of because relisting needs the fee alone, with no count at hand.
  static int64_t ListingFeeOf(int64_t price);
};

// One of the player's listings: preparing, then on sale, then ended (to recall or list again).
class TradeShopSelltemView : public Component {
 public:
  // Can be called again on the same row; it replaces the identifier, price and times and then
  // refreshes the state.
  void SettingView(const MarketListing& listing);
  // Tells the state as of the last check, so it can trail the clock by up to a tick.
  bool Ended() const { return _IsEndSellState; }

 private:
  void OnCreate() override;
  void CheckUpdate();
  void OnEndSellState(bool value);
  void OnClick_CancelBtn();
  void OnClick_ReTryBtn();
  void OnClick_ReCallBtn();

  Control<ViewItemSlot> _BaseItemSlot{this, "ItemSlot"};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Text> _RemainTime{this, "RemainTime"};
  Control<Text> _SellCost{this, "SellCost"};
  Control<SceneObject> _DisableImg{this, "DisableImg"};
  Control<Button> _CancelBtn{this, "CancelBtn", &TradeShopSelltemView::OnClick_CancelBtn};
  Control<Button> _ReTryBtn{this, "ReTryBtn", &TradeShopSelltemView::OnClick_ReTryBtn};
  Control<Button> _ReCallBtn{this, "ReCallBtn", &TradeShopSelltemView::OnClick_ReCallBtn};
  // 0 means that no listing has been set, and the row's buttons then send nothing.
  int64_t _TradeTableSeq = 0;
  // Kept as a number because a retry sends this same price again; the text control holds only its
  // formatted form.
  int32_t _SellCostValue = 0;
  bool _IsEndSellState = false;
  // The moment the sale ends, despite the name: CheckUpdate subtracts the current clock from it to
  // get the time left.
  double _endRemainTime = 0;
  // The moment the listing goes on sale; until then the row counts down to this one instead.
  double _endReadyTime = 0;
  // Holds the one-second timer started in OnCreate.
  Subscription _Ticking;
};

// The sell tab: the player's listings in a limited number of slots, and the dialog that lists an item.
class TradeShopSell : public Component {
 public:
  void Setup();
  void Show();
  void ReqTradeShopSellList();
  void ShopInventoryClick(const Ref<BaseItemSlot>& itemSlot);
  void CloseSellWindow();
  // The two setters take raw keypad values and clamp them, so a caller need not check the range;
  // without a selected item they do nothing.
  void SetSellCount(int64_t count);
  void SetSellCost(int64_t cost);
  void ReqTradeShopSellCancel(int64_t tradeTableSeq);
  void ReqTradeShopSellRetry(int64_t tradeTableSeq, int32_t price);
  void ClearSellItemList();
  // Opening the market offers the expansion again; the sell list takes it away at the most slots.
  void EnableSlotExpansion();
  void OnNoticeSellTap(bool value);

  // Both numbers are 0 until the first sell list answer, and the sell button treats that as having
  // no free slot.
  int32_t _SellSlotMaxCountValue = 0;
  int32_t _SellSlotCountValue = 0;
  const std::vector<MarketListing>& Listings() const { return _SelltemViewList.Items(); }
  Ref<TradeShopSelltemView> ListingRowAt(int index) const { return _SelltemViewList.RowAt(index); }

 private:
  void OpenSellWindow(BaseItemSlot& itemSlot);
  void InitSellData();
  void SellDataSetting(int64_t itemCount, int64_t itemCost, int64_t minPrice, int64_t maxPrice);
  void RefreshSellFigures();
  void OnClick_SellCountSetBtn();
  void OnClick_SellCostSetBtn();
  void OnClick_SellBtn();
  void ReqTradeShopSell(int64_t sellItemSeq, int32_t sellItemPrice, int16_t sellItemCount);
  void OnClick_SellItemDetailBtn();
  void OnClick_SlotExpansionBtn();
  void ReqTradeShopExpansionSlot();
  void ShowSlotCount();

  // Its row count is also the source of the used slot number after a sale or a cancellation.
  BoundList<TradeShopSelltemView> _SelltemViewList{this, "SellItemList", "ui/shop/market_listing_row"};
  Control<Text> _SellSlotCount{this, "SellSlotCount"};
  Control<Button> _SlotExpansionBtn{this, "SlotExpansionBtn", &TradeShopSell::OnClick_SlotExpansionBtn};
  Control<SceneObject> _EmptySellItemMsg{this, "EmptySellItemMsg"};
  Control<ShopInventory> _shopInventory{this, "TradeInventory"};
  Control<SceneObject> _SellWindow{this, "SellWindow"};
  Control<ViewItemSlot> _SellItemSlot{this, "SellItemSlot"};
  Control<Text> _SellItemName{this, "SellItemName"};
  Control<Button> _SellCountSetBtn{this, "SellCountSetBtn", &TradeShopSell::OnClick_SellCountSetBtn};
  Control<Text> _SellCountText{this, "SellCountText"};
  Control<SceneObject> _SellCountSetFocus{this, "SellCountSetFocus"};
  Control<Button> _SellCostSetBtn{this, "SellCostSetBtn", &TradeShopSell::OnClick_SellCostSetBtn};
  Control<Text> _SellCostText{this, "SellCostText"};
  Control<SceneObject> _SellCostSetFocus{this, "SellCostSetFocus"};
  Control<Text> _LimitCost{this, "LimitCost"};
  Control<Text> _LimitHighCost{this, "LimitHighCost"};
  Control<Text> _SellCommision{this, "SellCommision"};
  Control<Text> _UploadCommision{this, "UploadCommision"};
  Control<Text> _GetCost{this, "GetCost"};
  Control<Text> _PerOneCost{this, "PerOneCost"};
  Control<Button> _SellBtn{this, "SellBtn", &TradeShopSell::OnClick_SellBtn};
  Control<Button> _SellWindowCloseBtn2{this, "SellWindowCloseBtn2", &TradeShopSell::CloseSellWindow};
  Control<Button> _SellItemDetailBtn{this, "SellItemDetailBtn", &TradeShopSell::OnClick_SellItemDetailBtn};
  // One keypad for both count and price; whichever button set it up last receives what is typed.
  Control<SingleItemCountCalculator> _SingleItemCountCalculator{this, "Keypad"};
  Control<Image> _SellCommisionIcon{this, "SellCommisionIcon"};
  Control<Image> _UploadCommisionIcon{this, "UploadCommisionIcon"};
  Control<Image> _GetCostIcon{this, "GetCostIcon"};

  // Set together with the table row below on a click and cleared together on closing. The slot may
  // be set while the row is null, when the item has no table entry, so handlers that need the row
  // test it too.
  Ref<BaseItemSlot> _SelectSellItemSlot;
  Checked<const TBL::FLM_Item::Item> _SelectSellItemTable;
  int64_t _SellItemCount = 1;
  // The price of the whole lot, not of one piece; changing the count does not multiply it.
  int64_t _SellItemCost = 1;
};

}  // namespace farland
