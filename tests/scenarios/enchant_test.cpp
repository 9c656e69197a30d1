#include "ui/features/items/view/enchant_item_controller.h"

#include "data/state/chat_log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "protocol/messages/use_item.h"
#include "sandbox/messages/enchanting.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr int kSteelSword = 10010201, kSteelStaff = 10010203, kSteelPistol = 10010204;
constexpr int kWeaponScroll = 11060101, kTraineeScroll = 12060701, kWardStone = 11060201, kZen = 11040101;

Rect ScreenRectOf(SceneObject& object) { return RectTransform::Of(object).ScreenRect(); }

class EnchantScenario : public ItemScenario {
 protected:
  static EnchantItemController& Window() { return *EnchantItemController::Instance(); }

  // A fighter with a second sword at that level.
  sandbox::Character& StageWithSword(int level) { return StageWith(kFighter, kSteelSword, level); }
  sandbox::Character& StageWith(int unit, int32_t weapon, int level) {
    sandbox::Character& anna = Stage(unit, "Anna");
    swordSeq = anna.inventory.Add(World(), weapon, 1, level).ItemSeq;
    EnterWorld(anna);
    WaitUntilFree();
    return anna;
  }

  // Uses a scroll from the bag, which opens the window on it, and picks the sword.
  void OpenWithScroll() {
    OpenBag();
    UseItem(kWeaponScroll);
    ui.WaitUntil([] { return EnchantItemController::IsOpen(); }, "the enchant window");
    ASSERT_TRUE(SwordSlot()) << "the sword is not listed";
    ui.Tap(SwordSlot()->Object());
  }
  // The enchant button of the sword's card in the bag.
  void OpenFromTheItemCard() {
    OpenBag();
    ui.LongPress(Bag().Grid().GetItemSlot(swordSeq)->Object().Name());
    ui.Run(0.5);
    ui.Tap("BtnEnchant");
    ui.WaitUntil([] { return EnchantItemController::IsOpen(); }, "the enchant window");
  }
  Ref<ItemSlot> SwordSlot() const { return ui.Find("EquipmentList").Get<ItemContainer>()->GetItemSlot(swordSeq); }
  void Outcome(EnchantResult result) { World().Get<sandbox::EnchantOutcomes>().next.push_back(result); }
  int32_t SwordLevel() const {
    const auto sword = Items().GetItemBySeq(swordSeq);
    return sword ? sword->ItemLevel : -1;
  }
  // A risky enchant whose success comes a second later.
  void AskForALateSuccess() {
    OpenWithScroll();
    Outcome(EnchantResult::Success);
    Script().Delay(PacketID::CTS_USE_ENCHANT_REQ, 1);
    ui.Tap("EnchantBtn");
    ui.Tap("Button_OK");
  }
  void ExpectIdle() {
    EXPECT_FALSE(EnchantItemController::IsEnchantRequest());
    EXPECT_FALSE(ui.IsShown("TopBlock"));
  }

  int64_t swordSeq = 0;
};

