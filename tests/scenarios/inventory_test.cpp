#include "ui/features/items/view/inventory.h"

#include "data/state/character_info.h"
#include "data/state/power_saving.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/inventory.h"
#include "support/enum_names.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/items/state/select_resource.h"
#include "ui/features/items/view/equipment_panel.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/options/view/power_saving_mode_ui.h"
#include "world/entities/entity_manager.h"

namespace farland {
namespace {

constexpr int kRecruitSword = 10010101, kSteelSword = 10010201, kRunedStaff = 10010303, kRing = 10030202,
              kSignet = 10030505, kIngot = 11050101, kChest = 11070101, kFoxCard = 11070201, kDiamond = 11040102;

int32_t Ability(TBL::AbilityType type) { return CharacterInfo::Instance()->GetAbility(type); }

std::vector<int64_t> ShownOrder() {
  std::vector<int64_t> order;
  for (const auto& slot : Inventory::Instance()->Grid().ItemSlotParent().GetAllInChildren<ItemSlot>()) {
    if (slot->ClickEnable && slot->ItemSeq > 0) order.push_back(slot->ItemSeq);
  }
  return order;
}

TEST_F(ItemScenario, EquipmentChangesTheStats) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  for (const int item : {kRunedStaff, 10010401, 10020301, kSignet}) anna.inventory.Add(World(), item);
  EnterWorld(anna);
  WaitUntilFree();
  const EquipmentPanel& worn = *EquipmentPanel::Instance();
  EXPECT_EQ(worn.WeaponIndex.Get(), kRecruitSword);
  EXPECT_FALSE(Bag().NewItem.Get());
  const int32_t damage = Ability(TBL::AbilityType_WeaponDmg);

  OpenBag();
  TapItem(kSteelSword);
  EXPECT_TRUE(ui.IsShown("ItemCardRight"));
  EXPECT_TRUE(ui.Shows("Equip"));
  ui.Screenshot("inventory");
  TapItem(kSteelSword);
  ui.WaitUntil([&] { return worn.WeaponIndex.Get() == kSteelSword; });
  EXPECT_EQ(Ability(TBL::AbilityType_WeaponDmg), damage + 5);
  EXPECT_FALSE(SlotOf(kRecruitSword).IsWorn());
  EXPECT_FALSE(ui.IsShown("ItemCardRight"));

  EXPECT_FALSE(SlotOf(kRunedStaff).IsUsable());
  UseItem(kRunedStaff);
  EXPECT_EQ(worn.WeaponIndex.Get(), kSteelSword);

  const int32_t hp = Ability(TBL::AbilityType_Hp);
  UseItem(kRing);
  EXPECT_EQ(Ability(TBL::AbilityType_Hp), hp + 15);
  ItemTouches& touches = *ItemTouches::Instance();
  const auto ring = worn.GetEquipmentSlot(TBL::EquipType_Slots_Ring1);
  touches.EquipmentPanelClick(ring);
  EXPECT_TRUE(ui.IsShown("ItemCardLeft"));
  touches.EquipmentPanelClick(ring);
  ui.Run(0.2);
  EXPECT_EQ(Ability(TBL::AbilityType_Hp), hp);
  ExpectSameItems(anna);

