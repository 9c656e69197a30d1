/*
 * Runs the tab where the player puts items up for sale and manages the listings already made. A
 * click on an inventory slot picks the item and opens the dialog; count and price entries pass
 * through clamping setters into one redraw of fees, proceeds and button state, and a confirmed
 * sale goes to ShopManager. Each listing row works out its state from the clock once a second and
 * hands its button presses to the tab through TradeShopUI. The dialog's handlers share the
 * selected slot and its table row, and closing the dialog clears both. Slot totals arrive with the
 * sell list answer, which must come before any sale.
 */
#include "ui/features/shop/view/trade_shop_sell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/trade_shop.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/trade_shop_ui.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

const Color kTimeColor{1, 240 / 255.f, 200 / 255.f, 1};
const Color kWarnColor{220 / 255.f, 30 / 255.f, 0, 1};
const Color kGoldColor{190 / 255.f, 160 / 255.f, 40 / 255.f, 1};

// Dereferences the table without a check, so the tables must be loaded before anything here reads
// a setting.
const TBL::FLM_Vars& Vars() { return *TableManager::Vars(); }

// The dialog and the relist check both read the balance here, so they judge the fee against the
// same goods.
int64_t FeeGoodsHeld() {
  return ItemManager::Instance()->GetItemCountByIndex(static_cast<int32_t>(Vars().TradeShop_ListAdd_Tax_Goods_Id));
}

// A listing's count and price on the wire are 16 and 32 bits: anything beyond is held at the edge.
int16_t WireCount(int64_t count) {
  // A count of 40,000 goes out as 32,767 and a count of 0 as 1; a bare cast would turn 40,000 into
  // a negative number.
  return static_cast<int16_t>(std::clamp<int64_t>(count, 1, std::numeric_limits<int16_t>::max()));
}
int32_t WirePrice(int64_t price) {
  // A price of 3,000,000,000 goes out as 2,147,483,647, and zero or a negative price as 1.
  return static_cast<int32_t>(std::clamp<int64_t>(price, 1, std::numeric_limits<int32_t>::max()));
}

}  // namespace

FARLAND_COMPONENT(TradeShopSelltemView);
FARLAND_COMPONENT(TradeShopSell);

// The sales tax rounds up in single precision; the fee is the price times the whole part of (percent / 100 + 1).
int64_t TradeShopSellFigures::ListingFeeOf(int64_t price) {
  const auto multiplier = static_cast<int64_t>(static_cast<float>(Vars().TradeShop_ListAdd_Tax_Per) / 100.f + 1.f);
  const auto fee = static_cast<int64_t>(std::ceil(static_cast<float>(price * multiplier)));
  // TradeShop_Tax_Min is the floor: if it is 10, a computed fee of 4 is charged as 10.
  return std::max<int64_t>(fee, Vars().TradeShop_Tax_Min);
}

// With a tax of 5 percent, a price of 1,250 for 4 pieces gives 62.5, rounded up to a commission of
// 63, so the proceeds are 1,187 and the price per piece is 312.5. The price is for the whole lot,
// which is why only PerOne depends on the count.
TradeShopSellFigures TradeShopSellFigures::Of(int64_t price, int64_t count) {
  TradeShopSellFigures figures;
  figures.Commission =
      static_cast<int64_t>(std::ceil(static_cast<float>(price) * static_cast<float>(Vars().TradeShop_Tax_Per) / 100.f));
  figures.ListingFee = ListingFeeOf(price);
  figures.Proceeds = price - figures.Commission;
  // The test on count avoids a division by zero; a count of zero or less gives 0.
  figures.PerOne = count > 0 ? static_cast<double>(static_cast<float>(price) / static_cast<float>(count)) : 0;
  return figures;
}

// --- A listing row ---

void TradeShopSelltemView::OnCreate() {
  // The timer repeats the check every second, and the direct call below it sets the first state
  // without waiting for a tick.
  _Ticking = Every(this, 1, [this] { CheckUpdate(); });
  CheckUpdate();
}

