/*
 * Turns taps on products, bag slots and warehouse slots into cart lines, with shopType deciding
 * what a tap does. A product goes into the cart at the first tap once level and class fit, while a
 * slot must be selected first and tapped again. The result of each attempt to add goes to
 * TellCartRefusal. In warehouse mode the side that was tapped also sets the direction of the cart.
 */
#include "ui/features/shop/view/shop_body.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/server_clock.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_cart.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/features/shop/view/shop_storage.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

void ShopCommon::ShopProductClick(const Ref<ShopProductSlot>& slot) {
  if (!slot || !slot->ShopItem) return;
  const auto& row = *slot->ShopItem;
  // The required level itself is enough: with a BuyLevel of 30, level 29 is refused and level 30
  // passes.
  if (CharacterInfo::CurrentLevel() < row.BuyLevel) {
    ShowMessage("SkillToolTip_19", row.BuyLevel);
    return;
  }
  // ClassType_None leaves the product open to every class; any other value must equal the class of
  // the selected character.
  if (row.BuyClassType != TBL::ClassType_None &&
      row.BuyClassType != TableManager::GetClassTypeByUnitIndex(UserInfo::Instance()->SelectCharType)) {
    ShowMessage("SystemMsgType_EquipNone");
    return;
  }
  TellCartRefusal(ShopManager::Instance()->AddCartItem(row, 1));
  _ShopInventory->ClearSelected();
  Publish(TutorialEvent{TutorialType::SHOPCARTENTER});
}

// Returns true only for a tap on a slot that was already selected. That tap also deselects it, so
// a third tap starts over with selecting. An item without a table row is still selected, just
// without a tooltip.
template <class Pane>
bool ShopCommon::SecondTap(Pane& pane, ShopItemSlot& slot) {
  if (!slot.IsSelected()) {
    pane.ClearSelected();
    slot.SetSelected(true);
    if (const auto row = TableManager::GetItem(slot.ItemIndex))
      TooltipManager::Instance()->ShowTooltip_ShortText(slot.image->Object(), Helpers::GetItemName(row, slot.LV()));
    return false;
  }
  slot.SetSelected(false);
  TooltipManager::Instance()->HideTooltip();
  return true;
}

void ShopCommon::ShopStorageClick(const Ref<BaseItemSlot>& clicked) {
  // The clicked slot is looked up again in this pane by its sequence; a null click searches for 0.
  const auto slot = _ShopStorage->FindSlot(clicked ? clicked->ItemSeq : 0);
  if (!slot || shopType != TBL::ShopType_Storage) return;
  // The direction changes at the first tap already, before anything is added. Clearing the other
  // pane leaves at most one side with a selection.
  SetStorageDirection(CartDirection::TakingOut);
  _ShopInventory->ClearSelected();
  if (SecondTap(*_ShopStorage, *slot) && slot->ItemSeq > 0)
    TellCartRefusal(ShopManager::Instance()->AddCartStorageItem(slot->Stack(), false));
}

// The first tap selects and names the item; a tap on the selected one acts.
void ShopCommon::ShopInventoryClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = _ShopInventory->FindSlot(clicked ? clicked->ItemSeq : 0);
  if (!slot) return;
  if (shopType == TBL::ShopType_Storage) {
    SetStorageDirection(CartDirection::Storing);
    _AutoSave->SetActive(true);
    _ShopStorage->ClearSelected();
    if (SecondTap(*_ShopInventory, *slot) && slot->ItemSeq > 0)
      TellCartRefusal(ShopManager::Instance()->AddCartStorageItem(slot->Stack(), false));
    return;
  }
  if (IsSellType()) {
    const auto item = ItemManager::Instance()->GetItem(slot->ItemSeq);
    // A stack whose trade limit still lies in the future is refused before it can be selected.
    if (item && item->ItemTradeLimitTime > Helpers::GetNowLocalTime()) {
      ShowMessage("eFailure_TradeShop_TradeablePeriodError_NPCSell");
      return;
    }
  }
  // On a buying tab the taps only select and name the item; adding is left to the selling tabs.
  if (!SecondTap(*_ShopInventory, *slot)) return;
  if (IsSellType() && slot->ItemSeq > 0) TellCartRefusal(ShopManager::Instance()->AddCartItem(slot->Stack(), false));
}

void ShopCommon::OnShopProductScroll(bool value) {
  if (const auto view = _ShopProduct->Object().GetInChildren<ScrollView>()) view->SetEnabled(value);
}

void ShopCommon::OnShopCartScroll(bool value) {
  if (const auto view = _ShopCart->Object().GetInChildren<ScrollView>()) view->SetEnabled(value);
}

}  // namespace farland