  // A worn weapon that expires takes its abilities along. Only taking it off names no weapon: a removal alone leaves
  // the index as it was.
  Script().Push(STC_TERM_ITEM_TIMEOVER_NTFT{.ItemSeq = SlotOf(kSteelSword).ItemSeq});
  ui.WaitUntil([&] { return !worn.GetEquipmentSlot(TBL::EquipType_Slots_Weapon); }, "the sword gone");
  EXPECT_EQ(Ability(TBL::AbilityType_WeaponDmg), damage - 8);
  EXPECT_EQ(worn.WeaponIndex.Get(), kSteelSword);
}

// A bag item dragged sideways onto a place of the character window is worn as its second tap would wear it, with the
// same refusals; one that cannot be worn there says so in a line. An upright drag stays the bag's scroll.
TEST_F(ItemScenario, AnItemDraggedOntoItsPlaceIsWorn) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kRunedStaff);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  ui.Tap("UnitStateBtn");
  ui.Run(0.4);
  if (!Bag().IsOpenInventory()) OpenBag();
  ui.Screenshot("inventory_beside_the_character");
  const EquipmentPanel& worn = *EquipmentPanel::Instance();
  const Vec2 weapon =
      RectTransform::Of(worn.GetEquipmentSlot(TBL::EquipType_Slots_Weapon)->Object()).ScreenRect().Center();
  const auto dropOnTheWeapon = [&](int32_t item) {
    ui.DragBetween(RectTransform::Of(SlotOf(item).Object()).ScreenRect().Center(), weapon);
    ui.Run(0.5);
  };
  dropOnTheWeapon(kRing);
  ui.WaitForText("That cannot be worn there.");
  ui.Screenshot("inventory_drop_refused");
  // The staff is refused as its second tap is: a fighter cannot wield it.
  dropOnTheWeapon(kRunedStaff);
  EXPECT_EQ(worn.WeaponIndex.Get(), kRecruitSword);
  ui.Drag(SlotOf(kSteelSword).Object(), {0, 60});
  EXPECT_EQ(worn.WeaponIndex.Get(), kRecruitSword) << "an upright drag wore the sword";
  dropOnTheWeapon(kSteelSword);
  ui.WaitUntil([&] { return worn.WeaponIndex.Get() == kSteelSword; }, "the sword worn");
  EXPECT_TRUE(SlotOf(kSteelSword).IsWorn());
  ExpectSameItems(anna);
}

// A tutorial step holds the bag open against the player's ways out (the steps' own tests walk that); a hold that no
// step keeps any longer lets go at the first close, which goes on. Who waits for the bag to close hears the next close
// once, also a close of the bag when it is shut already: a quest that puts the bag away lets a step's talk go on.
TEST_F(ItemScenario, ABagHeldByNoStepLetsGoAndItsNextCloseIsToldOnce) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenBag();
  int told = 0;
  const auto wait = [&] { Bag().ActionCloseInventory.Subscribe(&Bag(), [&](int) { ++told; }); };
  wait();
  Bag().HoldOpen(true);
  ui.Tap("Inventory/CloseBtn");
  ui.Run(0.4);
  EXPECT_FALSE(Bag().IsOpenInventory()) << "a hold that outlived its step kept the bag";
  EXPECT_FALSE(Bag().IsHeldOpen());
  EXPECT_EQ(told, 1);

  wait();
  OpenBag();
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(Bag().IsOpenInventory());
  EXPECT_EQ(told, 2);
  wait();
  Bag().CloseInventory();
  Bag().CloseInventory();
  EXPECT_EQ(told, 3) << "the shut bag's close is told, once";
  EXPECT_FALSE(Bag().IsOpenInventory());
}