void TradeShopSelltemView::SettingView(const MarketListing& listing) {
  // CheckUpdate leaves the buttons alone while a listing is preparing, so they are reset here.
  // Without this, a row that last showed an ended listing would keep its recall and retry buttons.
  OnEndSellState(false);
  // If the listing has no item, or the item has no table row, the slot and name keep what they
  // showed, while the identifier, price and times below are still replaced.
  if (const auto& item = listing.TradeShopItem) {
    if (const auto row = TableManager::GetItem(item->ItemIndex)) {
      _BaseItemSlot->Show(item->ItemIndex, item->ItemLevel, item->ItemCount);
      _ItemName->SetText(Helpers::GetItemName(row, item->ItemLevel));
    }
  }
  _TradeTableSeq = listing.TradeShopTableSeq;
  _SellCostValue = listing.SellPrice;
  _SellCost->SetText(Helpers::DrawNumber(listing.SellPrice));
  _endRemainTime = listing.EndsAt;
  _endReadyTime = listing.ReadyAt;
  // Runs last because it reads the two times just stored; the text would otherwise be stale until
  // the next tick.
  CheckUpdate();
}

// Preparing is tested before on sale. With ReadyAt at 400 and EndsAt at 1,000, a clock of 350
// shows 50 seconds of preparation, 400 shows 600 seconds of sale, exactly 1,000 still counts as on
// sale, and anything later is ended.
void TradeShopSelltemView::CheckUpdate() {
  const double now = Clock::UnscaledNow();
  // Both stored times are points on the Clock::UnscaledNow scale, not durations; a time from
  // another clock would give a wrong remainder.
  const double remain = _endRemainTime - now, ready = _endReadyTime - now;
  if (ready > 0) {
    _RemainTime->SetText(ToLocales("TradeShop_UI_025", Helpers::DrawRemainTime(ready)));
    _RemainTime->SetColor(kTimeColor);
    _DisableImg->SetActive(false);
  } else if (remain >= 0) {
    _RemainTime->SetText(ToLocales("TradeShop_UI_024", Helpers::DrawRemainTime(remain)));
    _RemainTime->SetColor(kTimeColor);
    _DisableImg->SetActive(false);
    OnEndSellState(false);
  } else {
    _RemainTime->SetText(ToLocales("TradeShop_UI_026"));
    _RemainTime->SetColor(kWarnColor);
    _DisableImg->SetActive(true);
    OnEndSellState(true);
  }
}

// Cancel and the recall and retry pair exclude each other: a running listing offers the first, an
// ended one the other two.
void TradeShopSelltemView::OnEndSellState(bool value) {
  _IsEndSellState = value;
  _CancelBtn->SetActive(!value);
  _ReCallBtn->SetActive(value);
  _ReTryBtn->SetActive(value);
}

void TradeShopSelltemView::OnClick_CancelBtn() {
  if (_TradeTableSeq == 0) return;
  // The identifier is copied into the callback, so the answer concerns the listing the question
  // was asked about even if the row shows another by then. The market is looked up only on the
  // answer, since it may have gone while the window was open.
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("TradeShop_UI_033"), [seq = _TradeTableSeq](bool yes) {
    if (const auto market = TradeShopUI::Instance(); yes && market) market->Sell().ReqTradeShopSellCancel(seq);
  });
}

// Recalling an ended listing is cancelling it.
void TradeShopSelltemView::OnClick_ReCallBtn() {
  if (const auto market = TradeShopUI::Instance(); _TradeTableSeq != 0 && market)
    market->Sell().ReqTradeShopSellCancel(_TradeTableSeq);
}

// Relists at the price the listing already had; the tab checks the fee before it sends anything.
void TradeShopSelltemView::OnClick_ReTryBtn() {
  if (const auto market = TradeShopUI::Instance(); _TradeTableSeq != 0 && market)
    market->Sell().ReqTradeShopSellRetry(_TradeTableSeq, _SellCostValue);
}

// --- The tab ---

// The money fields show the icons of what they are paid in.
void TradeShopSell::Setup() {
  // An item index without a table row leaves the image as it is.
  const auto icon = [](Image& image, uint32_t itemIndex) {
    if (const auto row = TableManager::GetItem(itemIndex))
      VessaAddressableManager::SetImageSprite(image, "atlas_item", row->IconImgName);
  };
  icon(*_SellCommisionIcon, Vars().TradeShop_Tax_Goods_Id);
  icon(*_GetCostIcon, Vars().TradeShop_Sell_Goods_Id);
  icon(*_UploadCommisionIcon, Vars().TradeShop_ListAdd_Tax_Goods_Id);
  _shopInventory->Setup();
  // This subscription is the way into the sell dialog: each click on an inventory slot arrives at
  // ShopInventoryClick.
  _shopInventory->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ShopInventoryClick(slot); });
}

