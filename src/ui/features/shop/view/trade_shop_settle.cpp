/*
 * Shows finished purchases and sales, lets the player collect them singly or in one run, and lists
 * the history of both. Choosing a sub tab requests its list, and each answer is unpacked into
 * lines that the rows draw according to their kind. Collecting a line sends its key, and the
 * answer removes that line and, during a run, starts the next, so one request leads to another
 * until the list is empty or something stops it. The current sub tab and the run flag decide what
 * an answer may continue. ShopManager's counters drive the labels and the marks on the tabs.
 */
#include "ui/features/shop/view/trade_shop_settle.h"

#include <variant>
#include <vector>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/trade_shop.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/trade_shop_ui.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

// Each answer's lines, unpacked, so that none outlives its packet.
template <class Lines>
std::vector<MarketSettlement> Unpacked(const Lines& answer) {
  std::vector<MarketSettlement> lines;
  // Keeps the order of the answer, which matters later: a collecting run takes lines from one end
  // of this list.
  for (const auto& info : answer) lines.emplace_back(Unpack(info));
  return lines;
}

std::string DateOf(int64_t unixSeconds) {
  return Helpers::GetNowLocaleTimeByAddSecond(unixSeconds).Format("yyyy-MM-dd HH:mm");
}

int32_t FreeSlots() { return ItemManager::Instance()->FreeSlots(); }

}  // namespace

FARLAND_COMPONENT(TradeShopCalculatetemView);
FARLAND_COMPONENT(TradeShopSettle);

// --- A row ---

void TradeShopCalculatetemView::ShowItem(int32_t itemIndex, int32_t itemLevel, int32_t itemCount) {
  const auto row = TableManager::GetItem(itemIndex);
  // An item without a table row leaves the slot and name unchanged.
  if (!row) return;
  _ItemSlot->Show(itemIndex, itemLevel, itemCount);
  _ItemName->SetText(Helpers::GetItemName(row, itemLevel));
}

// At most one collect button shows: the bought one or the sold one when there is something to
// collect, and neither for history lines.
void TradeShopCalculatetemView::ShowSide(bool bought, bool collectable) {
  _BuyState->SetActive(bought);
  _SellState->SetActive(!bought);
  _GetBuyItemBtn->SetActive(bought && collectable);
  _GetSellRewardBtn->SetActive(!bought && collectable);
  _StateText->SetText(ToLocales(bought ? "TradeShop_UI_046" : "TradeShop_UI_047"));
}

void TradeShopCalculatetemView::SettingView(const MarketSettlement& line) {
  // Picks the ShowLine overload by the kind of line held, so a kind added to MarketSettlement
  // needs an overload that accepts it.
  std::visit([this](const auto& kind) { ShowLine(kind); }, line);
}

void TradeShopCalculatetemView::ShowLine(const TradeShopBuyEndInfoT& info) {
  // The key comes from the bought table here and from the sold table in the next overload. The
  // button shown by ShowSide has to match, since each button sends the key to its own request.
  _TradeTableSeq = info.TradeShopBuyEndTableSeq;
  _ItemIndex = info.ItemIndex;
  _ItemCount = info.ItemCount;
  ShowSide(true, true);
  _TimeText->SetText(DateOf(info.BuyTime));
  ShowItem(info.ItemIndex, info.ItemLevel, info.ItemCount);
  if (TableManager::GetItem(info.ItemIndex)) _BuyCost->SetText(Helpers::DrawNumber(info.BuyPrice));
}

