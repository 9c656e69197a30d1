// A new character is led by the tutorial: each step lifts one control above the mask, and the player taps it.

#include <gmock/gmock.h>
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/video/video_player.h"
#include "foundation/safe_player_prefs.h"

#include "rules/classifications.h"
#include "tests/harness/expected_errors.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/tutorial_scenario.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/tutorial_steps.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/mission/view/video_player_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/shop/view/trade_shop_ui.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/reward_displayer.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

struct Newcomer {
  int unit;
  int32_t gearUp, brighterBlade, weapon;
  std::string_view film;  // the tutorial's last film shows her own class
};

class TutorialRoad : public TutorialScenario, public testing::WithParamInterface<Newcomer> {};

// A new character of any class starts at the tutorial's first quest, with its own new weapon to wear and enchant; each
// quest starts its own step, whose lines follow the controls it lifts; the last one leads on into the main chain.
TEST_P(TutorialRoad, ANewcomerIsLedThroughEveryStepIntoTheMainChain) {
  const Newcomer newcomer = GetParam();
  sandbox::Character& anna = PlayAs(newcomer.unit, "Anna", true);
  WatchTheOpening();
  const auto slot = [](int32_t item) { return SlotOf(item).Object().Name(); };
  const auto picture = [&](std::string_view step) {
    return newcomer.unit == kFighter ? "tutorial_" + std::string(step) : std::string();
  };

  WaitForStepOf(newcomer.gearUp);
  const std::vector<std::string> gearUp = WalkStep(picture("gear_up"));
  EXPECT_EQ(gearUp, (std::vector<std::string>{
                        "InventoryBtn: Open your bag.", slot(newcomer.weapon) + ": Choose your new weapon.",
                        slot(newcomer.weapon) + ": Tap it again to wear it.", "CloseBtn: Well done. Close the bag."}));
  Finish(newcomer.gearUp);

  WaitForStepOf(newcomer.brighterBlade);
  const std::string scroll = slot(tutorial::kEnchantStepItem);
  EXPECT_EQ(
      WalkStep(picture("enchant")),
      (std::vector<std::string>{
          "InventoryBtn: Open your bag.", scroll + ": Choose the enchant scroll.", scroll + ": Tap it again to use it.",
          "ItemSlot_" + std::to_string(newcomer.weapon) + ": Choose your new weapon.", "EnchantBtn: Tap Enchant."}));
  ui.WaitUntil([&] { return QuestManager::Instance()->GetQuestInfo(newcomer.brighterBlade)->CompletedState; },
               "the count");
  Finish(newcomer.brighterBlade);
  EXPECT_FALSE(EnchantItemController::Instance()->GetOpen()) << "its reward closes the enchant window";

  WaitForStepOf(kDrinkAPotion);
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  EXPECT_EQ(WalkStep(picture("potion")),
            (std::vector<std::string>{"InventoryBtn: Open your bag.", slot(kPotion) + ": Choose a potion.",
                                      slot(kPotion) + ": Tap it again to drink it.",
                                      "CloseBtn: You feel better. Close the bag."}));
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions - 1);
  Finish(kDrinkAPotion);

  WaitForStepOf(kKnowYourself);
  EXPECT_EQ(WalkStep(picture("abilities")),
            (std::vector<std::string>{"UnitStateBtn: Tap your portrait to see your character.",
                                      "StateTab: Open the stats page.", "StatDetail: Look at all your abilities.",
                                      "NextBtn: These are your abilities. Tap Next.",
                                      "CloseBtn: Close the character window."}));
  // Then the tracker walks the newcomer to the elder, to tell him.
  ui.Tap("BgBtn");
  ui.WaitUntil([] { return QuestManager::Instance()->IsQuestClear(kKnowYourself); }, "the talk", 20);
  Finish(kKnowYourself);

  WaitForStepOf(kSkillsAtHand);
  EXPECT_EQ(WalkStep(picture("skill_bar")), (std::vector<std::string>{
                                                "SkillBtn: Open your skill book.",
                                                "Skill_1002: Choose the skill.",
                                                "QuickSlot_2: Tap an empty quick slot to put it there.",
                                                "QuickSlot_2 drag: Drag the slot down: now it fires by itself.",
                                            }));
  EXPECT_FALSE(SkillUIController::Instance()->IsSkillUIOpen()) << "the step closes the skill book";
  Finish(kSkillsAtHand);

  WaitForStepOf(kPotionsAtHand);
  EXPECT_EQ(WalkStep(picture("potion_bar")),
            (std::vector<std::string>{"InventoryBtn: Open your bag.", slot(kPotion) + ": Choose the potion.",
                                      "QuickSlot_3: Tap an empty quick slot to put it there.",
                                      "QuickSlot_3 drag: Drag the slot down: now it fires by itself.",
                                      "CloseBtn: Close the bag."}));
  Finish(kPotionsAtHand);

  // The tutorial's end shows its film, with her own class walking in it; then the elder's chain begins. The tracker,
  // which makes way while the talk shows, holds the elder's quest as the talk starts, not the paid one waiting to be
  // reported.
  const VideoPlayer& film = VideoPlayerUI::Instance()->Playback();
  ui.WaitUntil([&] { return film.IsPlaying(); }, "the film");
  ASSERT_TRUE(film.Clip());
  EXPECT_EQ(film.Clip()->Name(), newcomer.film);
  ui.WaitForText("So you are the newcomer.");
  EXPECT_FALSE(ui.IsShown("LeftBase"));
  const auto trackerText = [](std::string_view name) {
    return SceneObject::FindAnywhere("LeftMenu")->Find(name)->Get<Text>()->PlainText();
  };
  EXPECT_EQ(trackerText("QuestTitle"), "A Word with the Elder");
  EXPECT_EQ(trackerText("QuestHelp"), "");
  if (!picture("elder_talk").empty()) {
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    ui.Screenshot(picture("elder_talk"));
  }
  Talk("So you are the newcomer.");
  for (int line = 0; line < 5 && !QuestManager::Instance()->GetQuestInfo(kMeetTheElder); ++line) {
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    if (ui.IsShown("MyNext") || ui.IsShown("YouNext")) ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.5);
  }
  ASSERT_TRUE(QuestManager::Instance()->GetQuestInfo(kMeetTheElder)) << "the chain goes on";
  EXPECT_FALSE(Tutorial().IsTutorialOn());
  EXPECT_FALSE(Controller().MoveBlock);
  EXPECT_FALSE(Inventory::Instance()->IsHeldOpen());
  ExpectSameItems(anna);
  ExpectNoRefusal();

  // The elder stands by: a tap on him reports the talk, and his end talk pays the quest. The tracker then shows his
  // next quest as its start talk begins, and his mark stays, for that quest.
  const Ref<Unit2D> elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
  ASSERT_TRUE(elder);
  TapUnit(*elder);
  Talk("You found me.");
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward window");
  ui.WaitUntil(
      [] {
        const auto info = QuestManager::Instance()->GetQuestInfo(kMeetTheElder);
        return info && info->IsFinished();
      },
      "the elder's reward");
  ui.WaitForText("Bog slimes have crept out");
  EXPECT_EQ(trackerText("QuestTitle"), "Slime in the Wheat");
  EXPECT_FALSE(elder->TitleUI()->IsShowMainQuestMark()) << "the paid quest's mark is gone";
  Talk("Bog slimes have crept out");
  Talk("Drive five of them back");
  Talk("Leave it to me.");
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kSlimes) != nullptr; }, "the slime hunt");
  ui.Step();
  EXPECT_TRUE(elder->TitleUI()->IsShowMainQuestMark()) << "the elder gives the slime hunt too";
  ExpectSameItems(anna);
}

