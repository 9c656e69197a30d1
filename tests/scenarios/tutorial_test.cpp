// A new character is led by the tutorial: each step lifts one control above the mask, and the player taps it.

#include <gmock/gmock.h>
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "foundation/safe_player_prefs.h"

#include "tests/harness/expected_errors.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/character_ui_controller.h"
#include "ui/features/character/skill_ui_controller.h"
#include "ui/features/mission/tutorial_steps.h"
#include "ui/features/mission/tutorial_ui.h"
#include "ui/features/quest/quest_commands.h"
#include "ui/features/quest/quest_manager.h"

namespace farland {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int32_t kSteelSword = 10010201;
constexpr int32_t kGearUp = 1801, kDrinkAPotion = 1802, kKnowYourself = 1803, kSkillsAtHand = 1804,
                  kPotionsAtHand = 1805, kBrighterBlade = 1806;

class TutorialScenario : public ItemScenario {
 protected:
  static TutorialUI& Tutorial() { return *TutorialUI::Instance(); }

  // What the quest tracker does for the main quest that it lists, unless the talk that rewarded the one before has
  // started it already: asked for twice, it would be refused.
  void StartStepOf(int32_t questIndex) {
    if (!QuestManager::Instance()->GetQuestInfo(questIndex)) quest::ReqStartQuest(questIndex);
    ui.WaitUntil([=] { return static_cast<bool>(QuestManager::Instance()->GetQuestInfo(questIndex)); }, "the quest");
    Tutorial().TutorialPlayer(static_cast<int32_t>(TableManager::GetQuest(questIndex)->SubGuideIndex));
    // A quest with tip pages shows them first; their button lets the step go on.
    ui.Run(0.3);
    if (ui.IsShown("QuestAdvicTutorialCloseBtn")) {
      ui.Run(1.1);
      ui.Tap("QuestAdvicTutorialCloseBtn");
    }
  }
  // A quest whose goal is met is rewarded by the talk that its end starts, which goes on to start the next one; a
  // quest still short of its goal is skipped, and the next one waits to be asked for.
  void Finish(int32_t quest) {
    ui.Run(1);
    const bool met = QuestManager::Instance()->IsQuestClear(quest);
    if (!met) quest::ReqQuestSkip(quest);
    ui.WaitUntil(
        [=] {
          const auto info = QuestManager::Instance()->GetQuestInfo(quest);
          return info && info->IsFinished();
        },
        "the quest's reward");
    const auto& next = TableManager::GetQuest(quest)->NextQuestIndex;
    if (!met || next.empty() || next.front() == 0) return;
    ui.WaitUntil(
        [&] { return static_cast<bool>(QuestManager::Instance()->GetQuestInfo(static_cast<int32_t>(next.front()))); },
        "the next");
  }
  // Nothing that a step or its quest asked for was refused.
  static void ExpectNoRefusal() { EXPECT_THAT(LoggedText(), Not(HasSubstr("The server refused"))); }
  // Waits for the frame on that control, and taps it through the mask.
  void TapFocused(std::string_view name) {
    ui.WaitUntil([&] { return FocusedIs(name) && ui.IsShown("FocusEffect"); }, name);
    ExpectGuideClear(ui, "Tutorial", Tutorial().FocusTarget(), Tutorial().FocusSub());
    ui.Tap(*Tutorial().FocusTarget());
    ui.Run(0.6);  // past the click block
  }
  // Taps each control that the step lifts until it lets go, and names them in order.
  std::vector<std::string> WalkStep(int most = 10) {
    std::vector<std::string> tapped;
    for (int i = 0; i < most; ++i) {
      for (int wait = 0; wait < 50 && !((Lifted() && ui.IsShown("FocusEffect")) || !Tutorial().IsTutorialOn());
           ++wait) {
        ui.Run(0.1);
      }
      if (!Lifted()) break;
      SceneObject& target = *Tutorial().FocusTarget();
      if (ui.IsShown("FocusEffect")) ExpectGuideClear(ui, "Tutorial", &target, Tutorial().FocusSub());
      // A quick slot that the step points up from wants the upward drag that lets it fire by itself.
      if (ui.IsShown("FocusDragEffect")) {
        tapped.push_back(target.Name() + " drag");
        ui.Drag(target, {0, -30});
      } else {
        tapped.push_back(target.Name());
        ui.Tap(target);
      }
      ui.Run(0.6);
    }
    return tapped;
  }
  static bool Lifted() {
    const auto target = Tutorial().FocusTarget();
    return target && target->ActiveInHierarchy() && Tutorial().IsTutorialOn();
  }
  static bool FocusedIs(std::string_view name) {
    const auto target = Tutorial().FocusTarget();
    return target && target->Name() == name;
  }
};

TEST_F(TutorialScenario, ANewcomerWearsASwordAndDrinksAPotionByTheLiftedControls) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kSteelSword, 1);
  anna.inventory.Add(World(), kPotion, 3);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");

  StartStepOf(kGearUp);
  TapFocused("InventoryBtn");
  ui.WaitUntil([] { return FocusedIs(SlotOf(kSteelSword).Object().Name()); }, "the sword's slot");
  EXPECT_TRUE(Tutorial().IsTutorialOn());
  ui.WaitForShown("FocusEffect");
  // The bag stands above the mask too, under its slot.
  const Ref<SceneObject> bag = ui.Find("Inventory").Find("Base");
  ASSERT_TRUE(bag && bag->Get<Canvas>());
  EXPECT_EQ(bag->Get<Canvas>()->SortOrder(), TutorialUI::kSubOrder);
  ui.Screenshot("tutorial_focus");
  TapFocused(SlotOf(kSteelSword).Object().Name());
  TapFocused(SlotOf(kSteelSword).Object().Name());
  ui.WaitUntil([] { return FocusedIs("CloseBtn"); }, "the bag's close button");
  // Wearing it meets the quest's goal, and closing the bag then takes the mask off the field.
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kGearUp)->CompletedState; }, "the count");
  TapFocused("CloseBtn");
  ui.WaitUntil([] { return !Tutorial().IsTutorialOn(); }, "the mask lifted");
  EXPECT_FALSE(CharacterUIController::Instance()->IsInventoryOpen());

  // The next quest's step takes over, and takes back every lock of the one before.
  Finish(kGearUp);
  StartStepOf(kDrinkAPotion);
  TapFocused("InventoryBtn");
  ui.WaitUntil([] { return FocusedIs(SlotOf(kPotion).Object().Name()); }, "the potion's slot");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  TapFocused(SlotOf(kPotion).Object().Name());
  TapFocused(SlotOf(kPotion).Object().Name());
  ui.WaitUntil([=] { return Items().GetItemCountByIndex(kPotion) == potions - 1; }, "the potion drunk");
  ui.WaitUntil([] { return FocusedIs("CloseBtn"); }, "the bag's close button");
  ExpectSameItems(anna);
  TapFocused("CloseBtn");
  ui.WaitUntil([] { return !Tutorial().IsTutorialOn(); }, "the mask lifted");

  Finish(kDrinkAPotion);
  StartStepOf(kKnowYourself);
  ui.Run(0.5);
  TapFocused("UnitStateBtn");
  TapFocused("StateTab");
  TapFocused("StatDetail");
  ui.Tap("NextBtn");
  ui.Run(0.5);
  TapFocused("CloseBtn");
  ui.WaitUntil([] { return Tutorial().NowTutorialIndex() == 0 && !Tutorial().IsTutorialOn(); }, "the step's end");

  // Outside a step the field takes every tap again.
  EXPECT_FALSE(Controller().MoveBlock);
  EXPECT_FALSE(CharacterUIController::Instance()->IsInventoryCloseLock);
  ExpectNoRefusal();
}