void TradeShopCalculatetemView::ShowLine(const TradeShopSellEndInfoT& info) {
  _TradeTableSeq = info.TradeShopSellEndTableSeq;
  _ItemIndex = info.ItemIndex;
  _ItemCount = info.ItemCount;
  ShowSide(false, true);
  _TimeText->SetText(DateOf(info.SoldTime));
  ShowItem(info.ItemIndex, info.ItemLevel, info.ItemCount);
  if (TableManager::GetItem(info.ItemIndex)) {
    _GetCost->SetText(Helpers::DrawNumber(info.AdjustmentPrice));
    // The commission is not sent as such but is the difference: a sale at 1,000 that pays out 950
    // shows 50.
    _Commission->SetText(Helpers::DrawNumber(info.SellPrice - info.AdjustmentPrice));
  }
}

void TradeShopCalculatetemView::ShowLine(const MarketHistoryLine& info) {
  // A history line has nothing left to collect, so it keeps no key.
  _TradeTableSeq = 0;
  _ItemIndex = info.ItemIndex;
  _ItemCount = info.ItemCount;
  // Both buttons are hidden before the type is looked at, because a type other than 1 or 2 never
  // reaches ShowSide and would leave a collect button from an earlier line in view.
  _GetBuyItemBtn->SetActive(false);
  _GetSellRewardBtn->SetActive(false);
  ShowItem(info.ItemIndex, info.ItemLevel, info.ItemCount);
  _TimeText->SetText(DateOf(info.BuyTime));
  // Type 2 is a sale and type 1 a purchase, the same numbers SelectSubTab asks for. The sale price
  // is in BuyPrice here, so the commission is BuyPrice minus AdjustmentPrice.
  if (info.Type == 2) {
    ShowSide(false, false);
    _GetCost->SetText(Helpers::DrawNumber(info.AdjustmentPrice));
    _Commission->SetText(Helpers::DrawNumber(info.BuyPrice - info.AdjustmentPrice));
  } else if (info.Type == 1) {
    ShowSide(true, false);
    _BuyCost->SetText(Helpers::DrawNumber(info.BuyPrice));
  }
}

void TradeShopCalculatetemView::OnClick_GetBuyItemBtn() {
  const auto market = TradeShopUI::Instance();
  if (!market) return;
  // A bought item needs a free slot and enough spare weight, checked in that order so that the
  // player sees one reason at a time. Sale proceeds go through the other button without these
  // checks.
  if (FreeSlots() < 1) {
    PopupController::Instance()->OpenNoticeWindow(ToLocales("SystemMsg_InventoryMail"));
  } else if (!ItemManager::Instance()->FitsWeight(_ItemIndex, _ItemCount)) {
    PopupController::Instance()->OpenNoticeWindow(ToLocales("Weight_Full"));
  } else {
    market->Settle().ReqTradeShopBuyCalculate(_TradeTableSeq);
  }
}

void TradeShopCalculatetemView::OnClick_GetSellRewardBtn() {
  if (const auto market = TradeShopUI::Instance()) market->Settle().ReqTradeShopSellCalculate(_TradeTableSeq);
}

// --- The tab ---

void TradeShopSettle::Setup() {
  // Only a toggle turning on selects its list; reacting to the one turning off as well would
  // request the list being left.
  _ToggleBuyComplete->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectSubTab(SubTab::BuyComplete);
  });
  _ToggleSellComplete->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectSubTab(SubTab::SellComplete);
  });
  _ToggleBuyHistory->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectSubTab(SubTab::BuyHistory);
  });
  _ToggleSellHistory->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectSubTab(SubTab::SellHistory);
  });
  const ShopManager& shops = *ShopManager::Instance();
  // Either counter redraws both labels and marks, so new sales and purchases show without
  // reopening the tab.
  shops.NewBuyEndCount.Subscribe(this, [this] { ShowCounts(); });
  shops.NewSellEndCount.Subscribe(this, [this] { ShowCounts(); });
}

void TradeShopSettle::Show() {
  // If the toggle is already on, the list is requested directly; otherwise switching it on reaches
  // SelectSubTab through the handler from Setup, so Setup has to run first.
  if (_ToggleBuyComplete->IsOn()) {
    SelectSubTab(SubTab::BuyComplete);
  } else {
    _ToggleBuyComplete->SetOn(true);
  }
}

