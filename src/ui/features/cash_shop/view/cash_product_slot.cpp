/*
 * Fills a shop slot from its table row and decides whether a tap on it is passed on. SettingView
 * is the full path: SetShopItem resets and fills the slot, then the shop store's prerequisite and
 * purchase count are laid over it. Both end in ChecklimitObject, which sets the mark that
 * PointerClick reads back to refuse a tap. Subclasses add their own parts through ClearExtras and
 * FillExtras. SetFreePrice and SetReturnPrice swap the price for a while and belong together as a
 * pair.
 */
#include "ui/features/cash_shop/view/cash_product_slot.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "platform/store/store_iap_helper.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "support/enum_names.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// "Ends in 1d 2h 3m", or "Ends today" for less than a day, an end that has passed and one that cannot be read.
std::string EndOfSale(const std::string& buyEndTime) {
  const DateTime end = DateTime::Parse(buyEndTime).value_or(DateTime());
  // With 26 hours and 5 minutes left the parts are 1, 2 and 5. With 23 hours left, days is 0 and
  // the short text is used, as it is for the negative span of an end that has passed.
  const SpanParts left = SplitSpan(end - Helpers::UtcNow());
  if (left.days < 1) return ToLocales("CashShop_Text_04");
  return ToLocales("CashShop_Text_03", left.days, left.hours, left.minutes);
}

}  // namespace

FARLAND_COMPONENT(CashShopSlot);
FARLAND_COMPONENT(SpecialCashShopSlot);

void CashProductSlot::OnCreate() {
  _Tap->LongPressed.Subscribe(this, [this] { ViewItemDetail(); });
}

void CashProductSlot::ViewItemDetail() {
  const auto tooltips = ItemTooltipUIController::Instance();
  // An empty slot has no _TableItem, so a long press on it opens nothing.
  if (_TableItem && tooltips) tooltips->OpenItemTooltipLeft(static_cast<int32_t>(_TableItem->Index), 0, -1);
}

// Empties the common parts before a new product goes in. The fill steps skip what a row lacks, so
// without this an earlier product's price icon or sale end would stay. Subscribers of OnClickEvent
// are kept.
void CashProductSlot::Init() {
  ShopItem = nullptr;
  _TableItem = nullptr;
  _ShopIndex = itemIndex = 0;
  maxBuy = hideItem = level = false;
  backupLimit = false;
  backupPrice.clear();
  _TitleText->SetText("");
  _LimitText->SetText("");
  _LimitTimeText->SetText("");
  _LimitLevel->SetText("");
  _PriceText->SetText("");
  _PriceIcon->SetActive(false);
  _limitObject->SetActive(false);
  _limitLevelObject->SetActive(false);
  ClearExtras();
}

void CashProductSlot::SettingView(Checked<const TBL::FLM_Shop::Shop> row) {
  // Has to come first: it clears hideItem and sets the count to 0, and would wipe the store's
  // values if it ran after them.
  SetShopItem(row);
  if (!row) return;
  const ShopManager& shops = *ShopManager::Instance();
  // The condition asks whether the store has an answer, not what the answer is: a held false still
  // reaches ChangeHideInfo, and a held count of 0 reaches ChangeIimitCount below. Without an
  // answer the values from SetShopItem stand.
  if (const auto waits = shops.AwaitsPrerequisite(*row)) ChangeHideInfo(*waits);
  if (const auto bought = shops.BoughtInPeriod(*row)) ChangeIimitCount(*bought);
}

void CashProductSlot::SetShopItem(Checked<const TBL::FLM_Shop::Shop> row) {
  // Runs ahead of the checks, so that a null row or an unknown item leaves the slot empty instead
  // of showing its last product.
  Init();
  const auto item = row ? TableManager::GetItem(row->BuyItemId) : nullptr;
  if (!item) return;
  ShopItem = row;
  _TableItem = item;
  _ShopIndex = static_cast<int32_t>(row->Index);
  itemIndex = static_cast<int32_t>(row->BuyItemId);
  std::string title = ToLocales(row->ItemName);
  // A quantity of 10 adds "(10)" to the title; a quantity of 1 adds nothing.
  if (row->BuyQuantity > 1) title += "(" + std::to_string(row->BuyQuantity) + ")";
  _TitleText->SetText(title);
  FillPrice(*row);
  // Shows the limit as unused, such as 0/5, until a count from the store replaces it.
  ChangeIimitCount(0);
  if (FLM_Extentions::IsValidTableString(row->BuyEndTime) && !row->BuyEndTime.empty()) {
    _LimitTimeText->SetText(EndOfSale(row->BuyEndTime));
  }
  FillExtras(*row);
  // True means that the player's level is too low: with BuyLevel 30, level 29 is locked and level
  // 30 is not. This lock has an object of its own and does not take part in the unavailable mark.
  level = CharacterInfo::CurrentLevel() < row->BuyLevel;
  _limitLevelObject->SetActive(level);
  _LimitLevel->SetText(level ? ToLocales("Shop_07", row->BuyLevel) : "");
  ChecklimitObject();
}

// A store-paid product shows the store's price, or the table's where the store has none.
void CashProductSlot::FillPrice(const TBL::FLM_Shop::Shop& row) {
  if (row.CostItemId == 0) {
    _PriceText->SetText(StoreIAPHelper::GetSkuPrice(row.CashCode, row.MoneyPrice));
    return;
  }
  const auto cost = TableManager::GetItem(row.CostItemId);
  // Without the currency's item row, the icon and the price stay empty as Init left them.
  if (!cost) return;
  _PriceIcon->SetActive(true);
  VessaAddressableManager::SetImageSprite(_PriceIcon, "atlas_item", cost->IconImgName);
  // A cost of 0 shows the icon alone.
  if (row.Cost != 0) _PriceText->SetText(Helpers::DrawNumber(row.Cost));
}

