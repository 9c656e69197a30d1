/*
 * Plays the salvage window by taps: pieces move from its own bag list into a queue, and the start
 * button asks the server to dismantle what is queued. The helpers read both lists through their
 * slots, where a positive ItemSeq means that a slot holds a piece and a nonzero ItemIndex that it
 * still shows one. Outcomes are checked in the client's bag and against the server's character.
 * The window is first reached through the bag, so the player must already be in the world.
 */
#include "ui/features/items/view/item_decompose.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/targeting.h"
#include "tests/scenarios/item_scenario.h"

namespace farland {
namespace {

constexpr int kSteelSword = 10010201, kRunedSword = 10010301, kIronIngot = 11050101;

class DecomposeScenario : public ItemScenario {
 protected:
  void OpenDecompose() {
    OpenBag();
    ui.Tap("MoveItemBtn");
    ui.Run(0.5);
    ASSERT_TRUE(ItemDecompose::Instance()->Opened());
  }
  // The slot of the window's own list that holds that item.
  SceneObject& Listed(int32_t itemIndex) {
    // Searches the bag list only and returns the first match, so a piece that is not offered there
    // makes this throw. Tests use that exception as proof that worn or locked pieces are left out.
    for (const auto& slot : ui.Find("InventoryItems").GetAllInChildren<DecomposeItemSlot>()) {
      if (slot->ItemIndex == itemIndex && slot->ItemSeq > 0) return slot->Object();
    }
    throw std::runtime_error("not listed");
  }
  int Queued() {
    int count = 0;
    // Blank slots are part of the list too, so only those with a positive ItemSeq add one.
    for (const auto& slot : ui.Find("DecomposeItems").GetAllInChildren<DecomposeItemSlot>()) count += slot->ItemSeq > 0;
    return count;
  }
  // Slots of that list that still show an item, whatever they hold.
  int Pictured(std::string_view list) {
    int count = 0;
    // Read beside Queued, this exposes a slot that lost its piece but kept the picture: Queued
    // would give 0 and this 1.
    for (const auto& slot : ui.Find(list).GetAllInChildren<DecomposeItemSlot>()) count += slot->ItemIndex != 0;
    return count;
  }
};

TEST_F(DecomposeScenario, SalvagingBringsMaterialsAndARefusalKeepsTheChoice) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  const int64_t iron = Items().GetItemCountByIndex(kIronIngot);
  OpenDecompose();
  EXPECT_THROW(Listed(10010101), std::runtime_error) << "worn pieces are never offered";

  ui.Tap(Listed(kSteelSword));
  // Moving a piece takes two taps on it. The slot is looked up afresh for the second.
  ui.Tap(Listed(kSteelSword));
  EXPECT_EQ(Queued(), 1);
  EXPECT_TRUE(ui.IsShown("OnStart"));
  ui.Screenshot("decompose");

  // The refusal is spent on one request: the next tap on the start button goes through with the
  // same queue, without choosing the sword again.
  Script().Refuse(PacketID::CTS_ITEM_DISMANTLE_REQ, ErrorCode::eFailure_Item_NotUsable);
  ui.Tap("OnStart");
  ui.Run(0.3);
  EXPECT_EQ(Queued(), 1);
  EXPECT_TRUE(Items().GetItemByIndex(kSteelSword));

  ui.Tap("OnStart");
  ui.WaitUntil([] { return !Items().GetItemByIndex(kSteelSword); }, "the salvage");
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Pictured("DecomposeItems"), 0) << "the emptied area shows nothing";
  EXPECT_FALSE(ui.IsShown("OnStart"));
  // Salvaging this sword yields four ingots.
  EXPECT_EQ(Items().GetItemCountByIndex(kIronIngot), iron + 4);
  ExpectSameItems(anna);
}

TEST_F(DecomposeScenario, TheSalvageLandsInTheBagAlthoughItsWindowIsGone) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  const int64_t iron = Items().GetItemCountByIndex(kIronIngot);
  OpenDecompose();
  ui.Tap(Listed(kSteelSword));
  ui.Tap(Listed(kSteelSword));
  ui.Tap("OnStart");
  // Nothing waits between the request and this line, so the answer has to reach the bag without
  // the window that asked.
  ItemDecompose::Instance()->Object().Destroy();

  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kIronIngot) == iron + 4; }, "the salvage");
  EXPECT_FALSE(Items().GetItemByIndex(kSteelSword));
  ExpectSameItems(anna);
}