// A run of collect-all ends when the player turns to another list: its rows are not the ones it was collecting.
void TradeShopSettle::SelectSubTab(SubTab tab) {
  // Compares with the old tab, so it must come before _current is replaced. Choosing the same tab
  // again lets a run go on.
  if (_IsAllReceiveMode && tab != _current) StopAllReceive();
  _current = tab;
  // Off until the list answers: the rows that show meanwhile are the last list's, which may hold nothing to collect.
  _AllGetBtn->SetActive(tab == SubTab::SellComplete);
  _AllGetBtn->SetInteractable(false);
  switch (tab) {
    case SubTab::BuyComplete: ReqTradeShopBuyCalculate(); break;
    case SubTab::SellComplete: ReqTradeShopSellCalculate(); break;
    // The argument is the history type: 1 for purchases, 2 for sales.
    case SubTab::BuyHistory: ReqTradeShopHistory(1); break;
    case SubTab::SellHistory: ReqTradeShopHistory(2); break;
  }
  ScrollToStart();
  const bool bought = tab == SubTab::BuyComplete || tab == SubTab::BuyHistory;
  _CalculateBuyState->SetActive(bought);
  _CalculateSellState->SetActive(!bought);
}

// The sale joins the sold list that shows, which would otherwise say that nothing waits beside the count of what does.
// Not during collect-all, whose rows are the ones it is collecting.
void TradeShopSettle::ListAfterASale() {
  if (_current == SubTab::SellComplete && !_IsAllReceiveMode) ReqTradeShopSellCalculate();
}

void TradeShopSettle::ScrollToStart() {
  if (const auto scroll = _CalculatetemListContent.View().Get<ScrollView>()) scroll->ScrollToStart();
}

void TradeShopSettle::ClearCalculateList() { _CalculatetemListContent.Clear(); }

// Shared by the two collectable lists: it sets the empty message, the collect-all button and the
// mark of the matching sub tab, then takes the progress down. History does without it, having
// nothing to collect or mark.
void TradeShopSettle::ShowListAnswer(bool empty, bool bought) {
  _EmptyCalculateMsg->SetActive(empty);
  _AllGetBtn->SetInteractable(!empty);
  if (bought) {
    OnNoticeBuyEnd(!empty);
  } else {
    OnNoticeSellEnd(!empty);
  }
  ShowSimpleServerProgress(false);
}

void TradeShopSettle::ReqTradeShopBuyCalculate() {
  ShopManager& shops = *ShopManager::Instance();
  // Leaves before the progress is raised; raising it first would leave it up with no callback of
  // this call to take it down.
  if (shops.MarketListInFlight()) return;
  ShowSimpleServerProgress(true);
  shops.ReqBoughtList(this, {.shown =
                                 [this](const STC_TRADE_SHOP_BUYEND_LIST_ACK& ack) {
                                   _CalculatetemListContent.Show(Unpacked(ack.BuyEndList()));
                                   ShowListAnswer(ack.BuyEndList().size() == 0, true);
                                 },
                             .refused =
                                 [](ErrorCode code) {
                                   ShowRefusal(code);
                                   ShowSimpleServerProgress(false);
                                 },
                             .failed = [] { ShowSimpleServerProgress(false); }});
}

void TradeShopSettle::ReqTradeShopSellCalculate() {
  ShowSimpleServerProgress(true);
  Request(this, CTS_TRADE_SHOP_SELLEND_LIST_REQT{})
      .OnAck([this](const STC_TRADE_SHOP_SELLEND_LIST_ACK& ack) {
        _CalculatetemListContent.Show(Unpacked(ack.SellEndList()));
        ShowListAnswer(ack.SellEndList().size() == 0, false);
      })
      .OnNak([](ErrorCode code) {
        ShowRefusal(code);
        ShowSimpleServerProgress(false);
      })
      .OnError([] { ShowSimpleServerProgress(false); });
}

