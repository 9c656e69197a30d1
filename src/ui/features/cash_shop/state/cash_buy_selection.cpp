/*
 * Holds the product and count of a pending purchase and the rules for both. MayOpen decides
 * whether the popup may open, Select starts again at a count of 1, and later changes to the count
 * are held to what the product's purchase limit leaves. Several methods read the product without a
 * test, so Select must have set one before they are called.
 */
#include "ui/features/cash_shop/state/cash_buy_selection.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr int64_t kMostOnKeypad = 999;

}  // namespace

// The level is checked before the class, so a player who fails both sees the level message alone.
// ClassType_None admits every class.
bool MayBuy(const TBL::FLM_Shop::Shop& row) {
  const CharInfoClient& character = CharacterInfo::Instance()->CharInfo;
  if (CharacterInfo::CurrentLevel() < row.BuyLevel) {
    ShowMessage("SkillToolTip_19", row.BuyLevel);
    return false;
  }
  if (row.BuyClassType != TBL::ClassType_None &&
      row.BuyClassType != TableManager::GetClassTypeByUnitIndex(character.CharType)) {
    ShowMessage("SystemMsgType_EquipNone");
    return false;
  }
  return true;
}

bool IsSummon(const TBL::FLM_Shop::Shop& row) {
  return row.RewardGiveType == TBL::RewardGiveType_PolyImmediately ||
         row.RewardGiveType == TBL::RewardGiveType_PetImmediately;
}

int64_t OwnedCurrency(uint32_t itemIndex) {
  return itemIndex == 0 ? 0 : ItemManager::Instance()->GetItemCountByIndex(itemIndex);
}

bool CashBuySelection::MayOpen(Checked<const TBL::FLM_Shop::Shop> product, bool guided) {
  // A guided purchase skips MayBuy, and with it the level and class checks and their messages.
  return product && (guided || MayBuy(*product));
}

void CashBuySelection::Select(Checked<const TBL::FLM_Shop::Shop> product, int32_t shopIndex,
                              std::optional<bool> tutorialBuy) {
  // An empty value keeps the flag from the earlier selection.
  if (tutorialBuy) IsTutorialBuyOn = *tutorialBuy;
  shopItem = product;
  selectCount = 1;
  selectShopIndex = shopIndex;
}

int64_t CashBuySelection::Remaining() const {
  const auto limit = ShopManager::Instance()->GetLimitItem(static_cast<int32_t>(shopItem->Index));
  // With a limit of 10 and 3 already bought, 7 remain; a product with no record counts as not
  // bought yet.
  return int64_t{shopItem->MaxBuyCnt} - (limit ? limit->buyAmount : 0);
}

void CashBuySelection::KeepWithinLimit() {
  // A MaxBuyCnt of 0 means no limit. With 7 remaining, a count of 1 raised by 10 becomes 11 and is
  // cut to 7.
  if (shopItem && shopItem->MaxBuyCnt > 0)
    selectCount = static_cast<int32_t>(std::min<int64_t>(selectCount, Remaining()));
}

void CashBuySelection::Add(int32_t more) {
  selectCount += more;
  KeepWithinLimit();
}

void CashBuySelection::SetInput(int64_t count) {
  // Clamped while still 64 bits wide, because a larger number would change its value when
  // narrowed.
  selectCount = static_cast<int32_t>(std::clamp<int64_t>(count, 1, INT32_MAX));
  KeepWithinLimit();
}

int64_t CashBuySelection::KeypadMost() const { return shopItem->MaxBuyCnt >= 1 ? Remaining() : kMostOnKeypad; }

void CashBuySelection::CheckMaxCount(int32_t inputCount) {
  selectCount = inputCount;
  if (shopItem && static_cast<int32_t>(shopItem->MaxBuyCnt) >= 1) selectCount = static_cast<int32_t>(Remaining());
}

int64_t CashBuySelection::Cost() const { return shopItem ? int64_t{shopItem->Cost} : 0; }

bool CashBuySelection::Affordable() const {
  if (OwnedCurrency(shopItem->CostItemId) >= Total()) return true;
  if (const auto cost = CostItem()) ShowMessage("Producion_UI_077", ToLocales(cost->NameLocale));
  return false;
}

Checked<const TBL::FLM_Item::Item> CashBuySelection::CostItem() const {
  return shopItem && shopItem->CostItemId != 0 ? TableManager::GetItem(shopItem->CostItemId) : nullptr;
}

// A count applies to products paid with an in-game currency, except summons.
bool CashBuySelection::Counted() const { return shopItem && shopItem->CostItemId != 0 && !IsSummon(*shopItem); }

}  // namespace farland
