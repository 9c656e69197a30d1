// The first run as a newcomer plays it off the guided road: a step done another way than the one the overlay points
// at, a window closed or opened where the step does not lead. Each step so taken still counts, and each quest still
// ends at its giver's talk.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "data/tables/locale_text.h"
#include "engine/canvas/text.h"
#include "field/battle.h"
#include "platform/back_button_manager.h"
#include "protocol/packet_id.h"
#include "tests/scenarios/random_road.h"
#include "tests/scenarios/tutorial_scenario.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"
#include "world/entities/entity_manager.h"

namespace farland {
namespace {

constexpr int32_t kMira = 30001, kWeaponScroll = 11060101;

class OffRoad : public TutorialScenario {
 protected:
  static QuickSlotView& BarSlot(int number) { return *QuickSlotController::Instance()->quickSlotViewList[number]; }
  static bool Rewarded(int32_t quest) {
    const auto info = QuestManager::Instance()->GetQuestInfo(quest);
    return info && info->IsFinished();
  }
  // A tap beside the lifted control puts the step's mask away, as a newcomer's first tap often does.
  void PutTheMaskAway() {
    ui.WaitUntil([] { return Lifted(); }, "the step's frame");
    ui.WaitForShown("FocusEffect");
    WaitForTheDimToTakeTaps();
    ui.Tap("MaskBtn");
    ui.Run(0.3);
    ASSERT_FALSE(Tutorial().IsTutorialOn());
  }
  // Taps the control that the step lifts, once its frame stands, and waits as a newcomer does.
  void TapLifted(std::string_view name) {
    ui.WaitUntil([&] { return Lifted() && Tutorial().FocusTarget()->Name() == name; }, std::string(name));
    ui.WaitForShown("FocusEffect");
    ui.Tap(*Tutorial().FocusTarget());
    ui.Run(1.5);
  }
  // At the enchant step, the mask put away: the character window, its worn weapon, and its Enchant button.
  void EnchantTheWornWeaponPastTheMask() {
    PutTheMaskAway();
    EnchantTheWornWeapon();
  }
  // Taps each control that the enchant step frames, in order, each with its line, up to the enchant done.
  void FollowTheEnchantStep(std::initializer_list<std::pair<std::string, std::string>> road, std::string_view picture) {
    for (const auto& [control, line] : road) {
      ui.WaitUntil([&] { return Lifted() && Tutorial().FocusTarget()->Name() == control; }, control);
      ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(),
                       picture.empty() ? std::string() : std::string(picture) + control);
      EXPECT_EQ(ShownLine(), line);
      ui.WaitUntil([&] { return !ui.IsShown("TouchBlock"); }, "the step's click block");
      ui.Tap(*Tutorial().FocusTarget());
      ui.Run(0.6);
    }
    ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kBrighterBlade)->CompletedState; }, "the enchant");
    ExpectNoRefusal();
  }
  static std::string SlotName(int32_t item) { return "ItemSlot_" + std::to_string(item); }

  // The quest done another way ends at the elder's talk and its reward, and the chain goes on to `next`.
  void ExpectTheElderEnds(int32_t quest, int32_t next, std::string_view picture) {
    ui.WaitUntil([] { return RewardDisplayer::IsOpen() || QuestEventUI::Instance()->IsPlayingTalkEvent(); },
                 "the elder's talk or the reward", 10);
    ui.Run(0.6);
    ui.Screenshot(picture);
    TalkUntil([=] { return Rewarded(quest) && QuestManager::Instance()->GetQuestInfo(next); }, "the reward");
    ExpectNoRefusal();
  }

  // At "Potions at hand", the bag opened by the step and its dim tapped away at the potion.
  void ReachThePotionPastTheMask() {
    PlayAs(kFighter, "Anna", true);
    WatchTheOpening();
    SkipTo(kPotionsAtHand);
    TapLifted("InventoryBtn");
    ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget() == &SlotOf(kPotion).Object(); }, "the potion");
    PutTheMaskAway();
  }

  // At `quest`'s step, the bag opened by it and its dim tapped away: the potion on the bar drunk, or for "Potions at
  // hand" its slot dragged down. The step then frames the bag's X with `line`.
  void ExpectTheBagsXAfterTheBar(int32_t quest, std::string_view line) {
    PlayAs(kFighter, "Anna", true);
    WatchTheOpening();
    SkipTo(quest);
    TapLifted("InventoryBtn");
    PutTheMaskAway();
    if (quest == kPotionsAtHand) {
      ui.Drag(BarSlot(0).Object(), {0, -30});
    } else {
      ui.Tap(BarSlot(0).Object());
    }
    ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "CloseBtn"; }, "the bag's X");
    ui.WaitForShown("FocusEffect");
    EXPECT_EQ(ShownLine(), line);
    ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(),
                     "off_road_bag_x_after_the_bar_" + std::to_string(quest));
  }
};