TEST_F(EnchantScenario, SafeStepsThenARiskySuccessRevealedFromTheBox) {
  sandbox::Character& anna = StageWithSword(2);
  OpenWithScroll();
  EXPECT_EQ(Window().SuccessPer(), "100");
  EXPECT_FALSE(ui.IsShown("Protection"));
  ui.Tap("EnchantBtn");
  EXPECT_FALSE(ui.IsShown("YesOrNotWindow")) << "a safe attempt asks nothing";
  ui.WaitUntil([&] { return SwordLevel() == 3 && !EnchantItemController::IsEnchantRequest(); });
  ui.WaitUntil([&] { return !ui.IsShown("TopBlock"); });
  ExpectSameItems(anna);

  // The next step is risky: it asks first, and keeps the outcome in the box until it is opened.
  EXPECT_NE(Window().SuccessPer(), "100");
  EXPECT_TRUE(ui.IsShown("Protection"));
  ui.Screenshot("enchant_frame");
  Outcome(EnchantResult::Success);
  ui.Tap("EnchantBtn");
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  EXPECT_EQ(SwordLevel(), 3);
  // The box dims the whole screen below the window's header, and leaves the header whole.
  const Rect dim = ScreenRectOf(ui.Find("ResultPanel"));
  const Rect header = ScreenRectOf(*ui.Find("Enchant").Find("Title")->Parent());
  const Vec2 screen = Canvas::Size() * Canvas::Scale();
  EXPECT_TRUE(dim.x <= 0.5F && dim.y <= 0.5F && dim.Max().x >= screen.x - 0.5F) << "the dim leaves the screen's edges";
  EXPECT_LE(dim.Max().y, header.y + 0.5F) << "the dim cuts through the header";
  EXPECT_GE(dim.Max().y, header.y - 4) << "the dim leaves a band under the header";
  EXPECT_TRUE(EnchantItemController::IsEnchantRequest());
  ui.Tap("ResultClick");
  ui.WaitUntil([&] { return ui.CanTap("ResultClose"); }, "the revealed result");
  EXPECT_EQ(SwordLevel(), 4);
  ui.Screenshot("enchant");
  ui.Tap("ResultClose");
  ExpectIdle();
  ExpectSameItems(anna);
  EXPECT_EQ(ui.TextOf("EquipmentLV"), "+4");
}

TEST_F(EnchantScenario, ADestructionTakesTheSwordAndAProtectedFailureKeepsIt) {
  sandbox::Character& anna = StageWithSword(3);
  OpenWithScroll();

  // Protected: no question, and the ward stones pay for the failure.
  const int64_t stones = Items().GetItemCountByIndex(kWardStone);
  ui.Tap("ProtectionToggle");
  ASSERT_TRUE(ui.Find("ProtectionToggle").Get<Toggle>()->IsOn());
  Outcome(EnchantResult::Destroy);
  ui.Tap("EnchantBtn");
  EXPECT_FALSE(ui.IsShown("YesOrNotWindow"));
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  ui.Tap("ResultClick");
  ui.WaitUntil([&] { return ui.CanTap("ResultClose"); });
  EXPECT_EQ(SwordLevel(), 3);
  EXPECT_LT(Items().GetItemCountByIndex(kWardStone), stones);
  ui.Tap("ResultClose");
  ExpectSameItems(anna);

  Outcome(EnchantResult::Destroy);
  ui.Tap("ProtectionToggle");
  ui.Tap("EnchantBtn");
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  EXPECT_EQ(SwordLevel(), 3) << "nothing is lost before the box is opened";
  ui.Tap("ResultClick");
  ui.WaitUntil([&] { return ui.CanTap("ResultClose"); });
  EXPECT_EQ(SwordLevel(), -1);
  EXPECT_FALSE(SwordSlot() && SwordSlot()->Object().ActiveSelf());
  EXPECT_EQ(ui.Find("ResultSlot").Get<ItemSlot>()->ItemIndex, 0) << "the box shows nothing of a destroyed item";
  EXPECT_FALSE(ui.IsShown("ResultLevel") || ui.IsShown("ResultGains")) << "nor leaves their empty lines";
  ui.Tap("ResultClose");
  EXPECT_EQ(ui.TextOf("EquipmentName"), "");
  EXPECT_EQ(ui.Find("EquipmentSlot").Get<ItemSlot>()->ItemIndex, 0) << "nor does the emptied frame";
  EXPECT_FALSE(ui.IsShown("DetailBtn"));
  ExpectIdle();
  ExpectSameItems(anna);
}