TEST_F(TutorialScenario, TheQuickBarEnchantingAndPictureStepsAreWalkedByTheLiftedControls) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kSteelSword, 1);
  anna.inventory.Add(World(), kPotion, 3);
  anna.inventory.Add(World(), tutorial::kEnchantStepItem, 1);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  const auto finish = [&](int32_t quest) { Finish(quest); };
  const auto potionSlot = [] { return SlotOf(kPotion).Object().Name(); };

  for (const int32_t quest : {kGearUp, kDrinkAPotion, kKnowYourself}) {
    quest::ReqStartQuest(quest);
    ui.WaitUntil([=] { return static_cast<bool>(QuestManager::Instance()->GetQuestInfo(quest)); }, "the quest");
    finish(quest);
  }

  // The skills' picture guide, page by page.
  Tutorial().TutorialPlayer(1000007);
  ui.WaitUntil([] { return Tutorial().IsOnImgGuider(); }, "the picture guide");
  for (int page = 0; page < 5 && Tutorial().IsOnImgGuider(); ++page) {
    ui.Run(1.1);
    ui.Tap("ImgGuiderRightBtn");
  }
  EXPECT_FALSE(Tutorial().IsOnImgGuider());

  StartStepOf(kSkillsAtHand);
  EXPECT_EQ(WalkStep(), (std::vector<std::string>{"SkillBtn", "Skill_1002", "QuickSlot_2", "QuickSlot_2 drag"}));
  EXPECT_FALSE(SkillUIController::Instance()->IsSkillUIOpen()) << "the step closes the skill book";
  finish(kSkillsAtHand);

  StartStepOf(kPotionsAtHand);
  EXPECT_EQ(WalkStep(),
            (std::vector<std::string>{"InventoryBtn", potionSlot(), "QuickSlot_3", "QuickSlot_3 drag", "CloseBtn"}));
  ui.WaitUntil([] { return !Tutorial().IsTutorialOn(); }, "the mask lifted");
  finish(kPotionsAtHand);

  StartStepOf(kBrighterBlade);
  const std::string scroll = SlotOf(tutorial::kEnchantStepItem).Object().Name();
  EXPECT_EQ(WalkStep(), (std::vector<std::string>{"InventoryBtn", scroll, scroll, "ItemSlot_10010201", "EnchantBtn"}));
  // The try counts for the quest, whose end lifts the mask off the screen.
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kBrighterBlade)->CompletedState; }, "the count");
  ui.WaitUntil([] { return !Tutorial().IsTutorialOn(); }, "the mask lifted");
  EXPECT_EQ(Tutorial().NowTutorialIndex(), 0);
  ui.Screenshot("tutorial_enchant_end");
  finish(kBrighterBlade);
  ExpectSameItems(anna);
  EXPECT_FALSE(Controller().MoveBlock);
  ExpectNoRefusal();
}