INSTANTIATE_TEST_SUITE_P(EachClass, TutorialRoad,
                         testing::Values(Newcomer{kFighter, kGearUp, kBrighterBlade, kSteelSword,
                                                  "movie_crypt_gate_fighter"},
                                         Newcomer{kGunner, 831, 836, kSteelPistol, "movie_crypt_gate_gunner"}),
                         [](const auto& info) { return info.param.unit == kFighter ? "Fighter" : "Gunner"; });

// The reward window of a quest closes by itself, and the next step's dim comes up where the player's finger was going
// to tap it: a press begun on the reward is no tap on the dim, and for a moment the dim takes no tap of its own. The
// step stands until the player walks it, and its Bag button leads on.
enum class RewardTap { HeldPastItsClose, JustAfterItsClose };

class TapMeantForTheReward : public TutorialScenario, public testing::WithParamInterface<RewardTap> {};

TEST_P(TapMeantForTheReward, LeavesTheNextStepUp) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  WaitForStepOf(kGearUp);
  WalkStep({}, 3);
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "CloseBtn"; }, "the bag's X");
  ui.Tap(*Tutorial().FocusTarget());
  ui.WaitForShown("RewardDisplay/Hint");
  const Vec2 hint = RectTransform::Of(ui.Find("RewardDisplay/Hint")).ScreenRect().Center();
  const bool held = GetParam() == RewardTap::HeldPastItsClose;
  if (held) Input::InjectTouchDown(0, hint);
  ui.WaitUntil([] { return !RewardDisplayer::IsOpen() && Tutorial().IsTutorialOn(); }, "the next step's dim");
  if (held) {
    // Let go on the dim itself, once its moment without taps is over.
    ui.Run(1.5);
    Input::InjectTouchUp(0, hint);
    ui.Step();
  } else {
    ui.TapAt(hint);
  }
  ui.Run(10);
  EXPECT_EQ(Tutorial().NowTutorialIndex(), TableManager::GetQuest(kBrighterBlade)->SubGuideIndex);
  ASSERT_TRUE(Lifted()) << "the step was put away by a tap meant for the reward";
  EXPECT_TRUE(ui.IsShown("FocusEffect"));
  EXPECT_EQ(ShownLine(), "Open your bag.");
  if (!held) ui.Screenshot("tutorial_step_after_a_late_reward_tap");
  ui.Tap(*Tutorial().FocusTarget());
  ui.WaitUntil([] { return Tutorial().FocusTarget() && Tutorial().FocusTarget()->Name() != "InventoryBtn"; },
               "the scroll's slot");
  EXPECT_EQ(Tutorial().FocusTarget()->Name(), SlotOf(tutorial::kEnchantStepItem).Object().Name());
}