// "A potion": the newcomer drinks from the potion that already stands on the quick bar, not from the bag. That is the
// step done: no bag waits to be closed, and the elder's talk pays the quest; the bag opened later points at nothing.
TEST_F(OffRoad, APotionDrunkFromTheQuickBarCountsAsTheStep) {
  sandbox::Character& anna = PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kDrinkAPotion);
  PutTheMaskAway();
  ASSERT_EQ(BarSlot(0).SlotObjIndex, kPotion) << "a newcomer's bar holds the potion";
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap(BarSlot(0).Object());
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == potions - 1; }, "the potion drunk");
  ExpectTheElderEnds(kDrinkAPotion, kKnowYourself, "off_road_potion_from_the_bar");
  EXPECT_FALSE(Bag().IsHeldOpen());
  ExpectSameItems(anna);
}

// "Potions at hand": the potion already stands in the bar's first slot, and the newcomer drags that slot down instead
// of putting a second one on the bar. The quest's goal is met so, and the elder's talk ends it.
TEST_F(OffRoad, APotionAlreadyOnTheBarCountsForPotionsAtHand) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kPotionsAtHand);
  PutTheMaskAway();
  ui.Drag(BarSlot(0).Object(), {0, -30});
  ui.WaitUntil([] { return BarSlot(0).SlotIsAuto(); }, "the automatic potion");
  ExpectTheElderEnds(kPotionsAtHand, kMeetTheElder, "off_road_potion_already_on_the_bar");
}

// "A potion": while the step points at the bag's button, the newcomer taps the skill book under the dim. The tap puts
// the dim away and opens nothing; the skill book, tapped again, opens, and the step comes back with the bag.
TEST_F(OffRoad, ATapOnTheDimOverAnotherControlOnlyPutsTheDimAway) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kDrinkAPotion);
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "InventoryBtn"; }, "the bag's frame");
  ui.WaitForShown("FocusEffect");
  WaitForTheDimToTakeTaps();
  const Vec2 skills = RectTransform::Of(ui.Find("SkillBtn")).ScreenRect().Center();
  ui.TapAt(skills);
  ui.Run(0.5);
  EXPECT_FALSE(Tutorial().IsTutorialOn());
  EXPECT_FALSE(SkillUIController::Instance()->IsSkillUIOpen()) << "the tap on the dim went on to the skill book";
  ui.Screenshot("off_road_tap_on_the_dim");
  ui.TapAt(skills);
  ui.Run(0.5);
  EXPECT_TRUE(SkillUIController::Instance()->IsSkillUIOpen());
  ui.Tap("Skills/CloseSkills");
  ui.Run(0.5);
  ui.Tap("InventoryBtn");
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget() == &SlotOf(kPotion).Object(); }, "the potion's frame");
  ui.WaitForShown("FocusEffect");
  EXPECT_EQ(ShownLine(), "Choose a potion.");
}

// "Skills at hand": at "Open your skill book." the newcomer opens the quick bar's gear instead. The step points at the
// skill book's button again with its own line, and each line after it names the control that its hand is on.
TEST_F(OffRoad, TheBarsGearLeavesTheSkillStepsLinesWithTheirControls) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kSkillsAtHand);
  PutTheMaskAway();
  ui.Tap("QuickSlotSetting");
  ui.Run(0.5);
  ASSERT_TRUE(ui.IsShown("CloseSetting")) << "the bar's settings";
  EXPECT_EQ(WalkStep("off_road_skill_step_after_the_gear"),
            (std::vector<std::string>{
                "SkillBtn: Open your skill book.",
                "Skill_1002: Choose the skill.",
                "QuickSlot_2: Tap an empty quick slot to put it there.",
                "QuickSlot_2 drag: Drag the slot down: now it fires by itself.",
            }));
}

// "Your character": the abilities' side panel stands open when the newcomer closes the character window instead of
// tapping Next; it closes with its window. (The back key closes both, as the character window's own test shows.)
TEST_F(OffRoad, TheAbilitiesPanelClosesWithTheCharacterWindow) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kKnowYourself);
  const auto panelShown = [] {
    const auto panel = FindControl("CharacterUI/StatsDetail");
    return panel && RectTransform::Of(*panel).IsShown();
  };
  for (const char* control : {"UnitStateBtn", "StateTab", "StatDetail"}) TapLifted(control);
  ASSERT_TRUE(panelShown());
  // The window's X, beside the lifted panel, instead of Next: the first tap puts the mask away.
  ui.WaitForShown("NextBtn");
  PutTheMaskAway();
  ui.Tap("UnitState/CloseBtn");
  ui.Run(1.5);
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI());
  EXPECT_FALSE(panelShown()) << "the abilities stay open over the screen";
  ui.Screenshot("off_road_character_closed");
}