// What a destroyed piece leaves is told in the chat in yellow, whatever the grade of what it left.
TEST_F(EnchantScenario, WhatADestructionLeavesIsToldInYellow) {
  StageWithSword(3);
  OpenWithScroll();
  std::vector<std::string> told;
  ChatLogLines().Subscribe(&Window(), [&told](const ChatLogLine& line) {
    if (line.Type == TBL::ChattingType_SystemGetItem) told.push_back(line.Text);
  });
  Script().Answer(PacketID::CTS_USE_ENCHANT_REQ, [this](sandbox::Call& call) {
    call.Reply(STC_USE_ENCHANT_ACKT{
        .Result = EnchantResult::Destroy,
        .EnchantData = ServerItemInfoT{.ItemSeq = swordSeq, .ItemIndex = kSteelSword, .ItemLevel = 3, .ItemCount = 1},
        .DestryGetItem =
            UpdateItemInfoT{.ItemSeq = 777001, .ItemIndex = kWardStone, .ItemAddCount = 2, .ItemTotCount = 2}});
  });
  ui.Tap("EnchantBtn");
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return !told.empty(); }, "the line of what the sword left");
  EXPECT_EQ(told, std::vector<std::string>{"Obtained <color=#ffff00>Ward Stone</color> x2."});
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  ui.Tap("ResultClick");
  ui.WaitUntil([&] { return ui.CanTap("ResultClose"); });
  ui.Tap("ResultClose");
  ui.PressBack();
  ui.PressBack();
  ui.Run(0.5);
  ui.Screenshot("enchant_destruction_leftover_line");
}

TEST_F(EnchantScenario, TheItemPanelOpensItWithTheItemAndOnlyFittingScrolls) {
  StageWithSword(0);
  OpenFromTheItemCard();
  EXPECT_EQ(ui.TextOf("EquipmentName"), "Steel Sword");
  EXPECT_TRUE(ui.Find("ScrollTab").Get<Toggle>()->IsOn());
  const auto scrolls = ui.Find("ScrollList").Get<ItemContainer>();
  int listed = 0;
  for (const auto& slot : scrolls->ItemSlots) {
    if (slot->ItemSeq <= 0) continue;
    ++listed;
    EXPECT_EQ(slot->ItemIndex, kWeaponScroll) << "an armour scroll does not fit a sword";
  }
  EXPECT_EQ(listed, 1);
}

// The frame flashes at each piece put in it, also when one piece replaces another.
TEST_F(EnchantScenario, EachPiecePutInTheFrameFlashesIt) {
  StageWithSword(0);
  OpenWithScroll();
  const auto flashAlpha = [&] {
    const auto images = ui.Find("SetEffect").GetAllInChildren<Image>();
    return images.empty() ? -1.0F : images.front()->GetColor().a;
  };
  ui.Run(1);
  ASSERT_GE(flashAlpha(), 0) << "the flash never came";
  EXPECT_LT(flashAlpha(), 0.05F) << "the first flash has not faded";
  Ref<ItemSlot> other;
  for (const auto& slot : ui.Find("EquipmentList").Get<ItemContainer>()->ItemSlots)
    if (slot->ItemSeq > 0 && slot->ItemSeq != swordSeq) other = slot;
  ASSERT_TRUE(other) << "no second piece to pick";
  ui.Tap(other->Object());
  ui.Run(0.05);
  EXPECT_GT(flashAlpha(), 0.5F) << "the second piece put in the frame did not flash";
  ui.Screenshot("enchant_second_pick");
}

// A scroll used from the bag is the window's scroll: the bag's choice is read as the window opens, which puts the bag
// away, and also puts away the character window when the bag stood beside it.
TEST_F(EnchantScenario, AScrollUsedFromTheBagOpensTheWindowWithIt) {
  StageWithSword(0);
  for (const bool besideTheCharacter : {false, true}) {
    SCOPED_TRACE(besideTheCharacter ? "beside the character window" : "the bag alone");
    if (besideTheCharacter) {
      ui.Tap("UnitStateBtn");
      ui.Run(0.3);
      ASSERT_TRUE(CharacterUIController::IsOpen());
    }
    OpenBag();
    UseItem(kWeaponScroll);
    ui.WaitUntil([] { return EnchantItemController::IsOpen(); }, "the enchant window");
    EXPECT_EQ(ui.Find("ScrollSlot").Get<ViewItemSlot>()->ItemIndex, kWeaponScroll);
    EXPECT_EQ(ui.TextOf("ScrollCount"), std::to_string(Items().GetItemCountByIndex(kWeaponScroll)));
    EXPECT_TRUE(ui.Find("EquipTab").Get<Toggle>()->IsOn()) << "the window goes on to the equipment";
    ui.Run(0.4);
    EXPECT_FALSE(Bag().IsOpenInventory());
    EXPECT_FALSE(CharacterUIController::IsOpen());
    ui.Tap("Enchant/CloseBtn");
    ui.Run(0.4);
    ASSERT_FALSE(EnchantItemController::IsOpen());
  }
}