INSTANTIATE_TEST_SUITE_P(Each, TapMeantForTheReward,
                         testing::Values(RewardTap::HeldPastItsClose, RewardTap::JustAfterItsClose),
                         [](const auto& info) {
                           return info.param == RewardTap::HeldPastItsClose ? "HeldPastItsClose" : "JustAfterItsClose";
                         });

// A tap beside the lifted control puts the step's overlay away: its frame goes with it, not left round the Bag button,
// and comes back with the step's next control.
TEST_F(TutorialScenario, ATapOnTheMaskLeavesNoFrameRoundTheBagButton) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  WaitForStepOf(kGearUp);
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "InventoryBtn"; }, "the bag's frame");
  ui.WaitForShown("FocusEffect");
  WaitForTheDimToTakeTaps();
  ui.Tap("MaskBtn");
  ui.Run(0.3);
  EXPECT_FALSE(Tutorial().IsTutorialOn());
  EXPECT_FALSE(ui.IsShown("FocusEffect")) << "a frame left round the bag's button";
  ui.Screenshot("tutorial_mask_tapped");
  // The bag's button stands in the top menu again, under a window that the menu opens.
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Market");
  ui.WaitUntil([] { return TradeShopUI::IsOpen(); }, "the market");
  ui.Run(0.5);
  EXPECT_FALSE(ui.CanTap("InventoryBtn")) << "the bag's button over the market";
  ui.Screenshot("tutorial_market_over_the_bag");
  TradeShopUI::Instance()->Close();
  ui.Run(0.5);
  ui.Tap("InventoryBtn");
  ui.WaitUntil([] { return Tutorial().FocusTarget() && Tutorial().FocusTarget()->Name() != "InventoryBtn"; },
               "the weapon's slot");
  ui.WaitForShown("FocusEffect");
  EXPECT_EQ(Tutorial().FocusTarget()->Name(), SlotOf(kSteelSword).Object().Name());
  // Put away before its lift stands, a frame stays away too.
  Tutorial().PickTutorialObj(&ui.Find("CloseBtn"), true, nullptr);
  Tutorial().OnUI(false);
  ui.Run(0.5);
  EXPECT_FALSE(ui.IsShown("FocusEffect"));
}