// "Skills at hand": the skill on the bar meets the quest's goal before the step's last frame asks for the drag down.
// The newcomer taps the skill book's X there instead: the book stays open, no talk starts, and the drag that follows
// ends the quest with the slot firing by itself.
TEST_F(OffRoad, TheSkillBookStaysOpenUntilTheSlotIsDraggedDown) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kSkillsAtHand);
  for (const char* control : {"SkillBtn", "Skill_1002", "QuickSlot_2"}) TapLifted(control);
  ui.WaitForShown("FocusDragEffect");
  ASSERT_TRUE(QuestManager::Instance()->IsQuestClear(kSkillsAtHand)) << "the skill on the bar meets the goal";
  // The first tap is the dim's; the second reaches the X.
  PutTheMaskAway();
  ui.Tap("Skills/CloseSkills");
  ui.Run(1);
  EXPECT_TRUE(SkillUIController::Instance()->IsSkillUIOpen()) << "the book closed before the drag";
  EXPECT_FALSE(QuestEventUI::Instance()->IsPlayingTalkEvent()) << "the quest handed in without the automatic slot";
  // The X tells what the book waits for: the step's frame, its drag hint and its line come back.
  EXPECT_TRUE(Tutorial().IsTutorialOn());
  EXPECT_TRUE(ui.IsShown("FocusDragEffect"));
  EXPECT_EQ(ShownLine(), "Drag the slot down: now it fires by itself.");
  ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(),
                   "off_road_skill_book_held_for_the_drag");
  QuickSlotView& slot = *ui.Find("QuickSlot_2").GetInParents<QuickSlotView>();
  ui.Drag(slot.Object(), {0, -30});
  ui.WaitUntil([&] { return slot.SlotIsAuto(); }, "the automatic skill");
  ExpectTheElderEnds(kSkillsAtHand, kPotionsAtHand, "off_road_skill_dragged_after_the_x");
  EXPECT_FALSE(SkillUIController::Instance()->IsSkillUIOpen());
}

// "Stronger steel": the newcomer puts the mask away at the bag's button and goes to the enchant window from the
// character window, on the worn sword. The step points at what the window still needs, with the line that names it:
// the scroll, then the Enchant button; never the greyed button with the bag's line.
TEST_F(OffRoad, TheEnchantWindowFromTheCharacterWindowIsLedByWhatItNeeds) {
  ReachTheEnchantStep();
  EnchantTheWornWeaponPastTheMask();
  FollowTheEnchantStep(
      {{SlotName(tutorial::kEnchantStepItem), "Choose the enchant scroll."}, {"EnchantBtn", "Tap Enchant."}},
      "off_road_enchant_");
}

// "Stronger steel": the newcomer puts the mask away at the bag's button and takes the tracker's way, which opens the
// enchant window on its pieces. The step points at the weapon, then at the Scrolls tab and at the trainee's scroll
// there, and then at the Enchant button, each with its own line.
TEST_F(OffRoad, TheTrackersWayIntoTheEnchantWindowIsLedToTheScroll) {
  ReachTheEnchantStep();
  PutTheMaskAway();
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return EnchantItemController::Instance()->GetOpen(); }, "the enchant window");
  FollowTheEnchantStep({{SlotName(kSteelSword), "Choose your new weapon."},
                        {"ScrollTab", "Open the Scrolls tab."},
                        {SlotName(tutorial::kEnchantStepItem), "Choose the enchant scroll."},
                        {"EnchantBtn", "Tap Enchant."}},
                       "off_road_tracker_");
}

// "Stronger steel" by the tracker's way, the enchant window closed at its Scrolls tab and the bag opened instead: in
// the bag the step points at the trainee's scroll with the bag's own lines, not with the last line of the window.
TEST_F(OffRoad, TheEnchantStepsLinesInTheBagAreTheBagsAfterTheWindowClosed) {
  ReachTheEnchantStep();
  PutTheMaskAway();
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return EnchantItemController::Instance()->GetOpen(); }, "the enchant window");
  TapLifted(SlotName(kSteelSword));
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "ScrollTab"; }, "the Scrolls tab");
  CloseTheEnchantWindowUnderTheDim();
  ASSERT_FALSE(EnchantItemController::Instance()->GetOpen());
  ui.Tap("InventoryBtn");
  ui.WaitUntil([] { return Bag().IsOpenInventory(); }, "the bag");
  const std::string inTheBag = SlotOf(tutorial::kEnchantStepItem).Object().Name();
  FollowTheEnchantStep({{inTheBag, "Choose the enchant scroll."},
                        {inTheBag, "Tap it again to use it."},
                        {SlotName(kSteelSword), "Choose your new weapon."},
                        {"EnchantBtn", "Tap Enchant."}},
                       "off_road_bag_after_the_enchant_window_");
}