void TradeShopSettle::ReqTradeShopHistory(int8_t type) {
  ShowSimpleServerProgress(true);
  Request(this, CTS_TRADE_SHOP_BUY_SELL_HISTORY_REQT{.Type = type})
      .OnAck([this](const STC_TRADE_SHOP_BUY_SELL_HISTORY_ACK& ack) {
        std::vector<MarketSettlement> lines;
        // Each line takes the type from the answer, not from the request, so it is drawn as what
        // the server says it is.
        for (const auto& info : ack.ResultList()) lines.emplace_back(MarketHistoryLine{Unpack(info), ack.Type()});
        _CalculatetemListContent.Show(lines);
        _EmptyCalculateMsg->SetActive(ack.ResultList().size() == 0);
        ShowSimpleServerProgress(false);
      })
      .OnNak([](ErrorCode code) {
        ShowRefusal(code);
        ShowSimpleServerProgress(false);
      })
      .OnError([] { ShowSimpleServerProgress(false); });
}

// Unlike the overload without arguments, which fetches the list, this one collects a single line.
// Both the row's button and a run come through here.
void TradeShopSettle::ReqTradeShopBuyCalculate(int64_t tableSeq) {
  ShopManager::Instance()->ReqCollectBought(tableSeq, this,
                                            {.shown =
                                                 [this](const STC_TRADE_SHOP_BUY_ITEM_CALC_ACK& ack) {
                                                   // The line has to go before Collected runs, because
                                                   // a run picks its next line from what is left; the
                                                   // other way round it would ask for the same line
                                                   // again.
                                                   DeleteCalculateItem(ack.TradeShopBuyEndTableSeq());
                                                   Collected();
                                                 },
                                             .refused = [this](ErrorCode code) { Refused(code); },
                                             .failed = [this] { StopAllReceive(); }});
}

void TradeShopSettle::ReqTradeShopSellCalculate(int64_t tableSeq) {
  ShopManager::Instance()->ReqCollectSold(tableSeq, this,
                                          {.shown =
                                               [this](const STC_TRADE_SHOP_SELL_ITEM_CALC_ACK& ack) {
                                                 DeleteCalculateItem(ack.TradeShopSellEndTableSeq());
                                                 Collected();
                                               },
                                           .refused = [this](ErrorCode code) { Refused(code); },
                                           .failed = [this] { StopAllReceive(); }});
}

// A refusal ends a run as well, since trying again would meet the same line at the same end of the
// list.
void TradeShopSettle::Refused(ErrorCode code) {
  ShowRefusal(code);
  StopAllReceive();
}

void TradeShopSettle::DeleteCalculateItem(int64_t tradeTableSeq) {
  // Works on a copy and shows the result as a new list; a key that matches no line leaves the same
  // lines in place.
  std::vector<MarketSettlement> left = _CalculatetemListContent.Items();
  std::erase_if(left, [tradeTableSeq](const MarketSettlement& line) { return CollectKeyOf(line) == tradeTableSeq; });
  _CalculatetemListContent.Show(left);
}

// A collect-all run goes on from each answer.
void TradeShopSettle::Collected() {
  // Comes first because an empty list switches the run off there, and the test below then ends the
  // chain. With two lines left, the first answer leaves one and requests it; the second leaves
  // none and stops.
  CheckListEnd();
  if (_IsAllReceiveMode) AllGetCalculateItem();
}

// Collect all is off once nothing is left to collect, as after an empty list.
void TradeShopSettle::CheckListEnd() {
  const bool empty = _CalculatetemListContent.Empty();
  _EmptyCalculateMsg->SetActive(empty);
  _AllGetBtn->SetInteractable(!empty);
  if (empty) StopAllReceive();
}