// A lost connection is told over a step's mask, and its button takes the first tap.
TEST_F(TutorialScenario, ALostConnectionIsToldOverTheStepsMask) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  WaitForStepOf(kGearUp);
  ui.WaitUntil([] { return Lifted(); }, "the step's frame");
  ui.WaitForShown("FocusEffect");
  Script().Cut();
  ui.WaitForShown("GlobalOk");
  ui.Screenshot("tutorial_connection_lost");
  ui.Tap("GlobalOk");
  EXPECT_FALSE(ui.IsShown("GlobalOk"));
  ui.WaitUntil([] { return !GlobalPopup::Instance()->IsWaiting(); }, "the quick re-login");
}

// The enchant step lifts the whole enchant window over its mask: the step's title stands over the window, and its last
// line beside the Enchant button; and the quest's reward waits until the enchant's outcome has been seen.
TEST_F(TutorialScenario, TheEnchantStepsLinesStandOverItsWindowAndItsRewardWaitsForTheOutcome) {
  ReachTheEnchantStep();
  WalkStep({}, 4);  // the bag, the scroll twice, the sword
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "EnchantBtn"; }, "the enchant button");
  ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub(), "tutorial_enchant_button");
  EXPECT_TRUE(ui.IsShown("TutorialTitleObj"));
  ASSERT_EQ(ShownLine(), "Tap Enchant.");
  const Rect button = RectTransform::Of(*Tutorial().FocusTarget()).ScreenRect();
  for (const char* box : {"LeftBottomGuide", "LeftTopGuide", "RightBottomGuide", "RightTopGuide"}) {
    if (!ui.IsShown(box)) continue;
    const Rect line = ui.Get<RectTransform>(box).ScreenRect();
    const Vec2 apart = glm::max(glm::max(button.Min() - line.Max(), line.Min() - button.Max()), Vec2(0));
    EXPECT_LE(glm::length(apart), 80) << "the line stands away from the button it tells of";
  }

  ui.Tap("EnchantBtn");
  ui.WaitForShown("BannerSuccess", 5);
  // The only scroll is spent: the banner hides the prompt for another that stands behind it.
  const Text& prompt = ui.Get<Text>("EmptyNotice");
  ASSERT_FALSE(prompt.GetText().empty());
  const Rect banner = ui.Get<RectTransform>("BannerSuccess").ScreenRect();
  const Rect place = ui.Get<RectTransform>("EmptyNotice").ScreenRect();
  const Vec2 words = Vec2(std::min(ui.Get<Text>("EmptyNotice").PreferredWidth() * Canvas::Scale(), place.width),
                          ui.Get<Text>("EmptyNotice").PreferredHeight() * Canvas::Scale()) /
                     2.F;
  EXPECT_TRUE(banner.Contains(place.Center() - words) && banner.Contains(place.Center() + words))
      << "the prompt shows round the banner";
  double seen = 0;
  for (; ui.IsShown("BannerSuccess") && seen < 5; seen += 0.1) {
    if (RewardDisplayer::IsOpen()) {
      ADD_FAILURE() << "the reward covers the outcome after " << seen << "s";
      break;
    }
    ui.Run(0.1);
  }
  EXPECT_GE(seen, 1.5);
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward");
  EXPECT_TRUE(EnchantItemController::Instance()->GetOpen());
  ui.WaitUntil([] { return !EnchantItemController::Instance()->GetOpen(); }, "its reward closes the enchant window");
  ExpectNoRefusal();
}