// "Stronger steel" by the tracker's way, the dim tapped away at the weapon: the newcomer closes the enchant window by
// its X and opens it again by the tracker's card. The opening lists the window's pieces anew; the step frames the new
// row of the weapon, with its line, over its dim.
TEST_F(OffRoad, TheEnchantWindowOpenedAgainFramesItsNewRow) {
  ReachTheEnchantStep();
  PutTheMaskAway();
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return EnchantItemController::Instance()->GetOpen(); }, "the enchant window");
  const std::string weapon = SlotName(kSteelSword);
  ui.WaitUntil([&] { return Lifted() && Tutorial().FocusTarget()->Name() == weapon; }, "the weapon");
  ui.WaitForShown("FocusEffect");
  const Ref<SceneObject> first = Tutorial().FocusTarget();
  CloseTheEnchantWindowUnderTheDim();
  ASSERT_FALSE(EnchantItemController::Instance()->GetOpen());
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return EnchantItemController::Instance()->GetOpen(); }, "the enchant window again");
  ui.WaitUntil([&] { return Lifted() && Tutorial().FocusTarget()->Name() == weapon; }, "the weapon's new row");
  ASSERT_FALSE(first) << "the opening kept the list's rows";
  ui.WaitForShown("FocusEffect");
  EXPECT_TRUE(Tutorial().IsTutorialOn());
  EXPECT_EQ(ShownLine(), "Choose your new weapon.");
  ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(), "off_road_enchant_opened_again");
}

// "Stronger steel" on its guided road, where the scroll used from the bag opens the enchant window on its pieces: the
// newcomer turns to the Scrolls tab instead of choosing the weapon, which takes the scroll back out. The step follows
// the tab: the scroll there, then the Equipment tab, the weapon and the Enchant button.
TEST_F(OffRoad, TheEnchantStepFollowsATabTurnedAwayFromItsList) {
  ReachTheEnchantStep();
  WalkStep({}, 3);  // the bag, the scroll twice
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == SlotName(kSteelSword); }, "the weapon");
  ui.Tap("ScrollTab");
  ui.Run(0.6);
  FollowTheEnchantStep({{SlotName(tutorial::kEnchantStepItem), "Choose the enchant scroll."},
                        {"EquipTab", "Open the Equipment tab."},
                        {SlotName(kSteelSword), "Choose your new weapon."},
                        {"EnchantBtn", "Tap Enchant."}},
                       "off_road_enchant_tabs_");
}

// "Stronger steel" from the character window, to its end: the reward closes the enchant window and the next step's dim
// comes up while the newcomer reaches for the enchant's X, over the top menu's Menu button. The tap lands in the dim's
// first moment, which takes no tap: the step stays up and the Menu beneath stays shut.
TEST_F(OffRoad, ATapForTheEnchantWindowsXAtTheStepsEndOpensNothingUnderTheNextDim) {
  ReachTheEnchantStep();
  EnchantTheWornWeaponPastTheMask();
  FollowTheEnchantStep(
      {{SlotName(tutorial::kEnchantStepItem), "Choose the enchant scroll."}, {"EnchantBtn", "Tap Enchant."}}, {});
  const Vec2 close = RectTransform::Of(ui.Find("Enchant/CloseBtn")).ScreenRect().Center();
  ASSERT_TRUE(RectTransform::Of(ui.Find("ExtendBtn")).ScreenRect().Contains(close)) << "the Menu lies under the X";
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward", 10);
  TalkUntil([] { return Tutorial().NowTutorialIndex() > 0 && Lifted(); }, "the next step");
  ui.WaitForShown("FocusEffect");
  ui.TapAt(close);
  ui.Run(1);
  ui.Screenshot("off_road_tap_on_the_dim_at_the_enchant_end");
  EXPECT_TRUE(Lifted()) << "the tap meant for the X put the next step away";
  EXPECT_FALSE(TopMenuController::Instance()->IsOpenExtentMenu()) << "the tap went on to the Menu";
}

