#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/scene_object.h"
#include "rules/directions.h"
#include "sandbox/field/staging.h"
#include "sandbox/messages/quests.h"
#include "solo/directing_pauses.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_advice_ui.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/top_menu_controller.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guider_controller.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int32_t kSlimes = 1002, kIronIngot = 11050101, kReturnScroll = 11020101, kSkillQuest = 904,
                  kSkillStep = 1000010, kWood = 1002, kZen = 11040101;
const Vec3 kWheat{-8.5f, 0, 0.5f};

class QuestAdviceScenario : public ItemScenario {
 protected:
  sandbox::Character& OnTheSlimeHunt(bool fullBag) {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::SkipOpeningQuest(World(), anna);
    // The quest pays return scrolls, which join a held stack: without one, they need a slot of their own.
    if (fullBag) LeaveNoRoomFor(anna, kReturnScroll);
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  static QuestEventUI& Talk() { return *QuestEventUI::Instance(); }
};

// The tracker's quest that asks for it opens the advice: what to do, what it pays, and a way to set off.
TEST_F(QuestAdviceScenario, TheTrackerOpensTheAdviceAndItsButtonSetsOff) {
  OnTheSlimeHunt(false);
  ui.WaitForShown("QuestTitle");
  ui.Tap("BgBtn");
  ui.WaitForShown("QuestAdviceObj");
  ui.WaitForText("drive them back. (5)");
  ui.Run(0.4);
  ui.Screenshot("quest_advice");
  EXPECT_TRUE(Talk().IsQuestAdviceOn());
  EXPECT_TRUE(Talk().IsQuestAdviceObjOn());
  // The paid way shows once the tutorial is over, and the walk makes room for it.
  const bool teleport = QuestManager::Instance()->IsTutorialClear();
  EXPECT_EQ(ui.IsShown("QuestAdviceTutorialBtn"), teleport);
  EXPECT_EQ(ui.Find("QuestAdviceMoveBtn").LocalPosition().x, teleport ? -80.F : 0.F);
  EXPECT_EQ(ui.Get<Text>("QuestAdviceMoveBtnText").GetText(), "Set off");

  // Setting off asks for the journey to the hunting ground, and the advice gives way.
  ui.Tap("QuestAdviceMoveBtn");
  ui.WaitForHidden("QuestAdviceObj");
  ui.WaitForText("Travel to the quest's destination?");
  EXPECT_FALSE(Talk().IsQuestAdviceOn());

  // Switching the auto-hunt on closes it as well.
  ui.Tap("Button_Cancel");
  ui.WaitForHidden("NeedResourceWindow");
  Talk().OnQuestAdvice(true);
  ui.WaitForShown("QuestAdviceObj");
  ui.Tap("Auto");
  ui.WaitForHidden("QuestAdviceObj");

  // And so does a question of the overlay over everything.
  Talk().OnQuestAdvice(true);
  ui.WaitForShown("QuestAdviceObj");
  GlobalPopup::Instance()->OnYesPopup("The connection was lost.");
  ui.WaitForHidden("QuestAdviceObj");
  ui.Tap("GlobalOk");
}

// Already in Whisperwood, setting off walks to the slimes through the path guide: nothing to pay, nothing asked.
TEST_F(QuestAdviceScenario, InTheWoodSettingOffWalksToTheSlimes) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  sandbox::SkipOpeningQuest(World(), anna);
  const sandbox::Staging stage(World(), anna);
  stage.MoveToMap(kWood);
  stage.ClearMonsters();
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  const int64_t purse = anna.inventory.CountOf(kZen);
  ui.WaitForShown("QuestTitle");
  ui.Tap("BgBtn");
  ui.WaitForShown("QuestAdviceObj");
  ui.Tap("QuestAdviceMoveBtn");
  ui.WaitForHidden("QuestAdviceObj");
  const PathGuiderController& guide = *PathGuiderController::Instance();
  ui.WaitUntil([&] { return guide.IsMove(); }, "the walk");
  ui.Run(1);
  ui.Screenshot("quest_walk_to_the_slimes");
  EXPECT_FALSE(ui.IsShown("NeedResourceWindow"));
  ui.WaitUntil([&] { return !guide.IsMove(); }, "the wheat", 30);
  EXPECT_LT(Helpers::GetDistanceXZ(EntityManager::MyUnit()->Position(), kWheat), 2.3f);
  EXPECT_EQ(anna.inventory.CountOf(kZen), purse);
}