// The bag stands at the screen's side and the step lifts it whole over the mask: the line beside the scroll that the
// step frames keeps off what is dimmed round the bag, and stands over the bag rather than out over the field.
TEST_F(TutorialScenario, TheLineBesideTheBagsScrollStandsOverTheBag) {
  ReachTheEnchantStep();
  WalkStep({}, 1);  // the bag
  ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget() == &SlotOf(tutorial::kEnchantStepItem).Object(); },
               "the scroll's frame");
  ui.WaitForShown("FocusEffect");
  ASSERT_EQ(ShownLine(), "Choose the enchant scroll.");
  const Rect bag = ShownRect(*Tutorial().FocusSub());
  bool shown = false;
  for (const char* box : {"LeftBottomGuide", "LeftTopGuide", "RightBottomGuide", "RightTopGuide"}) {
    if (!ui.IsShown(box)) continue;
    shown = true;
    const Rect line = ui.Get<RectTransform>(box).ScreenRect();
    EXPECT_TRUE(bag.Contains(line.Min()) && bag.Contains(line.Max() - Vec2(1)))
        << "the line at " << line.x << "," << line.y << " leaves the bag at " << bag.x << "," << bag.y;
  }
  EXPECT_TRUE(shown) << "no line beside the scroll";
}

// The step's title, the box of its line and its dim stand over the square like head-up panels: the townsfolk's names
// and balloons stand where they would under them ("Open your bag." stands over the general store's keeper).
TEST_F(TutorialScenario, TheStepsTitleLineAndDimStandOverTheNamesAndBalloons) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  WaitForStepOf(kGearUp);
  ui.WaitForShown("TutorialTitleObj");
  ui.WaitForText("Open your bag.");
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit->Npc && unit->TitleUI()) unit->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 30);
  }
  ui.Run(0.5);
  const Rect title = RectTransform::Of(ui.Find("TutorialTitleObj")).ScreenRect();
  Rect line{};
  for (const char* box : {"LeftBottomGuide", "LeftTopGuide", "RightBottomGuide", "RightTopGuide"}) {
    if (ui.IsShown(box)) line = RectTransform::Of(ui.Find(box)).ScreenRect();
  }
  ASSERT_TRUE(ui.IsShown("Mask"));
  int names = 0, under = 0;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (!unit->Npc || !unit->TitleUI()) continue;
    const Ref<SceneObject> balloon = unit->TitleUI()->Object().Find("Balloon");
    if (unit->TitleUI()->Anchor()) {
      EXPECT_TRUE(balloon && RectTransform::Of(*balloon).IsShown()) << unit->NickName << "'s balloon";
    }
    if (RectTransform& name = RectTransform::Of(*unit->TitleUI()->Object().Find("Plate")); name.IsShown()) {
      ++names;
      under += name.ScreenRect().Overlaps(title) || name.ScreenRect().Overlaps(line);
    }
  }
  EXPECT_GE(names, 3);
  EXPECT_GE(under, 1) << "a name under the step's title or line";
  ui.Screenshot("tutorial_title_and_balloons");
}