void CashProductSlot::ChangeIimitCount(int32_t count) {
  maxBuy = false;
  if (!ShopItem) return;
  std::string text;
  // A space after the comma, so that the two phrases do not run together.
  if (ShopItem->ResetTimeType != TBL::ResetTimeType_None) text = ToLocales(EnumName(ShopItem->ResetTimeType)) + ", ";
  // Only a product with a limit type can set maxBuy; one with just a reset time shows that phrase
  // and stays open.
  if (ShopItem->BuyLimitedType != TBL::BuyLimitedType_None) {
    text += ToLocales(EnumName(ShopItem->BuyLimitedType)) + std::to_string(count) + "/" +
            Helpers::DrawNumber(ShopItem->MaxBuyCnt);
    // With MaxBuyCnt 3, a count of 2 leaves the product open and 3 closes it. Both sides are
    // widened to 64 bits so that they compare by value, and a negative count never reaches the
    // limit.
    maxBuy = count >= 0 && int64_t{count} >= int64_t{ShopItem->MaxBuyCnt};
  }
  _LimitText->SetText(text);
  ChecklimitObject();
}

void CashProductSlot::ChangeHideInfo(bool enable) {
  hideItem = false;
  if (enable && ShopItem) {
    const auto before = TableManager::GetShop(ShopItem->HideOnBuyIndex);
    if (!before) return;
    // A prerequisite that has no item row does not lock the product.
    hideItem = static_cast<bool>(TableManager::GetItem(before->BuyItemId));
  }
  ChecklimitObject();
}

// Weighs both reasons together, so that lifting one does not clear the mark while the other still
// holds.
void CashProductSlot::ChecklimitObject() { _limitObject->SetActive(hideItem || maxBuy); }

bool CashProductSlot::LimitShown() const { return _limitObject->ActiveSelf(); }

void CashProductSlot::SetFreePrice() {
  // The price and the mark are saved before the lines below overwrite them, for SetReturnPrice to
  // restore.
  backupPrice = _PriceText->GetText();
  backupLimit = LimitShown();
  _LimitText->SetActive(false);
  // Taking the mark away also lets a tap through, as PointerClick asks for the mark and not for
  // maxBuy or hideItem. The level still counts there.
  _limitObject->SetActive(false);
  _limitLevelObject->SetActive(false);
  _PriceText->SetText(ToLocales("CashShop_Free"));
}

// Needs a SetFreePrice since the last fill, because Init empties the saved price.
void CashProductSlot::SetReturnPrice() {
  _LimitText->SetActive(true);
  _limitObject->SetActive(backupLimit);
  _PriceText->SetText(backupPrice);
  // Compared anew instead of read from `level`, so that a level gained since the fill counts.
  if (ShopItem && CharacterInfo::CurrentLevel() < ShopItem->BuyLevel) _limitLevelObject->SetActive(true);
}

void CashProductSlot::PointerClick() {
  // The level is read at the tap, while `level` is as old as the last fill.
  if (!ShopItem || CharacterInfo::CurrentLevel() < ShopItem->BuyLevel || LimitShown()) return;
  OnClickEvent.Emit(Ref<CashProductSlot>(this));
}

// Init calls this at each refill, so FillExtras has only to switch on what the new row offers.
void CashShopSlot::ClearExtras() {
  _ProductImage->SetSprite(nullptr);
  _MilegeText->SetText("");
  _MilegeIcon->SetActive(false);
  _BonusImage->SetActive(false);
  _BonusCount->SetText("");
}

void CashShopSlot::FillExtras(const TBL::FLM_Shop::Shop& row) {
  VessaAddressableManager::SetImageSprite(_ProductImage, "atlas_cash", row.CashShopTitleImg);
  if (row.RewardMileage != 0) {
    _MilegeText->SetText(Helpers::DrawNumber(row.RewardMileage));
    _MilegeIcon->SetActive(true);
  }
  // An index of 0 means no bonus; an item that is not found is treated the same, and both leave
  // the bonus hidden.
  if (const auto bonus = row.BuyBonusItemIndex != 0 ? TableManager::GetItem(row.BuyBonusItemIndex) : nullptr) {
    _BonusImage->SetActive(true);
    VessaAddressableManager::SetImageSprite(_BonusImage, "atlas_item", bonus->IconImgName);
    if (row.BuyBonusItemCnt != 0) _BonusCount->SetText(Helpers::DrawNumber(row.BuyBonusItemCnt));
  }
}

void CashShopSlot::OnClick_Detail() {
  if (const auto guide = ContentQuest::Instance(); guide && guide->IsSecialCashShopContentQuest()) return;
  if (const auto window = CashShopUI::Instance()) window->ShowInfoPopup(*this);
}

void SpecialCashShopSlot::FillExtras(const TBL::FLM_Shop::Shop& row) {
  VessaAddressableManager::SetImageSprite(_ProductImage, "atlas_cash", row.CashShopTitleImg);
  const auto cost = TableManager::GetItem(row.CostItemId);
  // Without the currency's item row the button's look is left as it is.
  if (!cost) return;
  _ButtonImg->SetLook(cost->ItemType == TBL::ItemType_Zen ? "inset" : "pill");
}

}  // namespace farland