// The worn weapon sent from the character window while the bag stands open beside it: the full-screen window clears
// the screen, the character window and the bag with it, so that neither stands over its X and its Enchant button.
TEST_F(EnchantScenario, TheWindowOpenedFromTheCharacterWindowClearsTheScreen) {
  StageWithSword(0);
  OpenBag();
  EnchantTheWornWeapon();
  ui.Run(0.6);
  ASSERT_TRUE(EnchantItemController::IsOpen());
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI()) << "the character window stands beneath";
  EXPECT_FALSE(Bag().IsOpenInventory()) << "the bag stands over the enchant window";
  EXPECT_TRUE(ui.CanTap("Enchant/CloseBtn"));
  EXPECT_TRUE(ui.CanTap("EnchantBtn"));
  ui.Screenshot("enchant_over_character_after_the_bag");
  ui.Tap("Enchant/CloseBtn");
  ui.Run(0.4);
  EXPECT_FALSE(EnchantItemController::IsOpen());
}

// While the tutorial holds the scroll step, neither list scrolls away from the framed cell.
TEST_F(EnchantScenario, ATutorialHoldKeepsBothListsStill) {
  StageWithSword(0);
  OpenWithScroll();
  const auto scrolling = [this](bool on) {
    for (const auto& [tab, list] : {std::pair("EquipTab", "EquipmentList/Slots"), {"ScrollTab", "ScrollList/Slots"}}) {
      ui.Tap(tab);
      EXPECT_EQ(ui.Find(list).Get<ScrollView>()->Enabled(), on) << list;
    }
  };
  scrolling(true);
  Publish(TutorialHeld{.hold = TutorialHold::EnchantScroll});
  scrolling(false);
  Publish(TutorialHeld{.hold = TutorialHold::EnchantScroll, .on = false});
  scrolling(true);
}

// A selected cell names its item just above it, and only while that cell can be seen: the window opens on its
// chosen piece with the other tab's list in front.
TEST_F(EnchantScenario, TheNameTipStandsOnlyOverACellInSight) {
  StageWithSword(0);
  OpenFromTheItemCard();
  ui.Screenshot("enchant_opened");
  EXPECT_FALSE(ui.IsShown("ShortText")) << "the sword's cell is behind the scroll tab";

  const auto scrolls = ui.Find("ScrollList").Get<ItemContainer>();
  const auto scroll = scrolls->ItemSlots.front();
  ASSERT_TRUE(scroll && scroll->ItemSeq > 0);
  ui.Tap(scroll->Object());
  EXPECT_TRUE(ui.IsShown("ShortText")) << "a tapped cell in sight names its item";
  // The first row's name stands below its cell, not over the tabs above the list.
  EXPECT_FALSE(ScreenRectOf(ui.Find("ShortText")).Overlaps(ScreenRectOf(ui.Find("ListTabs"))));
  ui.Screenshot("enchant_cell_name");
  ui.Tap("EquipTab");
  EXPECT_FALSE(ui.IsShown("ShortText")) << "the name goes with the list it stood over";

  ui.Tap("CloseBtn");
  ui.Run(0.4);
  OpenWithScroll();
  EXPECT_TRUE(ui.IsShown("ShortText")) << "the picked sword is in sight";
  ui.Tap("ScrollRemove");
  EXPECT_FALSE(ui.IsShown("ShortText"));
}