TEST_F(ItemScenario, KeepingTheBagInOrder) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenBag();
  const auto expectServersOrder = [&] {
    std::vector<int64_t> order;
    for (const auto& item : anna.inventory.items) {
      if (Bag().Grid().GetItemSlot(item.ItemSeq)) order.push_back(item.ItemSeq);
    }
    EXPECT_EQ(ShownOrder(), order);
  };

  const int64_t first = ShownOrder().front();
  TapItem(kRecruitSword);
  ui.Tap("MoveModeBtn");
  TapItem(kPotion);
  ui.WaitUntil([&] { return ShownOrder().front() != first; });
  expectServersOrder();
  ui.Tap("OrderItemBtn");
  ui.WaitUntil([] { return Bag().Sorted.Get(); });
  expectServersOrder();

  ui.Tap("GoodsTab");
  EXPECT_EQ(ShownOrder().front(), Items().GetItemByIndex(kPotion)->ItemSeq);
  EXPECT_FALSE(Bag().Grid().GetItemSlot(first)->ClickEnable);
  UseItem(kChest);
  UseItem(kFoxCard);
  EXPECT_EQ(Items().GetItemCountByIndex(kChest), 2);
  EXPECT_FALSE(Items().GetItemByIndex(kFoxCard));
  ui.Tap("AllTab");
  ui.Run(0.2);
  // The bag's scroll bar has room of its own, clear of the slots and of the panel's edge.
  const Rect bagBar = RectTransform::Of(ui.Find("Slots/.thumb")).ScreenRect();
  const Rect inset = RectTransform::Of(*ui.Find("Slots").Parent()).ScreenRect();
  float slotsEnd = 0;
  for (const auto& slot : Bag().Grid().ItemSlots) {
    const Rect shown = RectTransform::Of(slot->Object()).ScreenRect();
    slotsEnd = std::max(slotsEnd, shown.x + shown.width);
  }
  EXPECT_GE(bagBar.x - slotsEnd, 8) << "the scroll bar against the slots";
  EXPECT_GE(inset.x + inset.width - (bagBar.x + bagBar.width), 4) << "the scroll bar against the panel's edge";

  // The lock turns only when the server agrees, and then forbids discarding.
  ui.LongPress(SlotOf(kSteelSword).Object().Name());
  ui.Run(4);
  ui.Screenshot("tooltip");
  // The card and the panel read in one order: who may use it, from which level, what it gives, then its use, weight,
  // story and source, and its trade period last.
  for (const char* sheet : {"ItemCardRight", "ItemPanelRight"}) {
    const Ref<SceneObject> root = ItemTooltipUIController::Instance()->Object().Find(sheet);
    std::vector<int> places;
    for (const char* name : {"Parent_Class", "Text_EquipCount", "Text_NeedLevel", "Stats", "Text_CoolTime",
                             "Text_Weight", "Text_Comment", "Text_Gain", "Text_TradeLimit"}) {
      const Ref<SceneObject> found = root->Find(name);
      ASSERT_TRUE(found) << sheet << " lacks " << name;
      const bool line = std::string_view(name).starts_with("Text_");
      places.push_back((line ? *found->Parent() : *found).SiblingIndex());
    }
    EXPECT_TRUE(std::ranges::is_sorted(places))
        << sheet << "'s lines stand out of order: " << testing::PrintToString(places);
  }
  // The panel's scroll bar keeps clear of the class icons beside it.
  const Rect bar = RectTransform::Of(ui.Find("ViewPortContents/.thumb")).ScreenRect();
  const Rect icon = RectTransform::Of(ui.Find("ViewPortContents/Toggle_Engineer")).ScreenRect();
  EXPECT_GE(bar.x - (icon.x + icon.width), 8) << "the scroll bar against the last class icon";
  Script().Refuse(PacketID::CTS_INVEN_ITEM_LOCK_REQ, ErrorCode::eFailure_Item_NotUsable);
  ui.Tap("ToggleLock");
  ui.Run(0.2);
  EXPECT_FALSE(ui.Find("ToggleLock").Get<Toggle>()->IsOn());
  ui.Tap("ToggleLock");
  ui.WaitUntil([&] { return ui.Find("ToggleLock").Get<Toggle>()->IsOn(); });
  EXPECT_FALSE(ui.Find("BtnDelete").Get<Button>()->Interactable());
  ui.Tap("BtnClose");
  EXPECT_TRUE(ui.IsShown("ItemCardRight"));

  ItemTooltipUIController::Instance()->OpenItemTooltipCenter(10010401, 0);  // a sword worn from a level on
  ui.Run(0.3);
  ui.Screenshot("tooltip_need_level");
  ItemTooltipUIController::Instance()->CloseItemTooltip();
  ItemTooltipUIController::Instance()->OpenItemTooltipCenter(kSignet, 0);
  ui.Run(0.3);
  ui.Screenshot("tooltip_ring");
  ui.Tap("GetInfoBtn");
  EXPECT_NE(ui.TextOf("Sources").find("Adventurer's Chest"), std::string::npos);
  ui.Screenshot("item_sources");
  ItemTooltipUIController::Instance()->CloseItemTooltip();

  Battle::ReqDeleteItem(SlotOf(kIngot).ItemSeq, 20);
  ui.WaitUntil([] { return !Items().GetItemByIndex(kIngot); });
  Bag().ReqExpandSlot({kDiamond, 20});
  ui.WaitUntil([] { return Items().MaxSlot().Get() == 110; });
  EXPECT_EQ(Bag().Grid().ItemSlots.back()->Object().Name(), "ItemSlot_109");
  ExpectSameItems(anna);
}