TEST_F(TutorialScenario, TheSkillsPictureGuideTurnsItsPagesToTheEnd) {
  PlayAs(kFighter);
  WaitUntilFree();
  Tutorial().TutorialPlayer(1000007);
  ui.WaitUntil([] { return Tutorial().IsOnImgGuider(); }, "the picture guide");
  for (int page = 0; page < 5 && Tutorial().IsOnImgGuider(); ++page) {
    ui.Run(1.1);
    ui.Tap("ImgGuiderRightBtn");
  }
  EXPECT_FALSE(Tutorial().IsOnImgGuider());
}

TEST_F(TutorialScenario, TheDrinkingStepUsesTheChosenPotionAndPointsAtTheClose) {
  sandbox::Character& anna = PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  // Skipped, a quest leaves the next one to be asked for.
  for (const auto& [quest, next] : {std::pair{kGearUp, kBrighterBlade}, std::pair{kBrighterBlade, kDrinkAPotion}}) {
    WaitForStepOf(quest);
    Finish(quest);
    if (!QuestManager::Instance()->GetQuestInfo(next)) quest::ReqStartQuest(next);
  }
  WaitForStepOf(kDrinkAPotion);

  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  Tutorial().TutorialPlayer(1000004);
  const std::string potion = SlotOf(kPotion).Object().Name();
  const std::vector<std::string> walked = WalkStep();
  ASSERT_EQ(walked.size(), 4u);
  EXPECT_THAT(walked[0], testing::StartsWith("InventoryBtn"));
  EXPECT_THAT(walked[1], testing::StartsWith(potion));
  EXPECT_THAT(walked[2], testing::StartsWith(potion));
  EXPECT_THAT(walked[3], testing::StartsWith("CloseBtn"));
  ui.WaitUntil([=] { return Items().GetItemCountByIndex(kPotion) == potions - 1; }, "the potion drunk");
  ExpectSameItems(anna);
  // The step was started without the quest's talk: the closed bag still takes its mask off the field.
  ui.WaitUntil([] { return !Tutorial().IsTutorialOn(); }, "the mask lifted");
  EXPECT_TRUE(QuestManager::Instance()->GetQuestInfo(kDrinkAPotion)->CompletedState);
  ExpectNoRefusal();
}

// The character step put away after one or two of its controls, its window left and opened again by the portrait,
// frames the stats page's tab with that tab's own line, and walks on to its end line by line.
class CharacterStepLeft : public TutorialScenario, public testing::WithParamInterface<int> {};

TEST_P(CharacterStepLeft, AndOpenedAgainByThePortraitFramesTheStatsTabWithItsLine) {
  PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  SkipTo(kKnowYourself);
  const int32_t step = Tutorial().NowTutorialIndex();
  ASSERT_EQ(WalkStep({}, GetParam()).size(), static_cast<size_t>(GetParam()));
  ui.WaitUntil([] { return Lifted(); }, "the step's next frame");
  ui.WaitForShown("FocusEffect");
  WaitForTheDimToTakeTaps();
  ui.Tap("MaskBtn");
  ui.Run(0.3);
  // The options, opened from the top menu, stand in the character window's place.
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Options");
  ui.Run(1);
  ui.Tap("Option/CloseBtn");
  ui.Run(0.8);
  ASSERT_FALSE(ui.IsShown("UnitState/CloseBtn")) << "the options left the character window open";
  ASSERT_EQ(Tutorial().NowTutorialIndex(), step) << "the step ended with its window";
  ui.Tap("UnitStateBtn");
  ui.Run(0.6);
  EXPECT_EQ(WalkStep(GetParam() == 1 ? "tutorial_character_again" : ""),
            (std::vector<std::string>{"StateTab: Open the stats page.", "StatDetail: Look at all your abilities.",
                                      "NextBtn: These are your abilities. Tap Next.",
                                      "CloseBtn: Close the character window."}));
}

INSTANTIATE_TEST_SUITE_P(AfterControls, CharacterStepLeft, testing::Values(1, 2));

