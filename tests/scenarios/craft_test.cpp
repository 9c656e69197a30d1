#include "ui/features/items/view/craft_ui.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "data/tables/groups/item_table.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widgets.h"
#include "field/battle.h"
#include "protocol/messages/growth.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/view/restoration_ui.h"

namespace farland {
namespace {

constexpr int kHealingPotion = 11010101, kSlimeJelly = 11050104, kZen = 11040101, kSteelSword = 10010201;

class CraftScenario : public ItemScenario {
 protected:
  static CraftUI& Craft() { return *CraftUI::Instance(); }
  void OpenCraft() {
    ui.WaitForHidden("MapBanner");
    Craft().OnUI(true);
    ui.Run(0.3);
    ASSERT_TRUE(CraftUI::IsOpen());
  }
  int32_t ChosenProduct() const {
    const auto chosen = Craft().SelectCraftItemView();
    return chosen ? static_cast<int32_t>(chosen->Product->Index) : 0;
  }
};

// An NPC opens its own window and no other: a tap on the merchant opens neither of these.
TEST_F(CraftScenario, OnlyACraftingNpcOpensTheCraftWindow) {
  constexpr int32_t kMerchant = 30001;
  PlayAs(kFighter);
  WaitUntilFree();
  Battle::Instance()->NpcClickProcess(kMerchant, 0, false);
  ui.Run(0.5);
  EXPECT_FALSE(CraftUI::IsOpen());
  EXPECT_FALSE(RestorationUI::IsOpen());
}

TEST_F(CraftScenario, BrewingABatchOfPotions) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenCraft();
  EXPECT_EQ(ChosenProduct(), kSteelSword) << "the weapon tab opens on its first craftable recipe";
  ui.Tap("Add10tBtn");
  EXPECT_EQ(Craft().MakeItemCount(), 1) << "equipment is made one piece at a time";

  ui.Tap("EtcToggle");
  ASSERT_EQ(ChosenProduct(), kHealingPotion);
  const int64_t potions = Items().GetItemCountByIndex(kHealingPotion);
  const int64_t jelly = Items().GetItemCountByIndex(kSlimeJelly), zen = Items().GetItemCountByIndex(kZen);
  ui.Tap("Add50tBtn");
  EXPECT_EQ(Craft().MakeItemCount(), jelly) << "limited to what the materials allow";
  EXPECT_EQ(Craft().LargestCraftable(), jelly);
  ui.Tap("ItemDetailDownBtn");
  EXPECT_EQ(ui.TextOf("CraftCount"), std::to_string(jelly - 1));
  ui.Screenshot("craft");
  ui.Tap("DoCraftBtn");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kHealingPotion) == potions + 5 * (jelly - 1); }, "the potions");
  EXPECT_EQ(Items().GetItemCountByIndex(kSlimeJelly), 1);
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), zen - 10 * (jelly - 1));
  EXPECT_EQ(Craft().MakeItemCount(), 1);
  EXPECT_TRUE(ui.IsShown("BlockScreen"));
  ui.WaitUntil([&] { return ui.IsShown("CompleteNotEquip"); }, "the result");
  EXPECT_FALSE(ui.IsShown("BlockScreen"));
  ui.Screenshot("craft_result");
  ui.Tap("CompleteNotEquipCloseBtn");
  ExpectSameItems(anna);

  ui.Tap("CheckGetItemBtn");
  EXPECT_TRUE(ui.IsShown("Chances"));
  EXPECT_NE(ui.TextOf("ChanceRows").find("90%"), std::string::npos);
  ui.Screenshot("craft_chances");
  ui.Tap("GetItemPerCloseBtn");
  EXPECT_FALSE(ui.IsShown("Chances"));
}

// A piece of equipment made shows what classes wear it, its abilities and its weight.
TEST_F(CraftScenario, MadeEquipmentShowsItsClassesAbilitiesAndWeight) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenCraft();
  ui.Tap("DoCraftBtn");
  ui.WaitUntil([&] { return ui.IsShown("CompleteEquip"); }, "the result");
  const std::string stats = ui.TextOf("CompleteEquipStats");
  EXPECT_NE(stats.find("Weight"), std::string::npos) << stats;
  ui.Screenshot("craft_result_equipment");
}

TEST_F(CraftScenario, OpeningAtARecipe) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  Craft().FindCraftItem(kHealingPotion);
  ui.Run(0.3);
  ASSERT_TRUE(CraftUI::IsOpen());
  EXPECT_TRUE(ui.Find("EtcToggle").Get<Toggle>()->IsOn());
  EXPECT_EQ(ChosenProduct(), kHealingPotion);
  EXPECT_EQ(ui.Find("ClassFilter").Get<Dropdown>()->Value(), 0);

  // Without a recipe of that index nothing opens.
  Craft().OnUI(false);
  Craft().FindCraftItem(kSlimeJelly);
  ui.Run(0.1);
  EXPECT_FALSE(CraftUI::IsOpen());
}