TEST_F(ItemScenario, RoomAndWeight) {
  sandbox::Character& anna = PlayAs(kDoctor);
  EXPECT_LT(Items().WeightPercent(), 35) << "the weakest class must start unburdened";
  const auto leaveFree = [](int32_t slots) {
    Items().SetSlotExpansion(Items().ItemCount().Get() + slots -
                             static_cast<int32_t>(TableManager::Vars()->Inventory_DefaultSlotsCnt));
  };

  // One free slot: a held stack, a currency and a new piece fit; a second new piece does not.
  leaveFree(1);
  std::vector<ReceiveItemInfo> rewards{{0, kPotion, 0, 1}, {0, kDiamond, 0, 1}, {0, kRing, 0, 1}};
  EXPECT_TRUE(Items().IsCanGetRewards_SlotCount(rewards));
  rewards.push_back({0, kSignet, 0, 1});
  EXPECT_FALSE(Items().IsCanGetRewards_SlotCount(rewards));
  leaveFree(0);
  EXPECT_TRUE(Items().IsEnablePickItem(kPotion));
  EXPECT_FALSE(Items().IsEnablePickItem(kRing));

  rewards = {{0, kIngot, 0, static_cast<int64_t>(Items().GetRemainWeight())}};
  EXPECT_TRUE(Items().IsCanGetRewards_Weight(rewards));
  ++rewards[0].ItemCount;
  EXPECT_FALSE(Items().IsCanGetRewards_Weight(rewards));

  // A load beyond 32 bits does not wrap round to nothing.
  const int64_t carried = Items().GetItemWeight();
  sandbox::Staging(World(), anna).GrantItem(11050103, int64_t{1} << 32);
  ui.WaitForText("too much");
  EXPECT_EQ(Items().GetItemWeight(), carried + (int64_t{1} << 32));
  EXPECT_TRUE(Bag().NewItem.Get());
}

// A piece chosen in the bag lights every place of the panel that its kind may take, and only while it is chosen.
TEST_F(ItemScenario, AChosenPieceLightsThePlacesItFits) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kRing);
  EnterWorld(anna);
  WaitUntilFree();
  using Places = std::vector<std::string>;
  const auto lit = [] {
    Places places;
    for (const auto& slot : EquipmentPanel::Instance()->Object().GetAllInChildren<EquipmentSlot>()) {
      if (slot->Object().Find("InsertOk")->ActiveSelf()) places.emplace_back(EnumName(slot->EquipmentType));
    }
    std::ranges::sort(places);
    return places;
  };
  ui.WaitForHidden("MapBanner");
  ui.Tap("UnitStateBtn");
  ui.Run(0.4);
  if (!Bag().IsOpenInventory()) OpenBag();
  ui.Tap("AccessoryTab");
  TapItem(kRing);
  ui.Screenshot("inventory_ring_places");
  EXPECT_EQ(lit(), (Places{"EquipType_Slots_Ring1", "EquipType_Slots_Ring2"})) << "both places of a ring";
  TapItem(kSteelSword);
  EXPECT_EQ(lit(), Places{"EquipType_Slots_Weapon"});
  TapItem(kPotion);
  EXPECT_EQ(lit(), Places{}) << "a potion fits nowhere";
  TapItem(kRing);
  ItemTouches::Instance()->ClearInventorySelect();
  EXPECT_EQ(lit(), Places{}) << "the lights stay after the choice is cleared";
}