TEST_F(EnchantScenario, ClosingBeforeTheRevealStillAppliesTheResult) {
  sandbox::Character& anna = StageWithSword(3);
  OpenWithScroll();
  Outcome(EnchantResult::Success);
  ui.Tap("EnchantBtn");
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  ui.Tap("CloseBtn");
  EXPECT_FALSE(EnchantItemController::IsOpen());
  EXPECT_EQ(SwordLevel(), 4);
  ExpectIdle();
  ExpectSameItems(anna);
}

TEST_F(EnchantScenario, AnAnswerAfterTheWindowClosedIsApplied) {
  sandbox::Character& anna = StageWithSword(3);
  AskForALateSuccess();
  Window().OnEnchanWindow(false);
  ui.WaitUntil([&] { return SwordLevel() == 4; }, "the late answer");
  ExpectIdle();
  ExpectSameItems(anna);
}

TEST_F(EnchantScenario, AnAnswerAfterTheWindowIsGoneIsApplied) {
  sandbox::Character& anna = StageWithSword(3);
  AskForALateSuccess();
  Window().Object().Destroy();
  ui.WaitUntil([&] { return SwordLevel() == 4; }, "the late answer");
  ExpectSameItems(anna);
}

TEST_F(EnchantScenario, ARefusalOrACutLeavesNothingUp) {
  sandbox::Character& anna = StageWithSword(0);
  OpenWithScroll();
  Script().Refuse(PacketID::CTS_USE_ENCHANT_REQ, ErrorCode::eFailure_Item_NotUsable);
  ui.Tap("EnchantBtn");
  ui.WaitUntil([] { return !EnchantItemController::IsEnchantRequest(); }, "the refusal");
  ExpectIdle();
  EXPECT_TRUE(ui.Find("EnchantBtn").Get<Button>()->Interactable());
  ExpectSameItems(anna);

  Script().CutOn(PacketID::CTS_USE_ENCHANT_REQ);
  ui.Tap("EnchantBtn");
  ui.WaitUntil([] { return !EnchantItemController::IsEnchantRequest(); }, "the cut");
  ExpectIdle();
}

TEST_F(EnchantScenario, AnAnswerWithoutItsItemReleasesTheWindow) {
  StageWithSword(0);
  OpenWithScroll();
  Script().Answer(PacketID::CTS_USE_ENCHANT_REQ,
                  [](sandbox::Call& call) { call.Reply(STC_USE_ENCHANT_ACKT{.Result = EnchantResult::Success}); });
  ExpectLoggedError("without its item");
  ui.Tap("EnchantBtn");
  ui.WaitUntil([] { return !EnchantItemController::IsEnchantRequest(); });
  ExpectIdle();
  EXPECT_EQ(SwordLevel(), 0);
}