void TradeShopSell::Show() {
  // The old entries go before the list is built again, so that items which have since left the
  // inventory do not linger.
  _shopInventory->ClearItemList();
  _shopInventory->MakeTradeItemList();
  ReqTradeShopSellList();
}

void TradeShopSell::ShowSlotCount() {
  _SellSlotCount->SetText(std::to_string(_SellSlotCountValue) + "/" + std::to_string(_SellSlotMaxCountValue));
}

// Progress goes up before the request and comes down in all three outcomes; an outcome that left
// it up would keep the progress display on screen.
void TradeShopSell::ReqTradeShopSellList() {
  ShowSimpleServerProgress(true);
  ShopManager& shops = *ShopManager::Instance();
  shops.ReqMyListings(this, {.shown =
                                 [this](const STC_TRADE_SHOP_SELL_LIST_ACK& ack) {
                                   // The limit is the base number plus the expansions bought: a
                                   // base of 10 with 2 expansions allows 12 listings.
                                   _SellSlotMaxCountValue = static_cast<int32_t>(Vars().TradeShop_ListSlotMin_Cnt) +
                                                            ack.TradeShopSellExpansionNum();
                                   _SellSlotCountValue = static_cast<int32_t>(ack.SearchResult().size());
                                   ShowSlotCount();
                                   // std::cmp_greater_equal compares by value even when one side
                                   // is signed and the other unsigned, where a plain comparison
                                   // could convert a negative number into a huge one.
                                   if (std::cmp_greater_equal(_SellSlotMaxCountValue, Vars().TradeShop_ListSlotMax_Cnt))
                                     _SlotExpansionBtn->SetInteractable(false);
                                   // The rows come from ShopManager's own listings and not from
                                   // the answer, so the view follows the store that the other
                                   // requests also go through.
                                   _SelltemViewList.Show(ShopManager::Instance()->MyListings());
                                   if (const auto scroll = _SelltemViewList.View().Get<ScrollView>())
                                     scroll->ScrollToStart();
                                   // Read after Show, because it asks the list whether it now
                                   // holds any rows.
                                   _EmptySellItemMsg->SetActive(_SelltemViewList.Empty());
                                   ShowSimpleServerProgress(false);
                                 },
                             .refused =
                                 [](ErrorCode code) {
                                   ShowRefusal(code);
                                   ShowSimpleServerProgress(false);
                                 },
                             .failed = [] { ShowSimpleServerProgress(false); }});
}

void TradeShopSell::EnableSlotExpansion() { _SlotExpansionBtn->SetInteractable(true); }

void TradeShopSell::ClearSellItemList() { _SelltemViewList.Clear(); }

void TradeShopSell::ShopInventoryClick(const Ref<BaseItemSlot>& itemSlot) {
  if (!itemSlot) return;
  const auto item = ItemManager::Instance()->GetItem(itemSlot->ItemSeq);
  // An item whose limit time is still ahead cannot be listed, and the earlier selection stays as
  // it was. A slot whose item is not found in ItemManager passes this test.
  if (item && item->ItemTradeLimitTime > Helpers::GetNowLocalTime()) {
    ShowMessage("eFailure_TradeShop_TradeablePeriodError");
    return;
  }
  // The old mark is cleared before the new one is set. In the other order, clicking the selected
  // slot again would leave it unmarked.
  if (_SelectSellItemSlot) _SelectSellItemSlot->SetSelected(false);
  _SelectSellItemSlot = itemSlot;
  itemSlot->SetSelected(true);
  OpenSellWindow(*itemSlot);
}