// A stack that grows in the open bag flashes and its icon springs back from half again its size; a second gain
// starts both again.
TEST_F(ItemScenario, AStackThatGrowsFlashesAndItsIconSettles) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  OpenBag();
  ItemSlot& potion = SlotOf(kPotion);
  const Image& flash = *potion.Object().Find("Flash")->Get<Image>();
  const SceneObject& icon = potion.image->Object();
  struct Frame {
    float flash, scale, icon;
  };
  const auto gain = [&] {
    const int64_t held = potion.Amount();
    sandbox::Staging(World(), anna).GrantItem(kPotion);
    ui.WaitUntil([&] { return potion.Amount() > held; }, "the larger stack");
    std::vector<Frame> frames;
    for (int i = 0; i < 30; ++i) {
      frames.push_back({flash.GetColor().a, icon.LocalScale().x, potion.image->GetColor().a});
      ui.Step();
    }
    return frames;
  };

  // Frames of 0.02 s from the one that shows the new amount.
  std::vector<Frame> frames = gain();
  EXPECT_NEAR(frames[0].scale, 1.5f, 0.01f);
  EXPECT_NEAR(frames[4].scale, 1.5f, 0.01f) << "the icon waits a tenth of a second before it shrinks";
  EXPECT_NEAR(frames[22].scale, 1.0f, 0.01f);
  EXPECT_LT(frames[3].icon, 0.1f) << "the icon blinks out at once";
  EXPECT_NEAR(frames[12].icon, 1.0f, 0.01f) << "and is back in a fifth of a second";
  const auto brightest = std::ranges::max_element(frames, {}, &Frame::flash) - frames.begin();
  EXPECT_LT(frames[4].flash, 0.1f) << "the flash waits a tenth of a second";
  EXPECT_GT(frames[brightest].flash, 0.95f);
  EXPECT_TRUE(brightest >= 9 && brightest <= 11) << "the flash is full at a fifth of a second, not at " << brightest;
  EXPECT_GT(frames[16].flash, 0.2f);
  EXPECT_LT(frames[16].flash, 0.8f) << "and then fades";
  EXPECT_LT(frames[26].flash, 0.01f) << "until it is gone by half a second";

  ui.Run(0.1);
  frames = gain();
  EXPECT_NEAR(frames[0].scale, 1.5f, 0.01f) << "a second gain starts the icon again";
  EXPECT_GT(std::ranges::max_element(frames, {}, &Frame::flash)->flash, 0.95f) << "and the flash";
}

// Loot that the full bag has no slot for stays where it lies, and the player is told so, and not that it went
// elsewhere; a stack that joins one held is still taken.
TEST_F(ItemScenario, LootAFullBagCannotTakeStaysOnTheGround) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  FillBag(anna, kIngot);
  EnterWorld(anna);
  WaitUntilFree();
  ASSERT_EQ(Items().FreeSlots(), 0);

  const int64_t rings = Items().GetItemCountByIndex(kRing);
  const int32_t ring = staging.DropItem(kRing, 1, {-3, 0, 0}).id;
  ui.Run(1);
  ui.TapAt(OnScreen(EntityManager::Instance()->GetEntity(ring)->position()));
  ui.WaitForText("Your bag is full.");
  EXPECT_FALSE(ui.Shows("mailbox")) << "the ring goes nowhere";
  ui.Run(2);
  EXPECT_EQ(Script().Count(PacketID::CTS_EAT_ITEM_REQ), 0);
  EXPECT_TRUE(EntityManager::Instance()->GetEntity(ring));
  EXPECT_EQ(Items().GetItemCountByIndex(kRing), rings);

  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  const int32_t potion = staging.DropItem(kPotion, 2, {3, 0, 0}).id;
  ui.Run(1);
  ui.TapAt(OnScreen(EntityManager::Instance()->GetEntity(potion)->position()));
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == potions + 2; }, "the potions");
  EXPECT_TRUE(EntityManager::Instance()->GetEntity(ring)) << "still there";
}

