/*
 * Builds a scrollable list of product slots from the shop table and narrows it to one group at a
 * time. Make sorts the rows, shows them as slots and connects their taps; the tabs then only
 * switch slots on and off through Filter, so that changing a tab rebuilds nothing. The shop
 * store's events look the slots up when they arrive, so they also reach the slots of a later Make.
 */
#include "ui/features/cash_shop/view/cash_product_list.h"

#include <algorithm>
#include <utility>

#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/layout_components.h"

namespace farland {
namespace {

// Rows of one order keep the table's order.
std::vector<CashProductList::Row> SortedProducts(const std::function<bool(const TBL::FLM_Shop::Shop&)>& taken) {
  std::vector<CashProductList::Row> rows;
  for (const auto& row : TBL::FLM_Shop::RootObject::root().Shop) {
    if (!taken(row)) continue;
    // A row that GetShop does not find again by its index gets no slot.
    if (const auto found = TableManager::GetShop(row.Index)) rows.push_back(found);
  }
  // SlotOrder 3, 1, 3 comes out as 1, 3, 3, with the table's first 3 still ahead of its second.
  std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return a->SlotOrder < b->SlotOrder; });
  return rows;
}

}  // namespace

CashProductList::CashProductList(Component* owner, std::string view, std::string slotLayout,
                                 std::function<void(CashProductSlot&)> tapped, std::string grid)
    : _Owner(owner),
      _View(owner, view),
      _Rows(owner, grid.empty() ? view : grid, std::move(slotLayout)),
      _Tapped(std::move(tapped)) {}

void CashProductList::Make(const std::function<bool(const TBL::FLM_Shop::Shop&)>& taken,
                           const std::function<void(Row)>& placed) {
  _Rows.Show(SortedProducts(taken));
  for (const Ref<CashProductSlot>& slot : Slots()) PassTaps(*slot);
  Arrange();
  if (placed) std::ranges::for_each(_Rows.Items(), placed);
}

void CashProductList::Clear() {
  _Rows.Clear();
  Arrange();
}

Ref<UICustomGridLayout> CashProductList::Grid() const { return _Rows.View().Get<UICustomGridLayout>(); }

// Only the shown slots take cells, so that a tab's products stand together from the first cell.
void CashProductList::Arrange() const {
  if (const auto grid = Grid()) grid->SetDirty(true);
}

std::vector<Ref<CashProductSlot>> CashProductList::Slots() const { return _Rows.Rows(); }

void CashProductList::PassTaps(CashProductSlot& slot) const {
  // The handler holds its own copy of _Tapped and does not reach back into the list.
  slot.OnClickEvent.Subscribe(_Owner, [tapped = _Tapped](const Ref<CashProductSlot>& clicked) { tapped(*clicked); });
}

void CashProductList::Filter(const std::function<bool(const CashProductSlot&)>& shown) {
  // Visibility has to be settled before Arrange, as the grid counts only the shown slots. Hidden
  // slots stay in Slots() and can be shown again by the next filter.
  for (const auto& slot : Slots()) slot->SetActive(shown(*slot));
  Arrange();
  _View->ScrollToStart();
}

void CashProductList::FilterTab(TBL::TabType tab) {
  // A slot left empty has no ShopItem and is hidden on any tab.
  Filter([tab](const CashProductSlot& slot) { return slot.ShopItem && slot.ShopItem->TabType == tab; });
}

void CashProductList::FollowTabs(std::vector<Tab> tabs, std::function<void(TBL::TabType)> shown) {
  // The pairs point at the window's own toggles, which must stay in place as long as the list uses
  // them. The handlers below capture the list itself, so it must last as long as their
  // subscriptions.
  _Tabs = std::move(tabs);
  _TabShown = std::move(shown);
  for (const auto& [toggle, tab] : _Tabs) {
    (*toggle)->Changed.Subscribe(_Owner, [this, tab](bool on) {
      if (on) ShowTab(tab);
    });
  }
}

