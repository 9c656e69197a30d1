#pragma once

#include <span>

#include "engine/rx/observable.h"
#include "foundation/singleton.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {

// One place on the body; the attribute `place` names its EquipType, and `silhouette` its sprite while empty.
class EquipmentSlot : public ItemSlot {
 public:
  void AddItemInfo(const ItemInfo& itemInfo) override;
  void UpdateItemInfo(const ItemInfo& itemInfo) override;
  void ClearSlot() override;
  void SetEquipEffect(bool value) { ShowMark(_InsertOkEffect, value); }

  void Configure(LayoutReader& reader) override;

  TBL::EquipType EquipmentType{};

 private:
  void LongPointerDown() override;
  void ChangeSelect() override;

  Control<SceneObject> _InsertOkEffect{this, "InsertOk", kOptional};
};

// What the character wears: <Include layout="ui/items/equipment_panel"/>. Only the item store changes it. It is the
// instance, and works, from the load of its layout on, although its window starts hidden.
class EquipmentPanel : public SingletonClassWithoutDontDestroy<EquipmentPanel> {
 public:
  void Init();
  void AddItem(const ItemInfo& itemInfo);
  void RemoveItem(const ItemInfo& itemInfo);
  void UpdateItem(const ItemInfo& itemInfo);

  // Lights the places where the slot's item can be worn.
  void CheckEquipEffect(Ref<ItemSlot> slot);
  void OffSlotEquipEffect();
  void ClearSelected();

  // Empty while nothing is worn there.
  Ref<EquipmentSlot> GetEquipmentSlot(TBL::EquipType type) const;
  int32_t GetEquipmentCount(int32_t itemIndex) const;
  // Whether one of these is worn. No type, or only None, asks for nothing.
  bool HasEquipItemTypes(std::span<const TBL::ItemType> types) const;

  void Configure(LayoutReader& reader) override;

  Subject<Ref<BaseItemSlot>> OnClickEvent;
  Observable<int32_t> WeaponIndex;  // 0 while unarmed.

 private:
  void OnCreate() override {}
  Ref<EquipmentSlot> SlotAt(TBL::EquipType type) const;
  Ref<EquipmentSlot> SlotHolding(int64_t itemSeq) const;

  Controls<EquipmentSlot> EquipmentSlots{this, "EquipmentSlots"};
};

}  // namespace farland