void TradeShopSettle::OnClick_AllGetBtn() {
  ShowSimpleServerProgress(true);
  // The flag must be set before the first step, which returns at once without it.
  _IsAllReceiveMode = true;
  AllGetCalculateItem();
}

// Sends one request at most and then waits; its answer calls this again through Collected. Room is
// tested anew on each step, because every item collected may use up a slot and weight.
void TradeShopSettle::AllGetCalculateItem() {
  if (!_IsAllReceiveMode) return;
  const std::vector<MarketSettlement>& lines = _CalculatetemListContent.Items();
  if (_current == SubTab::BuyComplete) {
    if (FreeSlots() < 1) return StopAllReceive("SystemMsg_InventoryMail");
    if (lines.empty()) return StopAllReceive();
    // std::get throws if the line is of another kind, so this branch relies on the list holding
    // bought lines while this sub tab is current.
    const auto& first = std::get<TradeShopBuyEndInfoT>(lines.front());
    if (!ItemManager::Instance()->FitsWeight(first.ItemIndex, first.ItemCount)) return StopAllReceive("Weight_Full");
    ReqTradeShopBuyCalculate(first.TradeShopBuyEndTableSeq);
  } else if (_current == SubTab::SellComplete) {
    if (lines.empty()) return StopAllReceive();
    // Sales are taken from the end of the list, while purchases are taken from the front.
    ReqTradeShopSellCalculate(CollectKeyOf(lines.back()));
  } else {
    StopAllReceive();
  }
}

// Ends a run and takes the progress down; with no notice it does so silently. It also runs after a
// refused single collection, when there is no run to end.
void TradeShopSettle::StopAllReceive(const char* notice) {
  _IsAllReceiveMode = false;
  ShowSimpleServerProgress(false);
  if (notice) PopupController::Instance()->OpenNoticeWindow(ToLocales(notice));
}

// --- Counts and marks ---

void TradeShopSettle::ShowCounts() {
  const ShopManager& shops = *ShopManager::Instance();
  // With 3 purchases waiting the label carries the number 3 and the mark lights; with 0 it falls
  // back to the plain caption and the mark goes out.
  const int32_t bought = shops.NewBuyEndCount.Get(), sold = shops.NewSellEndCount.Get();
  // The two tabs' own labels carry the counts, so that they dim and light as the other tabs do.
  _ToggleBuyComplete->SetText(bought >= 1 ? ToLocales("TradeShop_UI_034", bought) : ToLocales("TradeShop_UI_046"));
  _ToggleSellComplete->SetText(sold >= 1 ? ToLocales("TradeShop_UI_036", sold) : ToLocales("TradeShop_UI_047"));
  _BuyCompleteToggleNotice->SetActive(bought >= 1);
  _SellCompleteToggleNotice->SetActive(sold >= 1);
  CheckCalculateNotice();
}

// The value sets only the sub tab's own mark, taken from the list just received. The mark of the
// whole tab is worked out from the counters instead.
void TradeShopSettle::OnNoticeBuyEnd(bool value) {
  _BuyCompleteToggleNotice->SetActive(value);
  CheckCalculateNotice();
}

void TradeShopSettle::OnNoticeSellEnd(bool value) {
  _SellCompleteToggleNotice->SetActive(value);
  CheckCalculateNotice();
}

void TradeShopSettle::CheckCalculateNotice() {
  const ShopManager& shops = *ShopManager::Instance();
  // One mark stands for both sides, so it goes out only when neither counter has anything left.
  OnNoticeCalculateTap(shops.NewSellEndCount.Get() > 0 || shops.NewBuyEndCount.Get() > 0);
}

void TradeShopSettle::OnNoticeCalculateTap(bool value) {
  // Does nothing while the market is not there. The mark is set before CheckNews is called, so
  // that call comes after the new state is in place.
  if (const auto market = TradeShopUI::Instance()) {
    market->ShowCalculateNotice(value);
    market->CheckNews();
  }
}

}  // namespace farland
