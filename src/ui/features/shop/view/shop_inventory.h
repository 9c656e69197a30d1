#pragma once

#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {

// An item slot of the shop's panes and of the cart.
class ShopItemSlot : public ItemSlot {
 public:
  // Fills it with a record of its own (unlocked, no trade limit), as the cart does.
  void SetItemSlot(int64_t itemSeq, int32_t itemLv, int32_t itemIndex, int64_t itemAmount, TBL::EquipType itemEqiupType,
                   int32_t buyPrice, int32_t buyItemIndex);
  void AddItemInfo(const ItemInfo& itemInfo) override;
  void InitItemSlot() override;
  // The stack it shows, as the cart takes it.
  ItemInfo Stack() const;

  // Grey while the whole stack is in the cart.
  void SetItemColor(int64_t cartAmount);
  bool IsStorageSave() const;
  void CheckItemColor();
  void CheckTradeLimit(const ItemInfo& itemInfo);
  // Whether its trade period, if any, has run out.
  bool IsTradeOk() const;
  void OnTradeLock(bool value) { ShowMark(_TradeLockObj, value); }

 protected:
  // Only the mark: the bag's caption does not belong in a shop.
  void ChangeSelect() override { ShowMark(_ItemSelected, ItemIndex > 0 && IsSelected()); }

 private:
  Control<SceneObject> _TradeLockObj{this, "TradeLock", kOptional};
};

// A pane of item slots in a shop window, filtered by one of three tabs (all, equipment, the rest). A tap on a slot
// is only reported; the window decides what it does.
class ShopSlotPane : public Component {
 public:
  Ref<ShopItemSlot> FindSlot(int64_t itemSeq) const;
  void ClearSelected();
  // Greys each slot whose stack the cart holds whole, when the cart takes from this pane (`source`).
  void MarkCartStacks(bool source);
  bool IsValidSelectedTab(const ShopItemSlot& slot) const;
  // The slots that show an item, in display order.
  std::vector<Ref<ShopItemSlot>> ShownSlots() const;

  Subject<Ref<BaseItemSlot>> OnClickEvent;
  TBL::ItemUseType SelectTab = TBL::ItemUseType_None;

 protected:
  // The slots that the tab shows come first, in pane order; the rest are hidden behind them.
  void ArrangeSlots();
  // Empties the slot of that stack and moves it to the end; false when no slot held it.
  bool EmptySlotOf(int64_t itemSeq);

  std::vector<Ref<ShopItemSlot>> ItemSlots;
};

// The player's own items inside a shop window: all of them beside the products, or those a merchant buys.
class ShopInventory : public ShopSlotPane {
 public:
  void Setup();
  void MakeItemList(TBL::ShopType shopType);
  void MakeSellItemList();
  // What may be listed on the market.
  void MakeTradeItemList();
  void ClearItemList();
  void AddItem(const ItemInfo& itemInfo, bool viewTradeLimit);
  void RemoveItem(const ItemInfo& itemInfo);
  void UpdateItem(const ItemInfo& itemInfo);
  void RefreshSiblingIndex() { ArrangeSlots(); }
  // What auto-sell and auto-save would put into the cart, in pane order.
  std::vector<Ref<ShopItemSlot>> AutoItemInsert() const;
  std::vector<Ref<ShopItemSlot>> AutoSaveItemInsert() const;

 private:
  void PrepareSlots();
  void MarkCartStacks();
  void UpdateInvenCount(int32_t count);
  void SelectGroup(TBL::ItemUseType group);
  // The pane's stacks, in pane order, that `rule` picks.
  template <class Rule>
  std::vector<Ref<ShopItemSlot>> Picked(Rule rule) const;
  void MakeFilteredList(bool market);

  Control<ScrollView> itemsParent{this, "InventoryItems"};
  Control<Text> _SlotCount{this, "InvenSlotCount", kOptional};
  Control<Toggle> _Toggle_All{this, "Toggle_All"};
  Control<Toggle> _Toggle_Equip{this, "Toggle_Equip"};
  Control<Toggle> _Toggle_Use{this, "Toggle_Use"};
  bool _sellList = false;
  bool _isTradeShop = false;
};

}  // namespace farland
