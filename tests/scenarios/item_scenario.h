#pragma once

#include <map>
#include <string_view>
#include <tuple>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/features/items/view/equipment_panel.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/quest/view/quest_event_ui.h"

namespace farland {

// A scenario about the contents of the bag.
class ItemScenario : public FieldScenario {
 protected:
  static Inventory& Bag() { return *Inventory::Instance(); }
  static ItemManager& Items() { return *ItemManager::Instance(); }
  static ItemSlot& SlotOf(int32_t itemIndex) { return *Bag().Grid().GetItemSlotByIndex(itemIndex); }
  // The character window opened by the portrait, its worn weapon chosen, and its Enchant button tapped.
  void EnchantTheWornWeapon() {
    ui.Tap("UnitStateBtn");
    ui.Run(0.4);
    ItemTouches::Instance()->EquipmentPanelClick(
        EquipmentPanel::Instance()->GetEquipmentSlot(TBL::EquipType_Slots_Weapon));
    ui.Run(0.1);
    ui.Tap("EquipmentEnchant");
  }

  void OpenBag() {
    ui.WaitForHidden("MapBanner");
    ui.Tap("InventoryBtn");
    ui.Run(0.3);
  }
  void TapItem(int32_t itemIndex) { ui.Tap(SlotOf(itemIndex).Object()); }
  void UseItem(int32_t itemIndex) {
    TapItem(itemIndex);
    TapItem(itemIndex);
    ui.Run(0.2);
  }

  // Fills every free slot of the bag with light stacks that do not join: one of `item` at each level. What is worn
  // stays in the bag and keeps its slot.
  void FillBag(sandbox::Character& character, int32_t item) {
    for (int32_t level = 1;; ++level) {
      int64_t used = 0;
      for (const auto& held : character.inventory.items) {
        const auto row = TableManager::GetItem(held.ItemIndex);
        used += row && row->IsViewInventory ? 1 : 0;
      }
      if (used >= TableManager::Vars()->Inventory_DefaultSlotsCnt) return;
      character.inventory.Add(World(), item, 1, level);
    }
  }

  // A quest's closing words, typed out and skipped, end in the notice that the bag is too full for the rewards, which
  // is answered.
  void SkipTheClosingWordsIntoAFullBag(std::string_view words) {
    ui.WaitForText(words);
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    ui.Tap("SkipYouBtn");
    ui.WaitForText("Your bag is too full for the rewards.");
    ui.Run(0.3);
    ui.Tap("Button_OK");
  }

  // Leaves no slot for a reward of `item`: the stack held of it goes, so that the reward joins none, and the bag fills.
  void LeaveNoRoomFor(sandbox::Character& character, int32_t item) {
    if (const sandbox::Item* held = character.inventory.FindByIndex(item))
      character.inventory.Take(held->ItemSeq, held->ItemCount);
    FillBag(character, /*iron ingot*/ 11050101);
  }

  static void ExpectSameItems(const sandbox::Character& character) {
    std::map<int64_t, std::tuple<int32_t, int64_t, int32_t, int32_t, int32_t>> client, server;
    for (const auto& item : Items().ItemInfoDictionary().Values()) {
      // A spent currency stays in the client's store.
      if (item->ItemAmount == 0) continue;
      client[item->ItemSeq] = {item->ItemIndex, item->ItemAmount, item->ItemLevel,
                               static_cast<int32_t>(item->ItemEquipType), item->ItemLock};
    }
    for (const sandbox::Item& item : character.inventory.items) {
      server[item.ItemSeq] = {item.ItemIndex, item.ItemCount, item.ItemLevel, item.EquipType, item.ItemLock};
    }
    EXPECT_EQ(client, server);
  }
};

}  // namespace farland