void TradeShopSell::OpenSellWindow(BaseItemSlot& itemSlot) {
  _SelectSellItemTable = TableManager::GetItem(itemSlot.ItemIndex);
  if (const auto row = _SelectSellItemTable) {
    // The dialog opens with one piece at the item's lowest price, so the first figures shown
    // already respect the lower limit.
    _SellItemCount = 1;
    _SellItemCost = row->TradeShopMinPrice;
    SellDataSetting(1, _SellItemCost, row->TradeShopMinPrice, row->TradeShopMaxPrice);
    // Equipment sells one at a time, so its count stays at the 1 set above.
    _SellCountSetBtn->SetInteractable(row->ItemUseType != TBL::ItemUseType_Equip);
    // Points the keypad at the price first; the player switches to the count with its own button.
    OnClick_SellCostSetBtn();
  }
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
  _SellWindow->SetActive(true);
}

// Count and price share one keypad. Setting it up again with another callback is what switches the
// field, and the two focus marks are flipped to match.
void TradeShopSell::OnClick_SellCountSetBtn() {
  if (!_SelectSellItemSlot || !_SelectSellItemTable) return;
  _SellCostSetFocus->SetActive(false);
  _SellCountSetFocus->SetActive(true);
  _SingleItemCountCalculator->InitCalculator(
      this, [this](int64_t count) { SetSellCount(count); }, _SellItemCount, 1, _SelectSellItemSlot->Amount(), false);
}

void TradeShopSell::SetSellCount(int64_t count) {
  if (!_SelectSellItemTable) return;
  // Keeps the count between 1 and TradeShop_SellMax_Cnt: with a cap of 100, an entry of 0 becomes
  // 1 and 250 becomes 100. The amount held is applied separately, as the range given to the
  // keypad.
  _SellItemCount = std::min<int64_t>(std::max<int64_t>(count, 1), Vars().TradeShop_SellMax_Cnt);
  _SellItemCost = std::max<int64_t>(_SellItemCost, _SelectSellItemTable->TradeShopMinPrice);
  RefreshSellFigures();
}

void TradeShopSell::OnClick_SellCostSetBtn() {
  const auto row = _SelectSellItemTable;
  if (!row) return;
  _SellCostSetFocus->SetActive(true);
  _SellCountSetFocus->SetActive(false);
  _SellItemCost = std::max<int64_t>(_SellItemCost, row->TradeShopMinPrice);
  // A TradeShopMaxPrice of 0 means the item has no ceiling of its own, and the general
  // TradeShop_SellMax_Price applies. With a minimum of 10 and a general limit of 1,000,000 the
  // keypad ranges from 10 to 1,000,000; an item maximum of 500 narrows that to 10 to 500 and pulls
  // a current price of 800 down to 500.
  int64_t most = Vars().TradeShop_SellMax_Price;
  if (row->TradeShopMaxPrice != 0) {
    _SellItemCost = std::min<int64_t>(_SellItemCost, row->TradeShopMaxPrice);
    most = row->TradeShopMaxPrice;
  }
  _SingleItemCountCalculator->InitCalculator(
      this, [this](int64_t cost) { SetSellCost(cost); }, _SellItemCost, row->TradeShopMinPrice, most, false);
}

void TradeShopSell::SetSellCost(int64_t cost) {
  const auto row = _SelectSellItemTable;
  if (!row) return;
  // The minimum is applied first and the maximum second, so the maximum wins if a table row ever
  // has them crossed.
  cost = std::max<int64_t>(cost, row->TradeShopMinPrice);
  if (row->TradeShopMaxPrice != 0) cost = std::min<int64_t>(cost, row->TradeShopMaxPrice);
  _SellItemCost = cost;
  RefreshSellFigures();
}

// Needs _SelectSellItemTable to be set, as it dereferences it unchecked; both setters that call it
// return early when there is none.
void TradeShopSell::RefreshSellFigures() {
  SellDataSetting(_SellItemCount, _SellItemCost, _SelectSellItemTable->TradeShopMinPrice,
                  _SelectSellItemTable->TradeShopMaxPrice);
}

