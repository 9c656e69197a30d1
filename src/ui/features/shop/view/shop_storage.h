#pragma once

#include <cstdint>
#include <vector>

#include "data/state/item_info.h"
#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/framework/bound_list.h"

namespace farland {

struct SelectResource;

// A slot of the warehouse: its long press describes the stored stack.
class StorageItemSlot : public ShopItemSlot {
 protected:
  void LongPointerDown() override;
};

// The account's warehouse inside the shop window: a slot for each stack the warehouse store holds, in the order they
// came or as last sorted, three tabs, sorting and buying more room. Moving items in and out goes through the cart.
class ShopStorage : public ShopSlotPane {
 public:
  void Setup();
  void MakeItemList(TBL::ShopType shopType);
  // Asks for the list when the slots do not match the store.
  void ReqStorageList();
  void CheckInventoryGroup(TBL::ItemUseType group);
  void UpdateStorageCount(int32_t count);
  // A full list came: the slots follow the store afresh, under the first tab.
  void ApplyList();
  // After the server has sorted the warehouse.
  void StorageSort();
  const std::vector<Ref<ShopItemSlot>>& Slots() const { return ItemSlots; }

 private:
  static int32_t MaxSlot();
  void RefreshSiblingIndex();
  bool CheckStorageCount() const;
  int32_t ExpansionStep() const;
  void ReqExpandSlot(const SelectResource& choice);
  void OnClick_ExpandSlot();
  void OnClick_OnOrder();

  BoundList<StorageItemSlot, Shared<ItemInfo>> _Slots{this, "StorageItems", "ui/shop/storage_slot"};
  Control<SceneObject> _ExpandObject{this, "ExpandObject"};
  Control<Button> _ExpandSlot{this, "ExpandSlot", &ShopStorage::OnClick_ExpandSlot};
  Control<Button> _OnOrder{this, "OnOrder", &ShopStorage::OnClick_OnOrder};
  Control<Toggle> _Toggle_All{this, "StorageToggle_All"};
  Control<Toggle> _Toggle_Equip{this, "StorageToggle_Equip"};
  Control<Toggle> _Toggle_Use{this, "StorageToggle_Use"};
  Control<Text> _SlotCount{this, "StorageSlotCount"};
  bool prepared = false;
};

}  // namespace farland