// What an attempt takes shows as soon as it is answered, while the outcome itself waits in the box; a protected
// attempt's presentation can be skipped to its outcome at once.
TEST_F(EnchantScenario, APaidAttemptShowsWhatItTookAtOnceAndItsOwnOutcome) {
  sandbox::Character& anna = StageWithSword(3);
  OpenWithScroll();
  const int64_t scrolls = Items().GetItemCountByIndex(kWeaponScroll);
  ui.Tap("ProtectionToggle");
  Outcome(EnchantResult::Fail);
  ui.Tap("EnchantBtn");
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  const int64_t stones = Items().GetItemCountByIndex(kWardStone);
  EXPECT_EQ(ui.TextOf("ScrollCount"), std::to_string(scrolls - 1));
  EXPECT_TRUE(ui.TextOf("ProtectionCount").ends_with("/" + std::to_string(stones))) << ui.TextOf("ProtectionCount");
  ui.Tap("ResultClick");
  ui.WaitUntil([&] { return ui.CanTap("ResultClose"); }, "the revealed result");
  EXPECT_TRUE(ui.IsShown("RevealFail"));
  ui.Tap("ResultClose");
  ExpectIdle();

  Outcome(EnchantResult::Success);
  ui.Tap("EnchantBtn");
  ui.WaitUntil([&] { return ui.IsShown("EffectSkip"); }, "the skip button");
  ui.Screenshot("enchant_skip");
  // The scroll's effect stands over what the piece gains, and the skip takes the waiting enchant button's place.
  const Vec2 frame = ScreenRectOf(*ui.Find("Effects").Parent()).Center();
  EXPECT_NEAR(ScreenRectOf(ui.Find("ScrollEffect")).Center().x, frame.x, 2);
  EXPECT_NEAR(ScreenRectOf(ui.Find("ScrollEffect")).Center().y, frame.y, 2);
  const Rect skip = ScreenRectOf(ui.Find("EffectSkip")), button = ScreenRectOf(ui.Find("EnchantBtn"));
  EXPECT_TRUE(skip.Contains(button.Center()) && skip.Size().x >= button.Size().x) << "skip from " << skip.x;
  ui.Tap("EffectSkip");
  EXPECT_TRUE(ui.IsShown("BannerSuccess"));
  EXPECT_NEAR(ScreenRectOf(ui.Find("BannerSuccess")).Center().x, frame.x, 2);
  // The quick result's flash is over the piece itself.
  const Vec2 piece = ScreenRectOf(ui.Find("EquipmentSlot")).Center();
  EXPECT_NEAR(ScreenRectOf(ui.Find("ItemFlash")).Center().x, piece.x, 2);
  EXPECT_NEAR(ScreenRectOf(ui.Find("ItemFlash")).Center().y, piece.y, 2);
  EXPECT_EQ(SwordLevel(), 4);
  EXPECT_EQ(ui.TextOf("ScrollCount"), std::to_string(scrolls - 2));
  ExpectIdle();
  ExpectSameItems(anna);
}

// A free scroll names no cost, and no coin stands beside the nothing; the frame stays where it is as the pair fills.
TEST_F(EnchantScenario, AFreeScrollShowsNoCoinAndTheFrameStaysPut) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  swordSeq = anna.inventory.Add(World(), kSteelSword, 1, 0).ItemSeq;
  anna.inventory.Add(World(), kTraineeScroll, 1);
  EnterWorld(anna);
  WaitUntilFree();
  OpenFromTheItemCard();
  const float top = ScreenRectOf(ui.Find("EquipmentSlot")).y;

  const auto scrolls = ui.Find("ScrollList").Get<ItemContainer>();
  const auto slotOf = [&](int32_t scroll) {
    for (const auto& slot : scrolls->ItemSlots) {
      if (slot->ItemIndex == scroll) return slot;
    }
    return Ref<ItemSlot>();
  };
  ASSERT_TRUE(slotOf(kTraineeScroll) && slotOf(kWeaponScroll));
  ui.Tap(slotOf(kTraineeScroll)->Object());
  EXPECT_EQ(ui.TextOf("Cost"), "");
  EXPECT_FALSE(ui.IsShown("CostIcon"));
  EXPECT_EQ(ScreenRectOf(ui.Find("EquipmentSlot")).y, top) << "the frame moved as the scroll came";
  ui.Screenshot("enchant_free");

  ui.Tap(slotOf(kWeaponScroll)->Object());
  EXPECT_EQ(ui.TextOf("Cost"), "100");
  EXPECT_TRUE(ui.IsShown("CostIcon"));
}

