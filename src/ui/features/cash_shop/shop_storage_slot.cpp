/*
 * Fills one row of the storage box and sends the request that receives it. AddSlot stores the
 * entry's sequence number, which CheckReceive later uses to name the entry, so it must run before
 * the row can be received.
 */
#include "ui/features/cash_shop/shop_storage_slot.h"

#include <array>

#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/items/view_item_slot.h"

namespace farland {

FARLAND_COMPONENT(ShopStorageSlot);

// An index that the shop table lacks leaves the name text unchanged.
void ShopStorageSlot::SettingView(int32_t cashShopIndex) {
  if (const auto row = TableManager::GetShop(cashShopIndex)) _PackageName->SetText(ToLocales(row->ItemName));
}

void ShopStorageSlot::AddSlot(int64_t seq, int32_t itemIndex01, int32_t itemIndex02, int32_t itemIndex03,
                              int64_t itemCount01, int64_t itemCount02, int64_t itemCount03) {
  itemCount = 0;
  storageSeq = seq;
  const std::array<int32_t, 3> indexes{itemIndex01, itemIndex02, itemIndex03};
  const std::array<int64_t, 3> counts{itemCount01, itemCount02, itemCount03};
  // Stops at the shorter of the layout's slots and the three stacks. Indexes 101, 0 and 205 show
  // the first and third slot, hide the second and make itemCount 2.
  for (int i = 0; i < _ItemSlot.Count() && i < 3; ++i) {
    const bool shown = indexes[i] >= 1;
    _ItemSlot[i]->SetActive(shown);
    if (!shown) continue;
    _ItemSlot[i]->Show(indexes[i], 0, counts[i]);
    ++itemCount;
  }
}

void ShopStorageSlot::CheckReceive(std::function<void(bool)> receive) {
  CashShopManager::Instance()->ReqStorageItemGet(storageSeq, this, std::move(receive));
}

}  // namespace farland