// A quick tap on the bag's button, before the step has lifted it, lands in the dim's first moment: it opens nothing and
// leaves the step up. The next tap opens the bag, and the step goes on to the scroll with its dim round the bag, not
// with a frame and a line over the bright field.
TEST_F(OffRoad, ATapBeforeTheLiftOpensNothingAndTheStepGoesOnWithTheNext) {
  ReachTheEnchantStep();
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "InventoryBtn"; }, "the bag's button");
  const Vec2 bag = RectTransform::Of(ui.Find("InventoryBtn")).ScreenRect().Center();
  ui.TapAt(bag);
  ui.Run(0.5);
  EXPECT_TRUE(Tutorial().IsTutorialOn());
  EXPECT_FALSE(Bag().IsOpenInventory()) << "the tap on the dim went on to the bag's button";
  ui.TapAt(bag);
  const Ref<SceneObject> scroll = &SlotOf(tutorial::kEnchantStepItem).Object();
  ui.WaitUntil([&] { return Tutorial().FocusTarget() == scroll; }, "the scroll's frame");
  ExpectGuideClear(ui, "Tutorial", scroll, Tutorial().FocusSub(), "off_road_quick_tap_on_the_bag");
  EXPECT_TRUE(Tutorial().IsTutorialOn());
  EXPECT_EQ(ShownLine(), "Choose the enchant scroll.");
}

// The window opened by the step and held for what it frames there, the newcomer taps the dim away and then asks to
// close the window: at "Gear up" by the bag's X, at "Drink a potion" and "Skills at hand" by the tracker's card, which
// asks for the bag or the skill book again. The window stays, and the close brings the step back where the player can
// see it: its frame, its dim and its line.
struct HeldWindowClose {
  const char* name;
  int32_t quest;
  const char* opener;
  const char* close;
  bool (*open)();
  const char* picture;
};

bool BagOpen() { return Inventory::Instance()->IsOpenInventory(); }
bool SkillBookOpen() { return SkillUIController::Instance()->IsSkillUIOpen(); }

class HeldWindow : public OffRoad, public testing::WithParamInterface<HeldWindowClose> {};

TEST_P(HeldWindow, ACloseBringsBackTheStepThatHoldsIt) {
  const HeldWindowClose held = GetParam();
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(held.quest);
  TapLifted(held.opener);
  ui.WaitUntil([&] { return Lifted() && Tutorial().FocusTarget()->Name() != held.opener; }, "the step's frame inside");
  ui.WaitForShown("FocusEffect");
  const std::string line = ShownLine();
  const Ref<SceneObject> framed = Tutorial().FocusTarget();
  PutTheMaskAway();
  ui.Tap(held.close);
  ui.Run(1);
  EXPECT_TRUE(held.open()) << "the window closed before the step was done";
  EXPECT_TRUE(Tutorial().IsTutorialOn()) << "the close left a held window with no step to follow";
  EXPECT_EQ(Tutorial().FocusTarget(), framed);
  EXPECT_EQ(ShownLine(), line);
  ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(), held.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Each, HeldWindow,
    testing::Values(HeldWindowClose{"TheBagsX", kGearUp, "InventoryBtn", "Inventory/Base/Row/CloseBtn", BagOpen,
                                    "off_road_bag_held_for_the_sword"},
                    HeldWindowClose{"TheTrackersCardOverTheBag", kDrinkAPotion, "InventoryBtn", "BgBtn", BagOpen,
                                    "off_road_tracker_over_the_held_bag"},
                    HeldWindowClose{"TheTrackersCardOverTheSkillBook", kSkillsAtHand, "SkillBtn", "BgBtn",
                                    SkillBookOpen, "off_road_tracker_over_the_held_skill_book"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Drink a potion" and "Potions at hand", the bag opened by the step, its dim tapped away and the step done from the
// quick bar: the step frames the bag's X with the line that asks to close the bag, not with the line it stood at.
TEST_F(OffRoad, ThePotionDrunkFromTheBarLeavesTheBagsXWithItsOwnLine) {
  ExpectTheBagsXAfterTheBar(kDrinkAPotion, "You feel better. Close the bag.");
}
TEST_F(OffRoad, ThePotionSlotDraggedDownLeavesTheBagsXWithItsOwnLine) {
  ExpectTheBagsXAfterTheBar(kPotionsAtHand, "Close the bag.");
}

// "Skills at hand", the dim put away: Mira, whose requests wait for the elder's quests, lists them both greyed and no
// shop. A tap on either says what it waits for and starts nothing; the X closes the list, and her shop, which the tap
// on her asked for, opens after it.
TEST_F(OffRoad, MirasLockedRequestsSayWhatTheyWaitFor) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kSkillsAtHand);
  PutTheMaskAway();
  const Ref<Unit2D> mira = EntityManager::Instance()->GetEntityByUnitIndex(kMira);
  ASSERT_TRUE(mira);
  TapUnit(*mira);
  ui.WaitForShown("SelectContent");
  ui.Run(0.5);
  SceneObject& list = ui.Find("SelectContent");
  ASSERT_EQ(list.ChildCount(), 2) << ui.TextOf("SelectContent");
  EXPECT_EQ(ui.TextOf("SelectContent"), "Mira's Lost Cart The Merchant's Story");
  const int starts = Script().Count(PacketID::CTS_QUEST_START_REQ);
  for (const auto& [row, line] :
       {std::pair{0, "First finish “Slime in the Wheat”."}, std::pair{1, "First finish “Raiders at the Edge”."}}) {
    SceneObject& entry = list.Child(row);
    EXPECT_EQ(entry.Find("Text")->Get<Text>()->GetColor(), Color::Bytes(128, 128, 128)) << line;
    ui.Tap(*entry.Find("BGBtn"));
    ui.Run(0.3);
    EXPECT_TRUE(ui.Shows(line));
  }
  ui.Screenshot("off_road_mira_locked_requests");
  ui.Run(1);
  EXPECT_TRUE(ui.IsShown("SelectContent")) << "a locked request closed the list";
  EXPECT_FALSE(QuestEventUI::Instance()->IsPlayingTalkEvent());
  EXPECT_EQ(Script().Count(PacketID::CTS_QUEST_START_REQ), starts);
  EXPECT_FALSE(ShopController::IsOpen()) << "the shop opened over her list";
  ui.Tap("CloseSelectBtn");
  ui.WaitForHidden("BaseSelect");
  ui.WaitUntil([] { return ShopController::IsOpen(); }, "her shop");
}

// A step that held the bag open and was cleared without a word to the windows (a talk that begins clears the step it
// finds) leaves no hold behind it: the bag's first X closes the bag.
TEST_F(OffRoad, TheBagsXClosesABagThatAClearedStepHeld) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kDrinkAPotion);
  TapLifted("InventoryBtn");
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget() == &SlotOf(kPotion).Object(); }, "the potion");
  ASSERT_TRUE(Bag().IsHeldOpen());
  // What a quest talk does to the step as it begins.
  Tutorial().ClearTutorial();
  Tutorial().OnUI(false);
  ui.Run(0.5);
  ui.Tap("Inventory/Base/Row/CloseBtn");
  ui.Run(1);
  EXPECT_FALSE(Bag().IsOpenInventory()) << "the bag's first X closed nothing";
  EXPECT_FALSE(Bag().IsHeldOpen());
}

