#pragma once

#include "data/state/ability_data.h"
#include "data/state/item_info.h"
#include "ui/features/items/view/slot_face.h"

namespace farland {

// A slot that the player can select. It is bound to a stored item, or only shows a table row.
class BaseItemSlot : public SlotFace {
 public:
  TBL::EquipType EqiupType() const { return _EqiupType; }
  bool IsWorn() const { return _EqiupType != TBL::EquipType_Slots_None; }
  bool Lock() const { return _Lock; }
  bool IsSelected() const { return _IsSelected; }
  // False for what the character's class cannot wear.
  bool IsUsable() const { return _IsUsable; }
  void SetEqiupType(TBL::EquipType type);
  void SetLock(bool locked);
  void SetSelected(bool selected);
  void SetUsable(bool usable);

  virtual void ClearSlot() {}

  bool TakesPress() const override { return ClickEnable; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  // Only while it holds a stored item.
  Subject<Ref<BaseItemSlot>> OnClickEvent;
  bool ClickEnable = true;
  int64_t ItemSeq = 0;  // Above 0 only for a stored item.
  std::string ItemName;
  int32_t ItemWeight = 0;  // Of one piece.
  int32_t ItemRange = 0;

 protected:
  void LongPointerDown() override;
  void PointerClick() override;
  void ChangeAmount() override { ShowAmount(ItemSeq > 0 && Amount() > 1); }
  virtual void ChangeLock() {}
  virtual void ChangeEquip() {}
  virtual void ChangeSelect() {}
  virtual void ChangeUsable() {}

  bool HoldsStoredItem() const;

  Color disabledColor{1, 1, 1, 0};

 private:
  TBL::EquipType _EqiupType{};
  bool _Lock = false;
  bool _IsSelected = false;
  bool _IsUsable = true;
};

// The usual slot with its marks: <Include layout="ui/items/slot" component="ItemSlot"/>, or any subclass.
class ItemSlot : public BaseItemSlot {
 public:
  virtual void AddItemInfo(const ItemInfo& itemInfo);
  virtual void UpdateItemInfo(const ItemInfo& itemInfo);
  virtual void RemoveItemInfo();
  virtual void InitItemSlot();
  void ClearSlot() override;

  // Shows an item without a stored record. With the index -1 it shows just the sprite.
  void OnlyItemSetting(const std::string& spriteName, int32_t itemLv, int64_t amount, int32_t itemIndex,
                       const std::string& atlasName = kItemAtlas);
  void NeedItemSetting(const std::string& atlasName, const std::string& spriteName, int32_t itemGrade, int32_t itemLv,
                       const std::string& amount, int32_t itemIndex, bool have);

  // Hides all but the frame, which then takes no taps.
  void ShowSlot(bool active);
  void OnEmptyImg(bool value) { ShowMark(_EmptyImg, value); }
  void SetSlotDisc(std::string text);
  void PlayTouchEffect();

  bool IsNew() const { return _IsNew; }
  void SetNew(bool isNew);
  bool IsMoveReady() const { return _IsMoveReady; }
  void SetMoveReady(bool ready);
  void ChangeItemMoveSlot() { SetMoveReady(true); }

  TBL::ItemUseType ItemUseType{};
  TBL::ItemType ItemType{};
  AblilityData ablilityData;  // Of a piece of equipment, at its level.
  // For the shops.
  int32_t ItemBuyPrice = 0;
  int32_t ItemBuyIndex = 0;
  int32_t ItemSellPrice = 0;
  int32_t SubIndex = 0;

 protected:
  void OnDestroy() override;
  void LongPointerDown() override;
  void ChangeLock() override { ShowMark(_ItemLock, Lock()); }
  void ChangeEquip() override;
  void ChangeSelect() override;
  void ChangeUsable() override { ShowMark(_ItemNotEquipClass, !IsUsable()); }
  virtual void ChangeNew() { ShowMark(_ItemNew, _IsNew && !IsWorn()); }
  void ChangeMove(bool value);

  Control<SceneObject> _ItemSelected{this, "Selected", kOptional};

 private:
  void TakeRecord(const ItemInfo& itemInfo);

  Control<SceneObject> _HideRoot{this, "Content", kOptional};
  Control<SceneObject> _EmptyImg{this, "Empty", kOptional};
  Control<SceneObject> _ItemEquip{this, "Worn", kOptional};
  Control<SceneObject> _ItemLock{this, "Locked", kOptional};
  Control<SceneObject> _ItemNew{this, "New", kOptional};
  Control<SceneObject> _ItemNotEquipClass{this, "WrongClass", kOptional};
  Control<Text> _ItemDisc{this, "Caption", kOptional};
  SlotEffect _effectInst;
  bool _IsNew = false;
  bool _IsMoveReady = false;
};

// A slot of the bag: it flashes when it gains something. Its item drags sideways onto a place of the equipment panel;
// an upright drag stays the bag's scroll.
class InventorySlot : public ItemSlot {
 public:
  void AddItemInfo(const ItemInfo& itemInfo) override;
  void UpdateItemInfo(const ItemInfo& itemInfo) override;
  bool TakesDrag(const PointerEvent& event) const override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void LongPointerDown() override;
  void PlayGainEffect();

  Control<Image> _CreateEffect{this, "Flash", kOptional};
};

}  // namespace farland