// A refused pick-up leaves the item on the ground to be tried again, unless the server says that it is gone.
TEST_F(ItemScenario, ARefusedPickUpStaysOnTheGroundUnlessItIsGone) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();
  const int32_t ring = staging.DropItem(kRing, 1, {-3, 0, 0}).id;
  ui.Run(1);
  const auto pickUp = [&](ErrorCode refusal) {
    Script().Refuse(PacketID::CTS_EAT_ITEM_REQ, refusal);
    ui.TapAt(OnScreen(EntityManager::Instance()->GetEntity(ring)->position()));
    ui.WaitForText(ToLocales(EnumName(refusal)));
  };
  pickUp(ErrorCode::eFailure_Inven_Full);
  ui.Run(1);
  ASSERT_TRUE(EntityManager::Instance()->GetEntity(ring)) << "a refused ring left the ground";
  pickUp(ErrorCode::eFaulure_ItemEntity_NotExist);
  EXPECT_EQ(Script().Count(PacketID::CTS_EAT_ITEM_REQ), 2) << "the ring refused once could not be tried again";
  ui.Run(0.5);
  EXPECT_FALSE(EntityManager::Instance()->GetEntity(ring)) << "a ring that is gone still lies there";
}

TEST_F(ItemScenario, ATomeSaysWhatItTaught) {
  static constexpr int kTome = 11100301, kWindWalk = 1003;
  PlayAs(kFighter);
  WaitUntilFree();
  OpenBag();
  UseItem(kTome);
  ui.WaitUntil([] { return SkillManager::Instance()->SkillItemInfoDictionary().Contains(kWindWalk); }, "the skill");
  ui.WaitForText("You learned Wind Walk.");
  ui.Screenshot("tome_learned");
}

// The idle screen adds up what comes into the bag: a slot for each item in the order of its first coming, with the
// sum of its stacks, and none of them when the screen comes again.
TEST_F(ItemScenario, ThePowerSavingScreenSumsTheLootOfEachItem) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  ui.Tap("PowerSavingBtn");
  ASSERT_TRUE(PowerSaving::IsOn());
  ui.Run(0.5);
  // As a hunt's pick-ups tell the bag.
  const auto gain = [&](int32_t index, int64_t count) {
    const ServerItemInfoT stack = anna.inventory.Add(World(), index, count);
    Items().Apply(
        UpdateItemInfoT{
            .ItemSeq = stack.ItemSeq, .ItemIndex = index, .ItemAddCount = count, .ItemTotCount = stack.ItemCount},
        ItemAnswer::Gain);
  };
  gain(kPotion, 2);
  gain(kIngot, 1);
  gain(kPotion, 3);
  ui.Run(0.5);
  const auto loot = [this] { return ui.Find("PowerSaving/ContentGetReward").GetAllInChildren<ViewItemSlot>(); };
  const auto shown = loot();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->ItemIndex, kPotion);
  EXPECT_EQ(shown[0]->Amount(), 5);
  EXPECT_EQ(shown[1]->ItemIndex, kIngot);
  EXPECT_EQ(shown[1]->Amount(), 1);
  PowerSavingModeUI::Instance()->ShowPowerSavingMode(false);
  ui.Run(2);
  ui.Tap("PowerSavingBtn");
  ui.Run(0.5);
  EXPECT_TRUE(loot().empty());
}

// A piece for a class past the first four names no class in its panel's text; its class icon alone is lit.
TEST_F(ItemScenario, APieceForTheLaterClassesShowsThemByTheirIconsAlone) {
  constexpr int32_t kSteelTonfa = 10010205;
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kSteelTonfa, 1, 0);
  EnterWorld(anna);
  WaitUntilFree();
  OpenBag();
  ui.LongPress(SlotOf(kSteelTonfa).Object().Name());
  ui.Run(4);
  ui.Screenshot("tooltip_tonfa");
  EXPECT_EQ(ui.TextOf("ViewPortContents/Text_Class"), "");
  EXPECT_TRUE(ui.Get<Toggle>("ViewPortContents/Toggle_Police").IsOn());
  EXPECT_FALSE(ui.Get<Toggle>("ViewPortContents/Toggle_Fighter").IsOn());
}

}  // namespace
}  // namespace farland
