/*
 * Takes one built slot through pairs of tab and item kind and checks whether
 * ItemContainer::RefreshItemContainer leaves it shown. The same slot serves each case, so its kind
 * and its shown state are set again before the call, and the result is read back from ClickEnable.
 */
#include "ui/features/items/view/item_container.h"

#include <gtest/gtest.h>

#include "data/tables/groups/item_table.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {
namespace {

class ItemContainerTest : public SampleUiTest {};

// Equipment keeps whatever it showed under the equipment tab; everything else follows the tab.
TEST_F(ItemContainerTest, AGridsTabRuleShowsOrHidesASlotByWhetherItIsEquipment) {
  ItemSlot& slot =
      *ui.ShowXml(R"(<Box><Include layout="ui/items/slot" component="ItemSlot"/></Box>)").GetInChildren<ItemSlot>();
  const struct {
    TBL::ItemUseType tab;
    TBL::ItemUseType kind;
    bool before, after;
  } cases[] = {
      {TBL::ItemUseType_None, TBL::ItemUseType_Equip, false, true},
      {TBL::ItemUseType_None, TBL::ItemUseType_Use, false, true},
      {TBL::ItemUseType_Equip, TBL::ItemUseType_Equip, false, false},
      {TBL::ItemUseType_Equip, TBL::ItemUseType_Equip, true, true},
      {TBL::ItemUseType_Equip, TBL::ItemUseType_Use, true, false},
      {TBL::ItemUseType_Use, TBL::ItemUseType_Use, false, true},
      {TBL::ItemUseType_Use, TBL::ItemUseType_Equip, true, false},
  };
  for (const auto& [tab, kind, before, after] : cases) {
    slot.ItemUseType = kind;
    // The starting state decides only for equipment under the equipment tab, where false stays
    // false and true stays true. In the other rows before is the opposite of after, so a refresh
    // that did nothing would fail them.
    slot.ShowSlot(before);
    ItemContainer::RefreshItemContainer(slot, tab);
    EXPECT_EQ(slot.ClickEnable, after) << "tab " << static_cast<int>(tab) << ", kind " << static_cast<int>(kind)
                                       << ", shown before " << before;
  }
}

}  // namespace
}  // namespace farland