// Zen that just meets the cost pays for an attempt; what is left after it is too little for the next, which sends
// nothing and says so.
TEST_F(EnchantScenario, ZenThatMeetsTheCostIsEnoughAndLessSendsNothing) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  swordSeq = anna.inventory.Add(World(), kSteelSword, 1, 3).ItemSeq;
  anna.inventory.Pay(kZen, anna.inventory.CountOf(kZen) - 400);
  EnterWorld(anna);
  WaitUntilFree();
  OpenWithScroll();
  ASSERT_EQ(ui.TextOf("Cost"), "400");
  ui.Tap("SkipEffect");
  Outcome(EnchantResult::Success);
  ui.Tap("EnchantBtn");
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return SwordLevel() == 4; }, "the paid attempt");
  ui.WaitUntil([] { return !EnchantItemController::IsEnchantRequest(); });
  ui.Run(2.5);

  ASSERT_EQ(ui.TextOf("Cost"), "500");
  ui.Tap("EnchantBtn");
  EXPECT_FALSE(ui.IsShown("YesOrNotWindow"));
  EXPECT_EQ(ui.TextOf("Notice"), "You do not have enough Zen.");
  ui.Screenshot("enchant_no_zen");
  ui.Run(0.5);
  EXPECT_FALSE(EnchantItemController::IsEnchantRequest());
  EXPECT_EQ(SwordLevel(), 4);
  ui.Run(2);
  EXPECT_EQ(ui.TextOf("Notice"), "") << "the notice goes after two seconds";
  ExpectSameItems(anna);
}

// The step that reaches the top takes the piece off the list and out of the frame once it is shown.
TEST_F(EnchantScenario, TheLastStepTakesThePieceOffTheList) {
  StageWithSword(9);
  OpenWithScroll();
  ui.Tap("NextLv");
  EXPECT_FALSE(ui.IsShown("NextLv")) << "no step lies beyond the last";
  EXPECT_EQ(ui.TextOf("LevelChange"), "Max Max");
  EXPECT_FALSE(ui.IsShown("StatChangesHeading")) << "no heading over no lines";
  EXPECT_FALSE(ui.Find("EnchantBtn").Get<Button>()->Interactable());
  ui.Screenshot("enchant_max");
  ui.Tap("BeforeLv");
  ASSERT_TRUE(ui.Find("EnchantBtn").Get<Button>()->Interactable());
  Outcome(EnchantResult::Success);
  ui.Tap("EnchantBtn");
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return ui.CanTap("ResultClick"); }, "the closed box");
  ui.Tap("ResultClick");
  ui.WaitUntil([&] { return ui.CanTap("ResultClose"); }, "the revealed result");
  EXPECT_EQ(SwordLevel(), 10);
  ui.Tap("ResultClose");
  EXPECT_FALSE(SwordSlot() && SwordSlot()->Object().ActiveSelf());
  EXPECT_EQ(ui.TextOf("EquipmentName"), "");
  ExpectIdle();
}

struct WeaponStep {
  int unit;
  int32_t weapon;
  std::string_view lines;
};

class EnchantEachWeapon : public EnchantScenario, public testing::WithParamInterface<WeaponStep> {};

// A weapon's step raises the damage of its own kind and no other, from what enchanting has given it so far: nothing,
// at +0.
TEST_P(EnchantEachWeapon, ItsStepNamesItsOwnDamage) {
  StageWith(GetParam().unit, GetParam().weapon, 0);
  OpenWithScroll();
  EXPECT_EQ(ui.TextOf("LevelChange"), "+0 +1");
  EXPECT_EQ(ui.TextOf("StatChangesHeading"), "Added by enchanting");
  EXPECT_EQ(ui.TextOf("StatChanges"), GetParam().lines);
  if (GetParam().unit == kGunner) ui.Screenshot("enchant_pistol");
}

INSTANTIATE_TEST_SUITE_P(SteelWeapons, EnchantEachWeapon,
                         testing::Values(WeaponStep{kFighter, kSteelSword, "Melee Damage : 0 2"},
                                         WeaponStep{kGunner, kSteelPistol, "Ranged Damage : 0 2"},
                                         WeaponStep{kDoctor, kSteelStaff, "Magic Damage : 0 2"}),
                         [](const auto& info) { return std::to_string(info.param.weapon); });

}  // namespace
}  // namespace farland
