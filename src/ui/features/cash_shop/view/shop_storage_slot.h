#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "protocol/messages/shop_records.h"
#include "support/shared_record.h"

namespace farland {

class ViewItemSlot;

// One entry of the storage box: a product's name and up to three stacks, which it moves into the bag.
class ShopStorageSlot : public Component {
 public:
  // An item index below 1 hides its stack.
  void SettingView(Shared<CashShopStoreItemInfoT> entry);

 private:
  void OnClick_GetBtn();

  Shared<CashShopStoreItemInfoT> _Entry;
  Controls<ViewItemSlot> _ItemSlot{this, "Items"};
  Control<Text> _PackageName{this, "PackageName"};
  Control<Button> _GetBtn{this, "GetBtn", &ShopStorageSlot::OnClick_GetBtn};
};

}  // namespace farland
