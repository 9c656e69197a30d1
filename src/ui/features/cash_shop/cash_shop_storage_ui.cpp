// The storage page of the cash shop.

#include <algorithm>

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/cash_shop/cash_shop_ui.h"
#include "ui/features/cash_shop/shop_storage_slot.h"

namespace farland {
namespace {

constexpr const char* kRowLayout = "ui/cash_shop/storage_row";

}  // namespace

void CashShopUI::EnableCashStoreNewFlag() { CashShopManager::Instance()->EnableCashStoreNewFlag(); }

// A row counts while its reference still tests true, so a row whose object has been destroyed is
// left out.
int CashShopUI::StorageRowCount() const {
  return static_cast<int>(std::ranges::count_if(_StorageRows, [](const auto& row) { return static_cast<bool>(row); }));
}

void CashShopUI::OnClick_Storage() {
  _StorageObj->SetActive(true);
  _ProductObj->SetActive(false);
  // The page is already showing when this request goes out, and it keeps its old rows until the
  // callback runs ShowStorage.
  CashShopManager::Instance()->ReqStorageList(this, [this] { ShowStorage(); });
}

void CashShopUI::ShowStorage() {
  _SystemMailContent->Content().DestroyChildren();
  // The references must go together with the destroyed objects, or the new rows would be appended
  // behind dead ones.
  _StorageRows.clear();
  for (const auto& entry : CashShopManager::Instance()->StorageDictionary().Values()) {
    auto& row = Instantiate<ShopStorageSlot>(kRowLayout, &_SystemMailContent->Content());
    row.SettingView(entry->CashShopIndex);
    row.AddSlot(entry->CashShopStoreSeq, entry->ItemIndex1, entry->ItemIndex2, entry->ItemIndex3, entry->ItemCount1,
                entry->ItemCount2, entry->ItemCount3);
    _StorageRows.emplace_back(row);
  }
  _EmptyText->SetActive(_StorageRows.empty());
}

// The mark follows the box, which loses each entry that is received.
void CashShopUI::OnClick_Cash() {
  _ProductObj->SetActive(true);
  _StorageObj->SetActive(false);
}

void CashShopUI::RemoveStorageRow(int64_t storageSeq) {
  // Destroying comes first and erasing after the loop, because removing an element in here would
  // invalidate the loop's iterators.
  for (const auto& row : _StorageRows) {
    if (row && row->storageSeq == storageSeq) row->Object().Destroy();
  }
  std::erase_if(_StorageRows, [storageSeq](const auto& row) { return !row || row->storageSeq == storageSeq; });
  _EmptyText->SetActive(_StorageRows.empty());
}

// One entry after another, each after the answer to the one before, until none is left or one fails.
void CashShopUI::OnClick_Receive() {
  // Dead references are dropped first, so that front() below is a living row.
  std::erase_if(_StorageRows, [](const auto& row) { return !row; });
  if (_StorageRows.empty()) return;
  // The run advances only if the received row has left _StorageRows before the callback: with rows
  // 5, 6 and 7, and 5 gone, the next request is for 6.
  _StorageRows.front()->CheckReceive([this](bool success) { ReceiveComplete(success); });
}

void CashShopUI::ReceiveComplete(bool success) {
  if (success) OnClick_Receive();
}

}  // namespace farland