// A tutorial step of a quest with a tip shows the tip's pages first; they stay a second, and their close lets the step
// go on.
TEST_F(QuestAdviceScenario, ATipComesBeforeTheTutorialStepAndHoldsForASecond) {
  OnTheSlimeHunt(false);
  Talk().SetNowQuest(TableManager::GetQuest(kSkillQuest));
  TutorialUI::Instance()->TutorialPlayer(kSkillStep);
  ui.WaitForShown("QuestAdviceTutorialObj");
  ui.WaitForText("Every class learns skills");
  EXPECT_TRUE(DirectingPauses::Get().LogicPause);
  EXPECT_NE(TutorialUI::Instance()->NowTutorialIndex(), kSkillStep);
  // The arrows turn the tip's pages, stop at its first and last, and the count says which shows.
  const auto page = [this](std::string_view count, bool back, bool on) {
    EXPECT_EQ(ui.Get<Text>("QuestAdvicePageCount").GetText(), count);
    EXPECT_EQ(ui.Get<Button>("QuestAdvicTutorialLeftBtn").Interactable(), back) << count;
    EXPECT_EQ(ui.Get<Button>("QuestAdvicTutorialRightBtn").Interactable(), on) << count;
  };
  page("1 / 3", false, true);
  ui.Screenshot("quest_advice_tips");
  ui.Tap("QuestAdvicTutorialRightBtn");
  ui.WaitForText("Drag a skill onto a quick slot");
  page("2 / 3", true, true);
  ui.Screenshot("quest_advice_tips_2");
  ui.Tap("QuestAdvicTutorialRightBtn");
  ui.WaitForText("A skill rests a moment");
  page("3 / 3", true, false);
  ui.Screenshot("quest_advice_tips_3");
  EXPECT_EQ(Talk().NowQuestAdvicePage(), 2);
  ui.Tap("QuestAdvicTutorialLeftBtn");
  ui.Tap("QuestAdvicTutorialLeftBtn");
  ui.WaitForText("Every class learns skills");
  page("1 / 3", false, true);
  EXPECT_EQ(Talk().NowQuestAdvicePage(), 0);
  // A close within the first second is ignored; the step goes on all the same once asked.
  Talk().OnQuestAdviceTutorial(false);
  EXPECT_TRUE(ui.IsShown("QuestAdviceTutorialObj"));
  ui.Run(1.1);
  ui.Tap("QuestAdvicTutorialCloseBtn");
  ui.WaitForHidden("QuestAdviceTutorialObj");
  ui.WaitUntil([] { return TutorialUI::Instance()->NowTutorialIndex() == kSkillStep; }, "the tutorial step");
}

// The back key closes the tip's pages as their button does, and the step goes on after.
TEST_F(QuestAdviceScenario, TheBackKeyClosesATipAsItsButtonDoes) {
  OnTheSlimeHunt(false);
  Talk().SetNowQuest(TableManager::GetQuest(kSkillQuest));
  TutorialUI::Instance()->TutorialPlayer(kSkillStep);
  ui.WaitForText("Every class learns skills");
  ui.Run(1.1);
  ui.PressBack();
  ui.WaitForHidden("QuestAdviceTutorialObj");
  ui.WaitUntil([] { return TutorialUI::Instance()->NowTutorialIndex() == kSkillStep; }, "the tutorial step");
}

