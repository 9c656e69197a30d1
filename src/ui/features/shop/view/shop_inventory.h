#pragma once

#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/framework/bound_list.h"

namespace farland {

// An item slot of the shop's panes and of the cart.
class ShopItemSlot : public ItemSlot {
 public:
  // Fills it with a record of its own (unlocked, no trade limit), as the cart does.
  void SetItemSlot(int64_t itemSeq, int32_t itemLv, int32_t itemIndex, int64_t itemAmount, TBL::EquipType itemEqiupType,
                   int32_t buyPrice, int32_t buyItemIndex);
  // A slot of a pane's list: made once, then showing its stack.
  void SettingView(const Shared<ItemInfo>& item);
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

  bool _Prepared = false;

 private:
  Control<SceneObject> _TradeLockObj{this, "TradeLock", kOptional};
};

// A pane of item slots in a shop window, a bound list of a store's stacks that one of three tabs (all, equipment, the
// rest) filters. A tap on a slot is only reported; the window decides what it does.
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
  // The list's rows, in its order; the tabs arrange them after.
  template <class List>
  void TakeRows(const List& list) {
    ItemSlots.clear();
    for (int index = 0; index < list.Count(); ++index) {
      if (const auto row = list.RowAt(index)) ItemSlots.emplace_back(row.Get());
    }
  }
  // Tells the window of a tap on the row of `item`.
  void Tap(const Shared<ItemInfo>& item) { OnClickEvent.Emit(FindSlot(item->ItemSeq)); }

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
  void UpdateItem(const ItemInfo& itemInfo);
  void RefreshSiblingIndex() { ArrangeSlots(); }
  // What auto-sell and auto-save would put into the cart, in pane order.
  std::vector<Ref<ShopItemSlot>> AutoItemInsert() const;
  std::vector<Ref<ShopItemSlot>> AutoSaveItemInsert() const;

 private:
  // The bag's stacks in the bag's order, the first tab on; on a sell list only what `IsSellable` takes.
  void ShowBag(bool viewTradeLimit, bool market);
  void MarkRows();
  void MarkCartStacks();
  void UpdateInvenCount(int32_t count);
  void SelectGroup(TBL::ItemUseType group);
  // The pane's stacks, in pane order, that `rule` picks.
  template <class Rule>
  std::vector<Ref<ShopItemSlot>> Picked(Rule rule) const;

  BoundList<ShopItemSlot, Shared<ItemInfo>> _Slots{this, "InventoryItems", "ui/shop/item_slot"};
  Control<Text> _SlotCount{this, "InvenSlotCount", kOptional};
  Control<Toggle> _Toggle_All{this, "Toggle_All"};
  Control<Toggle> _Toggle_Equip{this, "Toggle_Equip"};
  Control<Toggle> _Toggle_Use{this, "Toggle_Use"};
  bool _viewTradeLimit = false;
  bool _isTradeShop = false;
};

}  // namespace farland