// Redraws the whole dialog from its arguments and stores nothing, so the caller sets the count and
// price fields first.
void TradeShopSell::SellDataSetting(int64_t itemCount, int64_t itemCost, int64_t minPrice, int64_t maxPrice) {
  if (_SelectSellItemSlot && _SelectSellItemTable) {
    _SellItemSlot->Show(_SelectSellItemSlot->ItemIndex, _SelectSellItemSlot->LV(), itemCount);
    _SellItemName->SetText(Helpers::GetItemName(_SelectSellItemTable, _SelectSellItemSlot->LV()));
  }
  _SellCountText->SetText(Helpers::DrawNumber(itemCount));
  _LimitCost->SetText(ToLocales("TradeShop_UI_042", " : " + Helpers::DrawNumber(minPrice)));
  // The ceiling line is hidden for items without a maximum, where it would otherwise read as a
  // limit of 0.
  _LimitHighCost->SetActive(maxPrice != 0);
  if (maxPrice != 0) _LimitHighCost->SetText(ToLocales("TradeShop_UI_054", " : " + Helpers::DrawNumber(maxPrice)));
  _SellCostText->SetText(Helpers::DrawNumber(itemCost));
  const TradeShopSellFigures figures = TradeShopSellFigures::Of(itemCost, itemCount);
  _SellCommision->SetText(Helpers::DrawFloatNumber(static_cast<double>(figures.Commission), 2));
  _UploadCommision->SetText(Helpers::DrawFloatNumber(static_cast<double>(figures.ListingFee), 2));
  // The listing fee is due at once, unlike the commission, which comes off the price. Holding 50
  // against a fee of 63 turns the fee red and disables the sell button; holding exactly 63 is
  // enough.
  const bool affordable = FeeGoodsHeld() >= figures.ListingFee;
  _UploadCommision->SetColor(affordable ? kGoldColor : kWarnColor);
  _SellBtn->SetInteractable(affordable);
  _GetCost->SetText(Helpers::DrawNumber(figures.Proceeds));
  _PerOneCost->SetText(Helpers::DrawFloatNumber(figures.PerOne, 2));
}

void TradeShopSell::OnClick_SellBtn() {
  if (!_SelectSellItemSlot || !_SelectSellItemTable) return;
  // Stops a sale the slots cannot take before any question is asked. Both numbers start at 0, so
  // this also turns sales away until the sell list has answered.
  if (_SellSlotCountValue >= _SellSlotMaxCountValue) {
    PopupController::Instance()->AddMsg("TradeShop_UI_029", ToLocales("TradeShop_UI_045"));
    return;
  }
  const std::string message =
      ToLocales("TradeShop_UI_032", Helpers::GetItemName(_SelectSellItemTable, _SelectSellItemSlot->LV()),
                std::to_string(_SellItemCount)) +
      "\n";
  // Item, price and count are fixed before the question opens. Reading the fields on the answer
  // could send something else, since closing the dialog resets them.
  const int64_t seq = _SelectSellItemSlot->ItemSeq;
  const int32_t price = WirePrice(_SellItemCost);
  const int16_t count = WireCount(_SellItemCount);
  PopupController::Instance()->OnYesOrNotTitleWindow(true, ToLocales("TradeShop_UI_003"), message,
                                                     [this, seq, price, count](bool yes) {
                                                       if (yes) ReqTradeShopSell(seq, price, count);
                                                     });
}

void TradeShopSell::ReqTradeShopSell(int64_t sellItemSeq, int32_t sellItemPrice, int16_t sellItemCount) {
  ShopManager::Instance()->ReqListItem(sellItemSeq, sellItemPrice, sellItemCount, this,
                                       {.shown =
                                            [this](const STC_TRADE_SHOP_ITEM_SELL_ACK&) {
                                              // The used slots are counted from the list itself
                                              // instead of adding one, so the number matches the
                                              // rows shown.
                                              _SellSlotCountValue = _SelltemViewList.Count();
                                              ShowSlotCount();
                                              _EmptySellItemMsg->SetActive(false);
                                              CloseSellWindow();
                                            },
                                        .refused =
                                            [this](ErrorCode code) {
                                              // Refusal and failure also close the dialog, so a
                                              // new attempt starts from a fresh selection.
                                              ShowRefusal(code);
                                              CloseSellWindow();
                                            },
                                        .failed = [this] { CloseSellWindow(); }});
}

void TradeShopSell::InitSellData() {
  // The mark has to come off before the reference is dropped; afterwards nothing here could reach
  // the slot to clear it.
  if (_SelectSellItemSlot) _SelectSellItemSlot->SetSelected(false);
  _SelectSellItemSlot = nullptr;
  _SelectSellItemTable = nullptr;
  _SellItemCount = 1;
  _SellItemCost = 1;
  _SellCountText->SetText("1");
  _SellCostText->SetText("1");
}