TEST_F(TutorialScenario, TheDrinkingStepUsesTheChosenPotionAndPointsAtTheClose) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kPotion, 3);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  quest::ReqStartQuest(kGearUp);
  ui.WaitUntil([] { return static_cast<bool>(QuestManager::Instance()->GetQuestInfo(kGearUp)); }, "the quest");
  quest::ReqQuestSkip(kGearUp);
  ui.WaitUntil([] { return QuestManager::Instance()->IsQuestClear(kGearUp); }, "the quest's end");
  quest::ReqStartQuest(kDrinkAPotion);
  ui.WaitUntil([] { return static_cast<bool>(QuestManager::Instance()->GetQuestInfo(kDrinkAPotion)); }, "the quest");

  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  Tutorial().TutorialPlayer(1000004);
  const std::string potion = SlotOf(kPotion).Object().Name();
  EXPECT_EQ(WalkStep(), (std::vector<std::string>{"InventoryBtn", potion, potion, "CloseBtn"}));
  ui.WaitUntil([=] { return Items().GetItemCountByIndex(kPotion) == potions - 1; }, "the potion drunk");
  ExpectSameItems(anna);
  // The step was started without the quest's talk: the closed bag still takes its mask off the field.
  ui.WaitUntil([] { return !Tutorial().IsTutorialOn(); }, "the mask lifted");
  EXPECT_TRUE(QuestManager::Instance()->GetQuestInfo(kDrinkAPotion)->CompletedState);
  ExpectNoRefusal();
}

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

}  // namespace
}  // namespace farland