void CashProductList::ShowFirstTab() {
  // front() needs at least one tab, so FollowTabs must have been called with some before.
  const auto& [toggle, tab] = _Tabs.front();
  // Turning the toggle on reaches ShowTab through its Changed handler. A toggle that is on already
  // has no change to report, so ShowTab is called directly.
  if (!(*toggle)->IsOn()) return (*toggle)->SetOn(true);
  ShowTab(tab);
}

bool CashProductList::HasTab(TBL::TabType tab) const {
  return std::ranges::find(_Tabs, tab, &Tab::second) != _Tabs.end();
}

void CashProductList::ShowTab(TBL::TabType tab) {
  FilterTab(tab);
  // Called after the filter, so that the callback already finds the new tab's slots in Shown().
  if (_TabShown) _TabShown(tab);
}

std::vector<Ref<CashProductSlot>> CashProductList::Shown() const {
  std::vector<Ref<CashProductSlot>> shown;
  // ActiveSelf is the slot's own flag, the one that Filter sets.
  std::ranges::copy_if(Slots(), std::back_inserter(shown), [](const auto& slot) { return slot->ActiveSelf(); });
  return shown;
}

Ref<CashProductSlot> CashProductList::Find(int32_t shopIndex) const {
  // Looks through the hidden slots too, unlike Shown().
  for (const auto& slot : Slots()) {
    if (slot->_ShopIndex == shopIndex) return slot;
  }
  return nullptr;
}

void CashProductList::FollowShopStore(std::vector<Ref<CashProductSlot>> fixed) {
  const ShopManager& shops = *ShopManager::Instance();
  // Each subscription below takes a copy of this, `fixed` included. A product can stand in the
  // list and in a fixed slot at once, so both are gone through and no match ends the search.
  const auto limit = [this, fixed = std::move(fixed)](int32_t shopIndex, int32_t count) {
    const auto change = [shopIndex, count](const auto& slots) {
      for (const auto& slot : slots) {
        if (slot && slot->_ShopIndex == shopIndex) slot->ChangeIimitCount(count);
      }
    };
    change(Slots());
    change(fixed);
  };
  shops.ShopLimitDictionary().Added.Subscribe(
      _Owner, [limit](int32_t, const Shared<ShopLimitInfo>& record) { limit(record->ShopIndex, record->buyAmount); });
  shops.ShopLimitSubject().Subscribe(
      _Owner, [limit](const Shared<ShopLimitInfo>& record) { limit(record->ShopIndex, record->buyAmount); });
  // A removed record sets the count to 0, whatever buyAmount it still carries.
  shops.ShopLimitDictionary().Removed.Subscribe(
      _Owner, [limit](int32_t, const Shared<ShopLimitInfo>& record) { limit(record->ShopIndex, 0); });
  const auto unlocked = [this](int32_t shopIndex, bool enable) {
    if (shopIndex < 0) return;
    for (const auto& slot : Slots()) {
      // The match is on the prerequisite, not on the slot's own product: a record for product 5
      // changes the slots whose HideOnBuyIndex is 5. cmp_equal compares by value even where one
      // side is signed and the other is not.
      if (slot && slot->ShopItem && std::cmp_equal(slot->ShopItem->HideOnBuyIndex, shopIndex)) {
        slot->ChangeHideInfo(enable);
      }
    }
  };
  // A new record lifts the lock from the products that wait for it, and its removal locks them
  // again.
  shops.ShopHideDictionary().Added.Subscribe(
      _Owner, [unlocked](int32_t, const Shared<ShopHideInfo>& record) { unlocked(record->ShopIndex, false); });
  shops.ShopHideDictionary().Removed.Subscribe(
      _Owner, [unlocked](int32_t, const Shared<ShopHideInfo>& record) { unlocked(record->ShopIndex, true); });
}

}  // namespace farland