void TradeShopSell::CloseSellWindow() {
  InitSellData();
  // Tested before the window is hidden, so the sound plays only when something really closes. This
  // method also runs when a request ends, by which time the player may have closed the window
  // already.
  if (_SellWindow->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _SellWindow->SetActive(false);
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipRight();
}

void TradeShopSell::OnClick_SellItemDetailBtn() {
  if (!_SelectSellItemSlot) return;
  if (const auto tooltips = ItemTooltipUIController::Instance())
    tooltips->OpenItemTooltipCenter(_SelectSellItemSlot->ItemIndex, _SelectSellItemSlot->LV(),
                                    _SelectSellItemSlot->ItemSeq, false);
}

// Serves both the cancel button of a running listing and the recall button of an ended one. A
// success updates the slot numbers and the empty message; a refusal only shows its reason.
void TradeShopSell::ReqTradeShopSellCancel(int64_t tradeTableSeq) {
  ShopManager::Instance()->ReqCancelListing(tradeTableSeq, this,
                                            {.shown =
                                                 [this](const STC_TRADE_SHOP_ITEM_SELL_CANCEL_ACK&) {
                                                   _SellSlotCountValue = _SelltemViewList.Count();
                                                   ShowSlotCount();
                                                   _EmptySellItemMsg->SetActive(_SelltemViewList.Empty());
                                                 },
                                             .refused = [](ErrorCode code) { ShowRefusal(code); }});
}

// The listing shows again as the store relists it.
void TradeShopSell::ReqTradeShopSellRetry(int64_t tradeTableSeq, int32_t price) {
  // The fee is worked out again from the price and is due for a relisting too, so a player who
  // cannot pay is told which goods are missing and nothing is sent.
  const int64_t fee = TradeShopSellFigures::ListingFeeOf(price);
  if (FeeGoodsHeld() < fee) {
    const auto goods = TableManager::GetItem(Vars().TradeShop_ListAdd_Tax_Goods_Id);
    PopupController::Instance()->AddMsg("Item_NotEnough",
                                        ToLocales("Item_NotEnough", goods ? ToLocales(goods->NameLocale) : ""));
    return;
  }
  ShopManager::Instance()->ReqRelist(tradeTableSeq, price, this);
}

void TradeShopSell::OnNoticeSellTap(bool value) {
  if (const auto market = TradeShopUI::Instance()) market->ShowSellNotice(value);
}

void TradeShopSell::OnClick_SlotExpansionBtn() {
  // Repeats the limit test behind the button, so no purchase is offered once the slots have
  // reached their maximum.
  if (std::cmp_greater_equal(_SellSlotMaxCountValue, Vars().TradeShop_ListSlotMax_Cnt)) return;
  const auto goods = TableManager::GetItem(Vars().TradeShop_Sell_Goods_Id);
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("TradeShop_UI_029"), goods ? goods->IconImgName : "",
                                                    Vars().TradeShop_ListAddSlot_Cost,
                                                    ItemManager::Instance()->Cash().Get(), [this](bool yes) {
                                                      if (yes) ReqTradeShopExpansionSlot();
                                                    });
}

void TradeShopSell::ReqTradeShopExpansionSlot() {
  ShopManager::Instance()->ReqExpandListingSlots(
      this, {.shown =
                 [this](const STC_TRADE_SHOP_SELL_EXPANSION_ACK& ack) {
                   // The answer carries the total number of expansions, so the limit is rebuilt
                   // from the base each time and not increased by one; handling the same answer
                   // twice gives the same limit.
                   _SellSlotMaxCountValue =
                       static_cast<int32_t>(Vars().TradeShop_ListSlotMin_Cnt) + ack.TradeShopSellExpansionNum();
                   ShowSlotCount();
                   if (std::cmp_greater_equal(_SellSlotMaxCountValue, Vars().TradeShop_ListSlotMax_Cnt))
                     _SlotExpansionBtn->SetInteractable(false);
                 },
             .refused = [](ErrorCode code) { ShowRefusal(code); }});
}

}  // namespace farland