TEST_F(DecomposeScenario, LockedPiecesStayOutAndPreciousOnesAskFirst) {
  // Staged by hand instead of through PlayAs, because the locked piece and the rare sword must be
  // in the inventory before she enters the world.
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const int64_t locked = anna.inventory.Add(World(), 10020301).ItemSeq;
  anna.inventory.At(locked).ItemLock = 1;
  anna.inventory.Add(World(), kRunedSword);
  EnterWorld(anna);
  WaitUntilFree();
  OpenDecompose();
  EXPECT_THROW(Listed(10020301), std::runtime_error);

  // Taking a piece back out leaves its slot blank.
  const int bagPictured = Pictured("InventoryItems");
  ui.Tap(Listed(kRunedSword));
  ui.Tap(Listed(kRunedSword));
  ASSERT_EQ(Queued(), 1);
  // Taking the first slot relies on the queue filling from the front; the sword is its only piece.
  SceneObject& queued = ui.Find("DecomposeItems").GetAllInChildren<DecomposeItemSlot>().front()->Object();
  ui.Tap(queued);
  ui.Tap(queued);
  EXPECT_EQ(Pictured("DecomposeItems"), 0);
  // The round trip must leave as many pictures in the bag list as before: neither a gap where the
  // sword was nor a second copy of it.
  EXPECT_EQ(Pictured("InventoryItems"), bagPictured);

  ui.Tap(Listed(kRunedSword));
  ui.Tap(Listed(kRunedSword));
  ui.Tap("OnStart");
  ASSERT_TRUE(ui.IsShown("YesOrNotWindow")) << "a rare piece asks first";
  ui.Tap("Button_Cancel");
  ui.Run(0.3);
  // Cancelling sends nothing and keeps the queue, so the start button can be tapped again straight
  // away.
  EXPECT_EQ(Script().Count(PacketID::CTS_ITEM_DISMANTLE_REQ), 0);
  ui.Tap("OnStart");
  ui.Tap("Button_OK");
  ui.WaitUntil([] { return !Items().GetItemByIndex(kRunedSword); }, "the salvage");
  ExpectSameItems(anna);
}

TEST_F(DecomposeScenario, AddAllFollowsTheSettings) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenDecompose();
  ui.Tap("OnInsert");
  ui.Run(0.2);
  const int common = Queued();
  EXPECT_GT(common, 0) << "common pieces go in with no settings stored";
  for (const auto& slot : ui.Find("DecomposeItems").GetAllInChildren<DecomposeItemSlot>()) {
    if (slot->ItemSeq > 0) EXPECT_EQ(TableManager::GetItem(slot->ItemIndex)->Grade, 1u);
  }

  // Stored settings replace the default: with only the uncommon pieces switched on, the common ones stay out.
  ui.PressBack();
  ui.Run(0.5);
  EXPECT_FALSE(ItemDecompose::Instance()->Opened()) << "the back key closes it";
  EXPECT_TRUE(Bag().IsOpenInventory()) << "closing gives the bag its place back";
  ItemDecompose::Instance()->Open();
  ui.Run(0.5);
  ui.Tap("OnSetting");
  ui.Tap("ToggleGrade02");
  ui.Tap("ToggleGrade05");
  ui.Tap("SettingClose");
  ui.Run(0.3);
  // Two switches were changed, yet the server receives a single settings request by the time the
  // panel has closed.
  ASSERT_EQ(Script().Received<CTS_SHOP_AUTO_CHANGE_REQ>().size(), 1u);
  ui.Tap("OnInsert");
  ui.Run(0.2);
  for (const auto& slot : ui.Find("DecomposeItems").GetAllInChildren<DecomposeItemSlot>()) {
    if (slot->ItemSeq > 0) EXPECT_EQ(TableManager::GetItem(slot->ItemIndex)->Grade, 2u);
  }
  // The loop above passes on an empty queue as well, so this check proves that uncommon pieces
  // really went in.
  EXPECT_GT(Queued(), 0);
  ExpectSameItems(anna);
}

}  // namespace
}  // namespace farland
