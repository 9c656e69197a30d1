/*
 * Fills a storage row from one shared entry and keeps that entry, so that the button can later
 * request the same one by its CashShopStoreSeq.
 */
#include "ui/features/cash_shop/view/shop_storage_slot.h"

#include <utility>

#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/items/view/view_item_slot.h"

namespace farland {

FARLAND_COMPONENT(ShopStorageSlot);

void ShopStorageSlot::SettingView(Shared<CashShopStoreItemInfoT> entry) {
  _Entry = std::move(entry);
  if (const auto row = TableManager::GetShop(_Entry->CashShopIndex)) _PackageName->SetText(ToLocales(row->ItemName));
  const StorageStacks stacks = StacksOf(*_Entry);
  // Ends at the number of slots the view has or at three, whichever is smaller.
  for (int i = 0; i < _ItemSlot.Count() && i < 3; ++i) {
    const auto [index, count] = stacks[i];
    // Set in both directions, so a slot used by an earlier entry does not stay visible.
    _ItemSlot[i]->SetActive(index >= 1);
    if (index >= 1) _ItemSlot[i]->Show(index, 0, count);
  }
}

void ShopStorageSlot::OnClick_GetBtn() {
  // Until SettingView has run there is no entry, and a click does nothing.
  if (_Entry) CashShopManager::Instance()->ReqStorageItemGet(_Entry->CashShopStoreSeq, this, {});
}

}  // namespace farland
