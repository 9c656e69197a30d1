#include "tests/ui/features/lantern/lantern.h"

#include <gtest/gtest.h>

#include "data/state/item_info.h"
#include "data/state/session_store.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "engine/scene/engine.h"
#include "field/item_uses.h"
#include "field/npc_taps.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

// The field finds the kinds that the lantern registered in its own folder, and nothing for a kind nobody answers.
TEST(Lantern, TheFieldFindsItsNpcKindAndItemUse) {
  Engine engine;
  EXPECT_EQ(NpcTaps::Find(TBL::UnitType_Monster), nullptr);
  EXPECT_EQ(ItemUses::Find(TBL::ItemType_Gold), nullptr);
  ASSERT_NE(NpcTaps::Find(TBL::UnitType_LanternKeeper), nullptr);
  ASSERT_NE(ItemUses::Find(TBL::ItemType_LampOil), nullptr);

  const TBL::FLM_Unit::Unit keeper{.UnitType = TBL::UnitType_LanternKeeper};
  NpcTaps::Find(keeper.UnitType)({.npc = keeper, .npcIndex = 1, .entityId = 7});
  EXPECT_EQ(lantern::State().keeperVisits, 1);

  const ItemInfo oil{.ItemIndex = 1};
  const TBL::FLM_Item::Item row{.ItemType = TBL::ItemType_LampOil};
  EXPECT_EQ(ItemUses::Find(row.ItemType)({.item = oil, .row = row, .isAuto = true}), std::nullopt);
  EXPECT_EQ(ItemUses::Find(row.ItemType)({.item = oil, .row = row, .isAuto = false}), true);
  EXPECT_EQ(lantern::State().oil, 1);
}

// The app makes the lantern's store with the game's, and a character choice puts the lantern out.
using LanternStoreTest = StoreTest;

TEST_F(LanternStoreTest, ItsStoreIsMadeWithTheGamesAndForgetsTheLastCharacter) {
  MakeSessionStores();
  ASSERT_TRUE(lantern::LanternStore::InstanceExists());
  lantern::State().lit = 2;
  SessionStore::InitAll();
  EXPECT_EQ(lantern::State().lit, 0);
}

}  // namespace
}  // namespace farland