// "Know yourself": the newcomer taps the dim away at the portrait and then the tracker's card. The card sets off at
// its first tap: the hero walks to the elder, whose talk takes the report and pays the quest, and the step that was
// put away ends with it; the next quest's step follows.
TEST_F(OffRoad, TheTrackersCardWalksToTheElderAtItsFirstTapPastAPutAwayStep) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kKnowYourself);
  PutTheMaskAway();
  ui.Tap("BgBtn");
  ui.Run(0.5);
  EXPECT_FALSE(Tutorial().IsTutorialOn()) << "the card showed the put-away step again";
  ui.WaitUntil([] { return QuestManager::Instance()->IsQuestClear(kKnowYourself); }, "the elder's talk", 20);
  ExpectTheElderEnds(kKnowYourself, kSkillsAtHand, "off_road_tracker_walks_past_the_character_step");
  WaitForStepOf(kSkillsAtHand);
}

// "Potions at hand": the bag opened by the step, its dim tapped away at the potion; the newcomer goes through the
// character window to the enchant window, which takes the screen and the bag with it, closes it, and taps the tracker's
// card, which opens the bag again. Each control that the step frames from there has its own line beside it.
TEST_F(OffRoad, ABagStepBroughtBackByTheTrackerShowsTheLineOfEachControl) {
  ReachThePotionPastTheMask();
  EnchantTheWornWeapon();
  ui.WaitUntil([] { return EnchantItemController::Instance()->GetOpen(); }, "the enchant window");
  ui.Run(0.6);
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI()) << "the character window stands beneath";
  EXPECT_FALSE(Bag().IsOpenInventory()) << "the bag stands over the enchant window";
  ui.Tap("Enchant/CloseBtn");
  ui.Run(0.6);
  ASSERT_FALSE(EnchantItemController::Instance()->GetOpen());
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return Bag().IsOpenInventory(); }, "the bag");
  EXPECT_EQ(WalkStep("off_road_bag_step_by_the_tracker"),
            (std::vector<std::string>{SlotOf(kPotion).Object().Name() + ": Choose the potion.",
                                      "QuickSlot_2: Tap an empty quick slot to put it there.",
                                      "QuickSlot_2 drag: Drag the slot down: now it fires by itself.",
                                      "CloseBtn: Close the bag."}));
}