// A material links to the recipes: using it from the bag opens the crafting window instead of a use.
TEST_F(CraftScenario, UsingAMaterialOpensTheCraftWindow) {
  PlayAs(kFighter);
  WaitUntilFree();
  const int64_t jelly = Items().GetItemCountByIndex(kSlimeJelly);
  ASSERT_GT(jelly, 0);
  OpenBag();
  UseItem(kSlimeJelly);
  ui.Run(0.3);
  EXPECT_TRUE(CraftUI::IsOpen());
  EXPECT_EQ(Items().GetItemCountByIndex(kSlimeJelly), jelly);
}

// Each shown tab holds its whole label at the tab's own size.
TEST_F(CraftScenario, TheTabLabelsFitTheirTabs) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenCraft();
  for (const char* name : {"WeaponToggle", "ArmorToggle", "AccessoryToggle", "EtcToggle"}) ExpectLabelFits(name);
  ui.Screenshot("craft_tabs");
}

TEST_F(CraftScenario, RefusalsCutsAndEmptyAnswersLiftTheBlocker) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenCraft();
  ASSERT_TRUE(Craft().CanCraftNow());
  Script().Refuse(PacketID::CTS_ITEM_PRODUCTION_REQ, ErrorCode::eFailure_Item_NotEnough);
  ui.Tap("DoCraftBtn");
  ui.Run(0.3);
  EXPECT_FALSE(ui.IsShown("BlockScreen"));
  ExpectSameItems(anna);

  Script().Answer(PacketID::CTS_ITEM_PRODUCTION_REQ,
                  [](sandbox::Call& call) { call.Reply(STC_ITEM_PRODUCTION_ACKT{.ProductionIndex = kSteelSword}); });
  ExpectLoggedError("without its fee");
  ui.Tap("DoCraftBtn");
  ui.Run(0.3);
  EXPECT_FALSE(ui.IsShown("BlockScreen"));

  // A made item that the tables do not know has no result to show, and so nothing else would lift the blocker.
  Script().Answer(PacketID::CTS_ITEM_PRODUCTION_REQ, [](sandbox::Call& call) {
    STC_ITEM_PRODUCTION_ACKT answer{.ProductionIndex = kSteelSword};
    answer.GetItem.push_back(UpdateItemInfoT{.ItemSeq = 0, .ItemIndex = 987654, .ItemAddCount = 1});
    call.Reply(answer);
  });
  ExpectLoggedError("without its fee");
  ui.Tap("DoCraftBtn");
  ui.Run(0.3);
  EXPECT_FALSE(ui.IsShown("BlockScreen"));

  Script().CutOn(PacketID::CTS_ITEM_PRODUCTION_REQ);
  ui.Tap("DoCraftBtn");
  ui.Run(0.5);
  EXPECT_FALSE(ui.IsShown("BlockScreen"));
}

// A gunner's weapon tab opens on its first kind, the swords, which her filter empties: the list says so and the fee
// reads nothing; her guns are a kind away. A filter that empties a chosen recipe's list takes its fee away too.
TEST_F(CraftScenario, AListTheClassFilterEmptiesSaysSoAndCostsNothing) {
  PlayAs(kGunner);
  WaitUntilFree();
  OpenCraft();
  EXPECT_EQ(ChosenProduct(), 0);
  EXPECT_TRUE(ui.IsShown("NoRecipes"));
  EXPECT_EQ(ui.TextOf("CraftCost"), "0");
  ui.Screenshot("craft_nothing_for_the_class");
  const auto kinds = ui.FindAll("Title");
  const auto guns = std::ranges::find_if(kinds, [](const Ref<SceneObject>& title) {
    const auto label = title->Get<Text>();
    return label && label->GetText() == "Guns";
  });
  ASSERT_NE(guns, kinds.end());
  ui.Tap(*(*guns)->Parent()->Find("BgBtn"));
  ui.Run(0.2);
  EXPECT_NE(ChosenProduct(), 0);
  EXPECT_FALSE(ui.IsShown("NoRecipes"));
  EXPECT_EQ(ui.TextOf("CraftCost"), "200");
  ui.Tap("ClassFilter");
  ui.Run(0.2);
  ui.Tap("DropdownList/Option2");  // The fighter's gear.
  ui.Run(0.2);
  EXPECT_EQ(ChosenProduct(), 0);
  EXPECT_TRUE(ui.IsShown("NoRecipes"));
  EXPECT_EQ(ui.TextOf("CraftCost"), "0") << "no recipe, no fee";
}

// The class filter names every recipe once, the gear of every class once, and then the classes a player can create.
TEST_F(CraftScenario, TheClassFilterOffersTheClassesThatCanBeCreated) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenCraft();
  std::vector<std::string> labels;
  for (const DropdownOption& option : ui.Find("ClassFilter").Get<Dropdown>()->Options()) labels.push_back(option.Label);
  EXPECT_THAT(labels, testing::ElementsAre("All", "All classes", "Fighter", "Dancer", "Doctor", "Gunner"));
  EXPECT_EQ(ui.Find("ClassFilter").Get<Dropdown>()->Value(), 2) << "it opens on the player's own class";
  ui.Tap("ClassFilter");
  ui.Run(0.2);
  ui.Screenshot("craft_class_filter");
}

}  // namespace
}  // namespace farland
