/*
 * Wires the body of the shop window together and keeps its currency counter. Setup prepares the
 * panes and then subscribes to the tabs, the panes' taps, the cart's count and the item store, so
 * the rest runs from events. CheckResourceView chooses the item the counter shows and remembers it
 * in useItemIndex; UpdateItem compares later item reports with that index and ignores the others.
 */
#include "ui/features/shop/view/shop_body.h"

#include "ui/features/shop/state/shop_manager.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "rules/number_texts.h"
#include "support/enum_names.h"
#include "ui/features/shop/view/shop_auto.h"
#include "ui/features/shop/view/shop_cart.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/features/shop/view/shop_storage.h"
#include "ui/features/shop/view/shop_used_product.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(ShopCommon);

template <size_t... I>
std::array<Control<Toggle>, ShopCommon::kTabCount> ShopCommon::MakeTabs(std::index_sequence<I...>) {
  // The pack expands once per entry of kTabTypes, so tab i belongs to type i. TabOf and the loop
  // in Setup both rely on that shared index.
  return {Control<Toggle>{this, EnumName(kTabTypes[I])}...};
}

// Null for a type that has no tab, such as ShopType_Storage, so the result needs a test before
// use.
Control<Toggle>* ShopCommon::TabOf(TBL::ShopType type) {
  const auto found = std::ranges::find(kTabTypes, type);
  return found == kTabTypes.end() ? nullptr : &_Tabs[static_cast<size_t>(found - kTabTypes.begin())];
}

bool ShopCommon::IsSellType() const { return FLM_Extentions::IsSellShop(shopType); }

void ShopCommon::Setup() {
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask != TutorialAsk::ShowShopSales || shopType == TBL::ShopType_Sell) return;
    // Switching the toggle rather than calling SelectTab keeps the tab's mark and the shown list
    // together, as the toggle's own handler does the selecting. A tab that is not active is left
    // alone.
    if (auto* tab = TabOf(TBL::ShopType_Sell); tab && (*tab)->Object().ActiveInHierarchy()) (*tab)->SetOn(true);
  });
  _ShopInventory->Setup();
  _ShopProduct->Setup();
  _ShopUsedProduct->Setup();
  _ShopStorage->Setup();
  _ShopCart->Setup();
  for (size_t i = 0; i < kTabCount; ++i) {
    // The type is copied into the handler, since the loop's index is gone by the time a tab
    // reports. Only a tab going on acts.
    _Tabs[i]->Changed.Subscribe(this, [this, type = kTabTypes[i]](bool on) {
      if (on) SelectTab(type);
    });
  }
  _ShopInventory->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ShopInventoryClick(slot); });
  _ShopProduct->OnClickEvent.Subscribe(this, [this](const Ref<ShopProductSlot>& slot) { ShopProductClick(slot); });
  _ShopStorage->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ShopStorageClick(slot); });
  ShopManager::Instance()->CurrentSlotCount.Changed().Subscribe(this, [this](int32_t count) { CheckCartCount(count); });
  // Changes to an item and items newly added arrive through separate events. Both lead to
  // UpdateItem, so the counter also follows a currency the player did not hold before.
  ItemManager::Instance()->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) { UpdateItem(*item); });
  ItemManager::Instance()->ItemInfoDictionary().Added.Subscribe(
      this, [this](int64_t, const Shared<ItemInfo>& item) { UpdateItem(*item); });
}

void ShopCommon::CheckCartCount(int32_t count) {
  for (auto* button : {&_Buy, &_Sell, &_Save, &_Load}) (*button)->SetInteractable(count > 0);
}

void ShopCommon::CheckResourceView(int32_t itemIndex) {
  // Stored before the early return, so that reports about the former currency stop matching even
  // when the counter is hidden.
  useItemIndex = itemIndex;
  _ResourceView->SetActive(itemIndex >= 1);
  if (itemIndex < 1) return;
  if (const auto row = TableManager::GetItem(itemIndex))
    VessaAddressableManager::SetImageSprite(_ResourceImage, "atlas_item", row->IconImgName);
  const auto stack = ItemManager::Instance()->GetItemByIndex(itemIndex);
  // A currency the player holds none of has no stack and shows as 0.
  _ResourceText->SetText(Helpers::DrawNumber(stack ? stack->ItemAmount : 0));
}

void ShopCommon::UpdateItem(const ItemInfo& item) {
  if (item.ItemIndex == useItemIndex) _ResourceText->SetText(Helpers::DrawNumber(item.ItemAmount));
}

}  // namespace farland
