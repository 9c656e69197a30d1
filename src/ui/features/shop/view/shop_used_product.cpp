/*
 * Lists the stacks recently sold to merchants and lets the player buy them back. ShopManager holds
 * the records; each addition or removal there rebuilds the list from its newest entries, and each
 * row fills itself from one record. The buy button asks for confirmation and sends the record's
 * sequence. The row is not removed at that point but when the store changes.
 */
#include "ui/features/shop/view/shop_used_product.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"
#include "net/client/request.h"
#include "protocol/messages/growth.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/bind.h"
#include "ui/framework/popup_controller.h"

namespace farland {
FARLAND_COMPONENT(ShopUsedProductSlot);
FARLAND_COMPONENT(ShopUsedProduct);

// Brings the row to a blank state. A _ShopIndex of 0 means that it holds no record, which the buy
// button relies on. _grade is kept on purpose of the comparison in SettingView.
void ShopUsedProductSlot::Init() {
  _ShopIndex = 0;
  itemIndex = 0;
  _ItemName->SetText("");
  _ItemCost->SetText("");
  _IimitCount->SetText("");
  _limitLevel->SetText("");
  _IimitCount->SetActive(false);
  _limitLevel->SetActive(false);
}

void ShopUsedProductSlot::SettingView(const Shared<ShopRebuyInfo>& shown) {
  Init();
  const ShopRebuyInfo& record = *shown;
  const auto row = TableManager::GetItem(record.ItemIndex);
  // An item unknown to the tables leaves the row blank with index 0, so it cannot be bought.
  if (!row) return;
  _ShopIndex = record.ShopSeq;
  VessaAddressableManager::SetImageSprite(_ItemImg, "atlas_item", row->IconImgName);
  _ItemName->SetText(Helpers::GetItemName(row, record.ItemLevel));
  // Informative only: the server charges.
  const auto cost = static_cast<float>(row->SellGoldCost);
  // The surcharge is a percentage, and the fraction is dropped per unit before multiplying. A
  // price of 55 with 10 percent gives 60.5, cut to 60, so three units show 180 and not 181.
  const auto unit =
      static_cast<int64_t>(cost + cost / 100 * static_cast<float>(TableManager::Vars()->SellItem_ReBuyZenPer));
  _ItemCost->SetText(Helpers::DrawNumber(unit * record.ItemCount));
  if (const auto zen = TableManager::GetItem(TableManager::Vars()->SellItem_RewardZenId))
    VessaAddressableManager::SetImageSprite(Object().Find("CostIcon")->Get<Image>(), "atlas_item", zen->IconImgName);
  itemIndex = record.ItemIndex;
  // A level of 0 and a count of 1 are not shown; a stack of 5 at level 3 shows "+3" and its count.
  _limitLevel->SetActive(record.ItemLevel > 0);
  _limitLevel->SetText("+" + std::to_string(record.ItemLevel));
  _IimitCount->SetActive(record.ItemCount > 1);
  _IimitCount->SetText(Helpers::DrawNumber(record.ItemCount));
  // The backdrop is rebuilt only when the grade differs from the one last shown. _grade starts at
  // -1, so the first record with a grade from 0 up gets through.
  if (std::cmp_not_equal(row->Grade, _grade)) {
    _grade = static_cast<int32_t>(row->Grade);
    SetItemGradeEffect();
  }
}

// Only the three highest grades have a backdrop.
void ShopUsedProductSlot::SetItemGradeEffect() {
  // The old backdrop goes first, so a row reused for a grade below 4 ends up with none. The root
  // is optional in the layout, hence the check.
  itemGradeEffect.Clear();
  if (!_GradeEffectRoot) return;
  const char* key = _grade == 6   ? "effect_back_gold_item_grade"
                    : _grade == 5 ? "effect_back_violet_item_grade"
                    : _grade == 4 ? "effect_back_red_item_grade"
                                  : nullptr;
  if (key) itemGradeEffect.Show(key, *_GradeEffectRoot, true);
}

// The row leaves when the store drops the record.
void ShopUsedProductSlot::OnClick_BuyBtn() {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("Inventory_ui_0001"), [this](bool yes) {
    // Declining, or a row without a record, sends nothing.
    if (!yes || _ShopIndex == 0) return;
    Send(CTS_REBUY_ITEM_REQT{.TableSeq = _ShopIndex});
    PopupController::Instance()->CloseYesOrWindow();
  });
}

// Every sale and every buy-back shows the list again.
void ShopUsedProduct::Setup() {
  const ShopManager& shops = *ShopManager::Instance();
  shops.ShopRebuyDictionary().Added.Subscribe(this, [this](int64_t, const auto&) { MakeItemList(); });
  shops.ShopRebuyDictionary().Removed.Subscribe(this, [this](int64_t, const auto&) { MakeItemList(); });
  // The notice for an empty list follows the row count, so it shows at 0 and goes with the first
  // row.
  Bind(this, Object().Find("NoUsedProducts"), itemsParent.Listed(), [](int count) { return count == 0; });
}

void ShopUsedProduct::MakeItemList() { itemsParent.Show(ShopManager::Instance()->NewestRebuys(kMostRows)); }

}  // namespace farland