TEST_F(TutorialScenario, AHeavyBagBringsUpItsPictureGuideOnceAndItsPagesTurnToTheEnd) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  constexpr int32_t kIngot = 11050101;
  const auto grant = [&](int64_t count) {
    sandbox::Staging(World(), anna).GrantItem(kIngot, count);
    ui.Run(0.5);
  };
  // Past the first weight mark, below the second.
  const double mark = TableManager::Vars()->DeBuff_Weight_Lv1_Per;
  const auto weight = static_cast<double>(TableManager::GetItem(kIngot)->Weight);
  const double limit = static_cast<double>(Items().GetItemWeight() + Items().GetRemainWeight());
  grant(static_cast<int64_t>(
      std::ceil(((mark + 2) / 100 * limit - static_cast<double>(Items().GetItemWeight())) / weight)));
  ui.WaitUntil([] { return Tutorial().IsOnImgGuider(); }, "the picture guide");
  ui.Screenshot("tutorial_weight_picture");
  for (int page = 0; page < 5 && Tutorial().IsOnImgGuider(); ++page) {
    ui.Run(1.1);
    ui.Tap("ImgGuiderRightBtn");
  }
  EXPECT_FALSE(Tutorial().IsOnImgGuider());
  grant(1);
  EXPECT_FALSE(Tutorial().IsOnImgGuider()) << "once for the character";
}

TEST_F(TutorialScenario, APictureGuideClosesWithItsButtonAndAStepStartsOnlyOnce) {
  PlayAs(kFighter);
  WaitUntilFree();
  Tutorial().TutorialPlayer(1000001);
  ui.WaitUntil([] { return Tutorial().IsOnImgGuider(); }, "the picture guide");
  ui.Run(1.1);  // its touches are blocked for a second
  ui.Screenshot("tutorial_picture");
  ui.Tap("ImgGuiderRightBtn");
  EXPECT_FALSE(Tutorial().IsOnImgGuider());
  Tutorial().TutorialPlayer(1000001);
  ui.Run(0.2);
  EXPECT_FALSE(Tutorial().IsOnImgGuider());
  Tutorial().RemoveClearTutorial(1000001);
  Tutorial().TutorialPlayer(1000001);
  ui.Run(0.2);
  EXPECT_TRUE(Tutorial().IsOnImgGuider());
}

TEST_F(TutorialScenario, TheClearedListIsStoredUnderTheUserAndCharacterAndKeepsItsOrder) {
  PlayAs(kFighter, "Ann");
  EXPECT_TRUE(TutorialUI::ClearTutorialKey().ends_with("_Ann.SaveTutorial__SaveTutorial"));
  Tutorial().SaveClearTutorial(1000016);
  Tutorial().SaveClearTutorial(1000016);
  Tutorial().SaveClearTutorial(5);
  EXPECT_EQ(SafePlayerPrefs::GetString(TutorialUI::ClearTutorialKey()), "1000016,5");
  EXPECT_TRUE(Tutorial().IsExistSaveClearTutorialList(5));
  Tutorial().AllDeleteClearTutorial();
  EXPECT_EQ(SafePlayerPrefs::GetString(TutorialUI::ClearTutorialKey()), "");
}

// "Stronger steel" pays experience alone: its reward shows the experience by the time its hint offers the tap that
// closes it, not an empty list.
TEST_F(TutorialScenario, TheEnchantRewardShowsItsExperienceWithItsHint) {
  ReachTheEnchantStep();
  WalkStep({}, 5);
  ui.WaitForShown("RewardDisplay/Hint", 20);
  const std::vector<Ref<SceneObject>> cells = ui.FindAll("RewardDisplay/RewardSlot");
  ASSERT_EQ(cells.size(), 1u) << "an empty reward under its hint";
  EXPECT_EQ(TableManager::GetQuest(kBrighterBlade)->RewardExp, 20);
  EXPECT_THAT(ui.TextOf("RewardDisplay/Rewards"), testing::HasSubstr("20"));
  ui.Screenshot("tutorial_enchant_reward_at_its_hint");
}

}  // namespace
}  // namespace farland
