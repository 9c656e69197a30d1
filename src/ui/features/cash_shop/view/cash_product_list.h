#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/framework/bound_list.h"

namespace farland {

class UICustomGridLayout;

// The products of the cash shop or the summon shop under a scroll view: a slot for each row of the shop table that
// the window takes, by SlotOrder, with its purchase limit and prerequisite as the shop store has them. A tap that a
// slot lets through goes to `tapped`. The slots stand in the scroll view's content, or in `grid` within it, a grid
// arranged on request that the list arranges again whenever slots come, go, show or hide.
class CashProductList {
 public:
  using Row = Checked<const TBL::FLM_Shop::Shop>;

  CashProductList(Component* owner, std::string view, std::string slotLayout,
                  std::function<void(CashProductSlot&)> tapped, std::string grid = {});
  CashProductList(const CashProductList&) = delete;
  CashProductList& operator=(const CashProductList&) = delete;

  // The slots afresh, of the rows that `taken` keeps; `placed` sees each row once its slot is filled.
  void Make(const std::function<bool(const TBL::FLM_Shop::Shop&)>& taken, const std::function<void(Row)>& placed = {});
  void Clear();
  // The slot's taps go to `tapped` from now on: for a slot of the window's own beside the list.
  void PassTaps(CashProductSlot& slot) const;
  // Shows the slots that `shown` keeps and hides the others, and the list starts from its top.
  void Filter(const std::function<bool(const CashProductSlot&)>& shown);
  void FilterTab(TBL::TabType tab);
  // Each tab shows its products when it turns on, and `shown` then hears which. A tab that turns off changes nothing,
  // so that the slots show the group of the tab turned on last.
  using Tab = std::pair<const Control<Toggle>*, TBL::TabType>;
  void FollowTabs(std::vector<Tab> tabs, std::function<void(TBL::TabType)> shown = {});
  // The first of the tabs turns on, or shows its products again when it is on.
  void ShowFirstTab();
  bool HasTab(TBL::TabType tab) const;
  // Keeps the slots, and `fixed` for their limits only, in step with the shop store while the owner lives.
  void FollowShopStore(std::vector<Ref<CashProductSlot>> fixed = {});

  // The slots in list order.
  std::vector<Ref<CashProductSlot>> Slots() const;
  // The slots that the tab shows, in list order.
  std::vector<Ref<CashProductSlot>> Shown() const;
  int ShownCount() const { return static_cast<int>(Shown().size()); }
  // The first slot of the product, or none.
  Ref<CashProductSlot> Find(int32_t shopIndex) const;
  ScrollView& View() const { return *_View; }
  // The grid that holds the slots, or none where they stand in the view's content.
  Ref<UICustomGridLayout> Grid() const;

 private:
  void ShowTab(TBL::TabType tab);
  void Arrange() const;

  Component* _Owner;
  Control<ScrollView> _View;
  BoundList<CashProductSlot, Row> _Rows;
  std::function<void(CashProductSlot&)> _Tapped;
  std::vector<Tab> _Tabs;
  std::function<void(TBL::TabType)> _TabShown;
};

}  // namespace farland