// Rewards that find the bag full: once the notice is read, the advice frames the bag's button, three presses of next
// take it through, and the button is given back as it was.
TEST_F(QuestAdviceScenario, AFullBagIsShownWhereTheBagOpens) {
  sandbox::Character& anna = OnTheSlimeHunt(true);
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, /*slime*/ 20001, 5);
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kSlimes)->CompletedState; }, "the slimes");
  SceneObject& bag = TopMenuController::Instance()->GetInventoryBtn();
  const Ref<Canvas> ownCanvas = bag.Get<Canvas>();
  const bool ownOrdered = ownCanvas && ownCanvas->HasOwnOrder();
  const int ownOrder = ownOrdered ? ownCanvas->SortOrder() : 0;
  // The elder has his say at once.
  SkipTheClosingWordsIntoAFullBag("The fields are quiet again.");
  // The button reads the weight, far from full: the advice says that the slots are what ran short.
  ui.WaitForText("The rewards need more free slots than your bag has.");
  EXPECT_LT(Items().WeightPercent(), 100);
  ui.Run(0.5);
  ui.Screenshot("quest_advice_bag");
  ExpectGuideClear(ui, "QuestAdvice", QuestAdviceUI::Instance()->FocusTarget());
  const QuestAdviceUI& advice = *QuestAdviceUI::Instance();
  EXPECT_EQ(advice.FocusTarget().Get(), &bag);
  EXPECT_EQ(bag.Get<Canvas>()->SortOrder(), QuestAdviceUI::kFocusOrder);
  // Two presses within a second count once.
  ui.Tap("NextBtn");
  ui.Tap("NextBtn");
  ui.WaitForText("Sell, break down or store");
  ExpectGuideClear(ui, "QuestAdvice", QuestAdviceUI::Instance()->FocusTarget());
  ui.Run(1.1);
  ui.Tap("NextBtn");
  ui.WaitForText("Then come back for your reward.");
  ExpectGuideClear(ui, "QuestAdvice", QuestAdviceUI::Instance()->FocusTarget());
  ui.Run(1.1);
  ui.Tap("NextBtn");
  ui.WaitUntil([&] { return !advice.IsOn(); }, "the advice's end");
  ui.Run(0.5);
  EXPECT_FALSE(ui.IsShown("FocusEffect")) << "no frame is left round the bag's button";
  ui.Screenshot("quest_advice_end");
  const Ref<Canvas> after = bag.Get<Canvas>();
  EXPECT_EQ(static_cast<bool>(after), static_cast<bool>(ownCanvas));
  EXPECT_EQ(after && after->HasOwnOrder(), ownOrdered);
  if (ownOrdered) EXPECT_EQ(after->SortOrder(), ownOrder);
  // Nothing was paid, and the quest waits for its reward.
  EXPECT_FALSE(QuestManager::Instance()->GetQuestInfo(kSlimes)->Reward);
}

// Rewards too heavy to carry, with slots to spare: the advice tells of the weight that the framed button reads.
TEST_F(QuestAdviceScenario, ABagTooHeavyIsToldByTheWeightOnItsButton) {
  OnTheSlimeHunt(false);
  const std::vector<std::string> ingots{fmt::format("{}:0:100000", kIronIngot)};
  EXPECT_TRUE(QuestHelper::IsQuestRewardItemWeightFull(&ingots));
  ui.WaitForText("Your bag is too full for the rewards.");
  ui.Run(0.3);
  ui.Tap("Button_OK");
  ui.WaitForText("The rewards weigh more than your bag can still take.");
  EXPECT_EQ(QuestAdviceUI::Instance()->FocusTarget().Get(), &TopMenuController::Instance()->GetInventoryBtn());
  ui.Run(0.5);
  ExpectGuideClear(ui, "QuestAdvice", QuestAdviceUI::Instance()->FocusTarget());
  ui.Screenshot("quest_advice_weight");
}

}  // namespace
}  // namespace farland