// "Stronger steel", the bag opened by the step and its dim tapped away at the scroll: the newcomer chooses the
// trainee's scroll, and the step's dim comes back round the bag; its Discard asks first, and the question stands over
// the dim and takes the first tap. Once the scroll is gone, the step, which can lead nowhere from its slot, ends as
// the bag's X is tapped, and the bag closes.
TEST_F(OffRoad, AStepWhoseScrollIsDiscardedLetsTheBagClose) {
  ReachTheEnchantStep();
  TapLifted("InventoryBtn");
  const std::string scroll = SlotOf(tutorial::kEnchantStepItem).Object().Name();
  ui.WaitUntil([&] { return Lifted() && Tutorial().FocusTarget()->Name() == scroll; }, "the scroll");
  PutTheMaskAway();
  ui.Tap(SlotOf(tutorial::kEnchantStepItem).Object());
  ui.WaitUntil([this] { return Lifted() && ui.IsShown("FocusEffect"); }, "the step's dim round the bag");
  ASSERT_EQ(ShownLine(), "Tap it again to use it.");
  ui.Tap("DeleteItemBtn");
  ui.WaitForShown("YesOrNotWindow/Button_OK");
  ui.Run(0.5);
  EXPECT_FALSE(Tutorial().IsTutorialOn()) << "the question stands under the step's dim";
  ui.Screenshot("off_road_discard_question_over_the_step");
  ui.Tap("YesOrNotWindow/Button_OK");
  ui.WaitUntil([] { return Items().GetItemCountByIndex(tutorial::kEnchantStepItem) == 0; }, "the scroll discarded");
  ui.Run(0.5);
  ui.Tap("Inventory/Base/Row/CloseBtn");
  ui.Run(1);
  EXPECT_FALSE(Bag().IsOpenInventory()) << "the bag is held for a scroll that is gone";
  EXPECT_FALSE(Tutorial().IsTutorialOn());
  EXPECT_EQ(Tutorial().NowTutorialIndex(), 0);
  ui.Screenshot("off_road_bag_closed_after_the_discard");
  // The quest is still to do, with a scroll of the shop's, as its tracker says, by the enchant window that the
  // tracker opens.
  EXPECT_EQ(ui.TextOf("QuestData"), "Enchant the steel sword with the trainee's or the shop's weapon scroll.");
  // Each class's weapon has its own line, and each stands whole in the tracker.
  Text& tracker = ui.Get<Text>("QuestData");
  const std::string shown = tracker.GetText();
  for (const int32_t quest : {806, 816, 826, 836, 846, 856}) {
    tracker.SetText(ToLocales(TableManager::GetQuest(quest)->QuestDes));
    ui.Step();
    EXPECT_FALSE(tracker.IsTruncated()) << tracker.PlainText();
  }
  tracker.SetText(shown);
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return EnchantItemController::Instance()->GetOpen(); }, "the enchant window");
  EXPECT_FALSE(Tutorial().IsTutorialOn());
  const auto listed = [&](std::string_view list, int32_t item) {
    for (const auto& slot : ui.Find(list).Get<ItemContainer>()->ItemSlots) {
      if (slot->ItemIndex == item) return slot;
    }
    return Ref<ItemSlot>();
  };
  ui.Tap("Enchant/ScrollTab");
  ui.Run(0.3);
  ASSERT_TRUE(listed("ScrollList", kWeaponScroll));
  ui.Tap(listed("ScrollList", kWeaponScroll)->Object());
  ui.Tap("Enchant/EquipTab");
  ui.Run(0.3);
  ASSERT_TRUE(listed("EquipmentList", kSteelSword));
  ui.Tap(listed("EquipmentList", kSteelSword)->Object());
  ui.Run(0.3);
  ui.Screenshot("off_road_shop_scroll_for_stronger_steel");
  ui.Tap("EnchantBtn");
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kBrighterBlade)->CompletedState; }, "the enchant");
  ExpectNoRefusal();
}

// "A potion", the potion chosen in the bag under the step's dim: its Discard asks how many first, and the keypad stands
// over the dim, which gives way to it.
TEST_F(OffRoad, TheDiscardKeypadStandsOverTheStepsDim) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kDrinkAPotion);
  TapLifted("InventoryBtn");
  TapLifted(SlotOf(kPotion).Object().Name());
  ASSERT_TRUE(Lifted());
  ASSERT_EQ(ShownLine(), "Tap it again to drink it.");
  ui.Tap("DeleteItemBtn");
  ui.WaitForShown("CountKeypad");
  ui.Run(0.5);
  EXPECT_FALSE(Tutorial().IsTutorialOn()) << "the keypad stands under the step's dim";
  ui.Screenshot("off_road_discard_keypad_over_the_step");
}

