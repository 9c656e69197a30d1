/*
 * Checks the labels of an item slot, the texts of the whole item table and the salvaging slots
 * that are copied from one built original. Each test builds its slots from the real layouts, gives
 * them items and steps the UI before it reads what is shown. The slots of the first test and the
 * original of the last are reused from case to case, so a case also shows that nothing of the one
 * before it is left behind.
 */
#include "ui/features/items/view/item_slot.h"

#include <gtest/gtest.h>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/items/view/item_decompose.h"
#include "ui/features/items/view/view_item_slot.h"

namespace farland {
namespace {

constexpr int kPotion = 11010101, kRunedSword = 10010301, kIngot = 11050101;

class ItemSlotTest : public SampleUiTest {};

TEST_F(ItemSlotTest, ShowsLevelAmountAndWhatATapWouldDo) {
  ItemSlot& slot =
      *ui.ShowXml(R"(<Box><Include layout="ui/items/slot" component="ItemSlot"/></Box>)").GetInChildren<ItemSlot>();
  // The short form gives sequence, index and amount in that order. An amount of 1 or below hides
  // its label, and 1500 is shortened to 1.5K.
  const struct {
    ItemInfo item;
    const char* name;
    const char* text;  // Null where that label is hidden.
  } cases[] = {
      {{1, kPotion, 1}, "Amount", nullptr},
      {{1, kPotion, -3}, "Amount", nullptr},
      {{1, kPotion, 1500}, "Amount", "1.5K"},
      {{1, kPotion, 1}, "Caption", "Use"},
      {{1, kIngot, 1}, "Caption", nullptr},
      {{1, kRunedSword, 1}, "Level", nullptr},
      {{.ItemSeq = 1, .ItemIndex = kRunedSword, .ItemLevel = 7}, "Level", "+7"},
      {{1, kRunedSword, 1}, "Caption", "Equip"},
      {{.ItemSeq = 1, .ItemIndex = kRunedSword, .ItemEquipType = TBL::EquipType_Slots_Weapon}, "Caption", "Remove"},
  };
  for (const auto& [item, name, text] : cases) {
    slot.AddItemInfo(item);
    slot.SetSelected(true);
    ui.Step();
    // A wrong visibility ends the test here, so the text below is read only from a label that is
    // shown.
    ASSERT_EQ(ui.IsShown(name), text != nullptr) << name << " of " << item.ItemIndex;
    if (text) EXPECT_EQ(ui.TextOf(name), text);
  }

  const SceneObject& grade = *slot.Object().Find("Grade");
  EXPECT_EQ(grade.ChildCount(), 1);
  // The slot is emptied before the UI steps again, and the five steps then give an effect of the
  // new grade time to arrive. The grade object must still end without children.
  slot.SetGrade(5);
  slot.ClearSlot();
  ui.Step(5);
  EXPECT_EQ(grade.ChildCount(), 0) << "a late effect landed on the emptied slot";
}

TEST_F(ItemSlotTest, EveryItemHasItsPictureAndTexts) {
  SceneObject& grid = ui.ShowXml(R"(<Grid cell="72" look="backdrop" padding="8" gap="6"/>)");
  // Goes by the loaded table, so a new item row is checked without a change here. Each row needs
  // three texts: its name, its description and the name of its type.
  for (const auto& row : TBL::FLM_Item::RootObject::root().Item) {
    auto& slot = Instantiate("ui/items/view_slot", &grid).Add<ViewItemSlot>();
    slot.Show(static_cast<int32_t>(row.Index));
    for (const std::string& key : {row.NameLocale, row.Des, std::string(EnumName(row.ItemType))}) {
      EXPECT_TRUE(TableManager::GetLocale(key)) << key;
    }
  }
  ui.Step(3);
  ui.Screenshot("item_icons");
}

// Salvaging's lists make their slots as copies of one built from the layout: a copy shows each cell as a built slot
// does, and its taps are its own.
TEST_F(ItemSlotTest, ACopiedSalvagingSlotShowsAndTapsAsABuiltOne) {
  SceneObject& grid = ui.ShowXml(R"(<Grid cell="72" look="backdrop" padding="8"/>)");
  const Original original = BuildOriginal("ui/items/decompose_slot", grid);
  const struct {
    DecomposeCell cell;
    const char* what;
  } cases[] = {
      {{}, "empty"},
      {{.Item = Share(ItemInfo{.ItemSeq = 4, .ItemIndex = kRunedSword, .ItemLevel = 7}), .Chosen = true}, "chosen"},
      {{.Item = Share(ItemInfo{.ItemSeq = 5, .ItemIndex = kRunedSword}), .Usable = false}, "waiting"},
      {{.Item = Share(ItemInfo{5, kPotion, 1500})}, "many"},
  };
  for (const auto& [cell, what] : cases) {
    SCOPED_TRACE(what);
    // The setter below captures this by reference, so the cell has to exist before the copy is
    // made.
    const auto shown = Share(cell);
    SceneObject* copy =
        CopyDrawnAsBuilt(original, grid, [&](SceneObject& slot) { slot.Get<DecomposeItemSlot>()->SettingView(shown); });
    ASSERT_TRUE(copy);

    DecomposeItemSlot& slot = *copy->Get<DecomposeItemSlot>();
    EXPECT_EQ(slot.ItemSeq, cell.Item ? cell.Item->ItemSeq : 0);
    // A copy whose image still pointed into the original would draw its item there, so the image
    // must lie under the copy itself.
    EXPECT_TRUE(slot.image->Object().IsWithin(*copy));
    std::vector<Ref<BaseItemSlot>> tapped;
    slot.OnClickEvent.Subscribe(&slot, [&](const Ref<BaseItemSlot>& from) { tapped.push_back(from); });
    ui.Tap(*copy);
    // One tap reports the copy's own slot exactly once, also for the waiting cell that is not
    // usable. An empty cell reports nothing.
    EXPECT_EQ(tapped, cell.Item ? std::vector<Ref<BaseItemSlot>>{&slot} : std::vector<Ref<BaseItemSlot>>{});
    // The subscription writes to a vector that lives only for this pass, so the copy goes before
    // the vector does.
    copy->DestroyNow();
  }
  // Filling the copies must not have written an item into the original they came from.
  EXPECT_EQ(original.row.Get<DecomposeItemSlot>()->ItemSeq, 0);
}

}  // namespace
}  // namespace farland
