/*
 * Puts a character with a known purse into the world, opens a merchant's window and reads its
 * panes, so that a test can act through the screen and then compare the client with the sandbox.
 * EnterWithZen comes first, as OpenMerchant needs a character in the world, and the slot lookups
 * need an open window. ExpectSettled closes a trade: it holds the client's stores against the
 * sandbox's own.
 */
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "data/state/storage_manager.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/image.h"
#include "engine/canvas/theme.h"
#include "field/battle.h"
#include "sandbox/messages/shopping.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_body.h"
#include "ui/features/shop/view/shop_cart.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/features/shop/view/shop_storage.h"

namespace farland {

// A scenario at the merchants of the town.
constexpr int kZen = 11040101, kGreaterPotion = 11010102, kReturnScroll = 11020101, kIronIngot = 11050101;
// Indexes of shop rows, not of items. 2003 stays locked until 2001 has been bought.
constexpr int kPotionProduct = 1001, kLimitedProduct = 1004, kSteelSwordProduct = 2001, kRunedSwordProduct = 2003;
constexpr int kMightPotion = 11010202, kSlimeJelly = 11050104;

class ShopScenario : public ItemScenario {
 protected:
  static constexpr int kSmith = 30003, kKeeper = 30004;
  // Static, so that the captureless lambdas handed to WaitUntil can call these three.
  static ShopController& Shop() { return *ShopController::Instance(); }
  static ShopCommon& Body() { return Shop().ShopCommonScript(); }
  static ShopManager& Cart() { return *ShopManager::Instance(); }

  sandbox::Character& EnterWithZen(int64_t zen, const std::function<void(sandbox::Character&)>& arrange = {}) {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    // Runs before the purse is reset, so a Zen stack found after it gives way to `zen`.
    if (arrange) arrange(anna);
    if (const auto* purse = anna.inventory.FindByIndex(kZen)) anna.inventory.Take(purse->ItemSeq, purse->ItemCount);
    // Zero leaves no stack of Zen at all, rather than a stack of none.
    if (zen > 0) anna.inventory.Add(World(), kZen, zen);
    anna.inventory.Add(World(), kIronIngot, 6);
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  void OpenMerchant(int npc = kMerchant) {
    Battle::Instance()->NpcClickProcess(npc, 7, false);
    ui.Run(0.5);
    // A failure here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(ShopController::IsOpen());
  }
  // The list answer tells the warehouse's room.
  void WaitForWarehouseList() {
    // The count of stored items would not do, as it is 0 for an empty warehouse even after the
    // answer.
    ui.WaitUntil([] { return ShopManager::Instance()->StorageMaxSlot().Get() > 0; }, "the warehouse list");
  }
  // The first stack of the item, if the pane shows several.
  ShopItemSlot& StorageSlot(int32_t itemIndex) {
    for (const auto& slot : Body().Storage().ShownSlots()) {
      if (slot->ItemIndex == itemIndex) return *slot;
    }
    throw std::runtime_error("no slot of that item in the warehouse pane");
  }
  // The bag and the warehouse as the sandbox keeps them, and nothing left waiting on the screen.
  void ExpectSettled(const sandbox::Character& character) {
    ExpectSameItems(character);
    // Keyed by ItemSeq, so the order of the stacks does not matter, while two stacks of one item
    // are still told apart.
    std::map<int64_t, std::tuple<int32_t, int64_t, int32_t>> client, server;
    for (const auto& item : StorageManager::Instance()->ItemInfoDictionary().Values())
      client[item->ItemSeq] = {item->ItemIndex, item->ItemAmount, item->ItemLevel};
    // The warehouse belongs to the account, not to the character.
    for (const sandbox::Item& item : sandbox::WarehouseOf(character.account).items)
      server[item.ItemSeq] = {item.ItemIndex, item.ItemCount, item.ItemLevel};
    EXPECT_EQ(client, server);
    for (const std::string_view waiting : {"SimpleServerProgress", "ServerProgress", "Progress", "SimpleProgress"})
      EXPECT_FALSE(ui.IsShown(waiting)) << waiting;
  }
  // Takes a shop row's index, such as 1001, where InventorySlot takes an item's, such as 11050101.
  SceneObject& Product(int32_t shopIndex) { return Body().Product().GetProductItemSlot(shopIndex)->Object(); }
  ShopItemSlot& InventorySlot(int32_t itemIndex) {
    for (const auto& slot : Body().Inventory().ShownSlots()) {
      if (slot->ItemIndex == itemIndex) return *slot;
    }
    // SellingFromTheBag relies on this throw to see that a sold stack has left the pane.
    throw std::runtime_error("no slot of that item in the shop's bag pane");
  }
  // The message lines shown for the player, empty when there are none.
  std::string MessageLines() const {
    std::string told;
    for (const std::string_view stack : {"PlayerNotices", "Notices"}) {
      if (ui.IsShown(stack)) told += ui.TextOf(stack);
    }
    return told;
  }
  // A dropdown's control takes the open look while its list shows, and its own look again once the list closes.
  void ExpectLitWhileOpen(std::string_view dropdown, std::string_view picture) {
    const auto look = [&] { return ui.Find(dropdown).Get<Image>()->GetLook(); };
    const Look* const atRest = Theme::Current().FindLook("button");
    const Look* const open = Theme::Current().FindLook("button-open");
    // Were this null, a control without a look would pass for a lit one.
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(look(), atRest) << dropdown << " was lit before its list opened";
    ui.Tap(dropdown);
    ASSERT_TRUE(ui.IsShown("Option0"));
    ui.Step();
    EXPECT_EQ(look(), open) << dropdown << " had its list open, but its control did not light";
    ui.Screenshot(picture);
    // Closed directly, so that no option is picked.
    ui.Find(dropdown).Get<Dropdown>()->Close();
    ui.Step();
    EXPECT_EQ(look(), atRest) << dropdown << " had its list closed, but its control stayed lit";
  }
  void Confirm(std::string_view question) {
    // Other dialogs have a Button_OK too; the question's text tells that the right one is up. The
    // answer comes after the tap, so callers wait for its effect themselves.
    ui.WaitForText(question);
    ui.Run(0.3);
    ui.Tap("Button_OK");
  }
};

}  // namespace farland