// "Stronger steel" on its guided road, at the weapon in the enchant window: the newcomer closes the window by its X.
// No dim stands with nothing framed in it: the step is put away, and the bag brings it back.
TEST_F(OffRoad, TheEnchantWindowClosedAtTheWeaponLeavesNoEmptyDim) {
  ReachTheEnchantStep();
  WalkStep({}, 3);  // the bag, the scroll twice
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == SlotName(kSteelSword); }, "the weapon");
  ui.WaitForShown("FocusEffect");
  ASSERT_EQ(ShownLine(), "Choose your new weapon.");
  // The window stands lifted over the dim, its X with it.
  ui.Tap("Enchant/CloseBtn");
  ui.Run(0.5);
  ASSERT_FALSE(EnchantItemController::Instance()->GetOpen());
  ui.Screenshot("off_road_enchant_closed_at_the_weapon");
  EXPECT_TRUE(!Tutorial().IsTutorialOn() || Lifted()) << "a dim with nothing framed in it";
  EXPECT_EQ(Tutorial().NowTutorialIndex(), TableManager::GetQuest(kBrighterBlade)->SubGuideIndex);
  if (!Bag().IsOpenInventory()) ui.Tap("InventoryBtn");
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget() == &SlotOf(tutorial::kEnchantStepItem).Object(); },
               "the scroll's frame");
  ui.WaitForShown("FocusEffect");
  EXPECT_TRUE(Tutorial().IsTutorialOn());
}

// "Skills at hand": the newcomer taps the dim away and walks to Whisperwood by the area map; there the tracker's card
// opens the skill book, where the skill to put on the bar is, and the step goes on in it, not the bag.
TEST_F(OffRoad, TheTrackersCardOpensTheSkillBookForTheSkillStepAwayFromTown) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kSkillsAtHand);
  PutTheMaskAway();
  WalkThroughTheListsPortal("Whisperwood", kMeadow);
  ui.Run(2);
  if (Tutorial().IsTutorialOn()) PutTheMaskAway();
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return SkillUIController::Instance()->IsSkillUIOpen(); }, "the skill book");
  EXPECT_FALSE(Bag().IsOpenInventory()) << "the card opened the bag";
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "Skill_1002"; }, "the skill's frame");
  ui.WaitForShown("FocusEffect");
  EXPECT_EQ(ShownLine(), "Choose the skill.");
  ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(), "off_road_skill_book_in_the_wood");
}

// "Potions at hand", the bag opened by the step and its dim tapped away at the potion: the newcomer chooses the
// return scroll instead and puts it on the bar, which meets the quest's goal. A scroll never fires by itself, so the
// step asks no drag of it: it goes on to the bag's X, and the elder's talk follows the bag's close.
TEST_F(OffRoad, AScrollPutOnTheBarForPotionsAtHandAsksNoDrag) {
  constexpr int32_t kReturnScroll = 11020101;
  ReachThePotionPastTheMask();
  ui.Tap(SlotOf(kReturnScroll).Object());
  ui.Run(0.6);
  EXPECT_EQ(
      WalkStep("off_road_scroll_for_potions_at_hand"),
      (std::vector<std::string>{"QuickSlot_2: Tap an empty quick slot to put it there.", "CloseBtn: Close the bag."}));
  EXPECT_EQ(BarSlot(2).SlotObjIndex, kReturnScroll);
  ExpectTheElderEnds(kPotionsAtHand, kMeetTheElder, "off_road_scroll_for_potions_at_hand_done");
}

// The same with a summon ticket, which the bar does not take: the slot stays empty and can never fire by itself, so no
// drag is asked of it either. The step goes on to the bag's X and ends with the bag, the quest still to do.
TEST_F(OffRoad, AnItemThatTheBarRefusesForPotionsAtHandAsksNoDrag) {
  constexpr int32_t kSummonTicket = 11110102;
  ReachThePotionPastTheMask();
  ui.Tap(SlotOf(kSummonTicket).Object());
  ui.Run(0.6);
  const std::vector<std::string> framed = WalkStep("off_road_ticket_for_potions_at_hand");
  const std::vector<std::string> led = {"QuickSlot_2: Tap an empty quick slot to put it there.",
                                        "CloseBtn: Close the bag."};
  ExpectSeen("the step led otherwise than to the empty slot and the bag's X", framed == led,
             fmt::format("it framed [{}]", fmt::join(framed, "; ")));
  ExpectSeen("the bar took a ticket that it refuses", BarSlot(2).SlotObjIndex <= 0,
             fmt::format("the slot holds {}", BarSlot(2).SlotObjIndex));
  ExpectSeen("the step did not end with the bag, the quest still to do",
             !Bag().IsOpenInventory() && !Tutorial().IsTutorialOn() &&
                 !QuestManager::Instance()->GetQuestInfo(kPotionsAtHand)->CompletedState,
             fmt::format("the bag {}, the step {}, the quest {}", Bag().IsOpenInventory() ? "open" : "closed",
                         Tutorial().IsTutorialOn() ? "stands" : "ended",
                         QuestManager::Instance()->GetQuestInfo(kPotionsAtHand)->CompletedState ? "done" : "to do"));
}

}  // namespace
}  // namespace farland
