/*
 * Declares the market's settlement tab and the row view that fills its list. TradeShopUI drives
 * the tab: Setup while it wires its observers, Show when the tab's toggle turns on, StopAllReceive
 * at each opening and ClearCalculateList at closing. The tab has a single bound list of rows, and
 * a row has one ShowLine overload each for a purchase, a sale and a history line.
 */
#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/shop/state/market_records.h"
#include "ui/framework/bound_list.h"

namespace farland {

class ViewItemSlot;

// One row of the settlement tab: goods bought, proceeds of a sale, or a line of history.
class TradeShopCalculatetemView : public Component {
 public:
  void SettingView(const MarketSettlement& line);

  // Has the same 64-bit type as the tableSeq of the single-row requests and of
  // DeleteCalculateItem; a narrower type could cut a sequence and match the wrong row.
  int64_t _TradeTableSeq = 0;
  int32_t _ItemIndex = 0;
  int32_t _ItemCount = 0;

 private:
  void ShowLine(const FarlandProtocol::TradeShopBuyEndInfoT& info);
  void ShowLine(const FarlandProtocol::TradeShopSellEndInfoT& info);
  void ShowLine(const MarketHistoryLine& info);
  void ShowItem(int32_t itemIndex, int32_t itemLevel, int32_t itemCount);
  void ShowSide(bool bought, bool collectable);
  void OnClick_GetBuyItemBtn();
  void OnClick_GetSellRewardBtn();

  // Controls are tied to the layout by these strings, which the compiler cannot check, so a rename
  // has to be made in both places.
  Control<ViewItemSlot> _ItemSlot{this, "ItemSlot"};
  Control<Text> _ItemName{this, "ItemName"};
  Control<Text> _StateText{this, "StateText"};
  Control<Text> _TimeText{this, "TimeText"};
  Control<SceneObject> _BuyState{this, "BuyState"};
  Control<SceneObject> _SellState{this, "SellState"};
  Control<Text> _BuyCost{this, "BuyCost"};
  Control<Text> _GetCost{this, "GetCost"};
  Control<Text> _Commission{this, "Commission"};
  Control<Button> _GetBuyItemBtn{this, "GetBuyItemBtn", &TradeShopCalculatetemView::OnClick_GetBuyItemBtn};
  Control<Button> _GetSellRewardBtn{this, "GetSellRewardBtn", &TradeShopCalculatetemView::OnClick_GetSellRewardBtn};
};

// The settlement tab: collecting bought goods and proceeds, one row or all of them, and the two histories.
class TradeShopSettle : public Component {
 public:
  enum class SubTab { BuyComplete, SellComplete, BuyHistory, SellHistory };

  void Setup();
  void Show();
  // A sale told while the sold list shows.
  void ListAfterASale();
  void ReqTradeShopBuyCalculate();
  void ReqTradeShopSellCalculate();
  void ReqTradeShopHistory(int8_t type);
  // The overloads differ only in this argument: a call that forgets the sequence still compiles,
  // but makes the other request.
  void ReqTradeShopBuyCalculate(int64_t tableSeq);
  void ReqTradeShopSellCalculate(int64_t tableSeq);
  void Refused(ErrorCode code);
  void OnClick_AllGetBtn();
  void AllGetCalculateItem();
  void ClearCalculateList();
  void OnNoticeCalculateTap(bool value);
  // TradeShopUI calls this at changes of the market's counts without asking whether the window is
  // open, so it must not rely on the tab being visible.
  void CheckCalculateNotice();
  int RowCount() const { return _CalculatetemListContent.Count(); }
  bool IsAllReceiveMode() const { return _IsAllReceiveMode; }
  // Ends a collect-all run, with a notice when one is named.
  void StopAllReceive(const char* notice = nullptr);

 private:
  void SelectSubTab(SubTab tab);
  void OnNoticeBuyEnd(bool value);
  void OnNoticeSellEnd(bool value);
  void ShowCounts();
  void DeleteCalculateItem(int64_t tradeTableSeq);
  void CheckListEnd();
  void Collected();
  void ScrollToStart();
  void ShowListAnswer(bool empty, bool bought);

  Control<Toggle> _ToggleBuyComplete{this, "ToggleBuyComplete"};
  Control<Toggle> _ToggleSellComplete{this, "ToggleSellComplete"};
  Control<Toggle> _ToggleBuyHistory{this, "ToggleBuyHistory"};
  Control<Toggle> _ToggleSellHistory{this, "ToggleSellHistory"};
  Control<SceneObject> _BuyCompleteToggleNotice{this, "BuyCompleteToggleNotice"};
  Control<SceneObject> _SellCompleteToggleNotice{this, "SellCompleteToggleNotice"};
  Control<SceneObject> _CalculateBuyState{this, "CalculateBuyState"};
  Control<SceneObject> _CalculateSellState{this, "CalculateSellState"};
  BoundList<TradeShopCalculatetemView> _CalculatetemListContent{this, "CalculateItemList", "ui/shop/market_settle_row"};
  Control<SceneObject> _EmptyCalculateMsg{this, "EmptyCalculateMsg"};
  Control<Button> _AllGetBtn{this, "AllGetBtn", &TradeShopSettle::OnClick_AllGetBtn};
  SubTab _current = SubTab::BuyComplete;
  // Does not carry over from one opening of the window to the next, because TradeShopUI::InitUI
  // calls StopAllReceive without a notice.
  bool _IsAllReceiveMode = false;
};

}  // namespace farland
