// The quests played off the guided road, as a newcomer taps: the tracker's line instead of the advice, the quest
// window's Go, an NPC's mark, the auto-hunt after a talk, the giver tapped again once the bag has room.
#include <gmock/gmock.h>

#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "protocol/packet_id.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/staging.h"
#include "sandbox/messages/quests.h"
#include "tests/harness/expected_errors.h"
#include "tests/scenarios/quest_scenario.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/quest/view/quest_helper_ui.h"
#include "ui/features/quest/view/quest_ui.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guider_controller.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int32_t kElder = 30002, kMira = 30001, kSlimes = 1002, kNameInTheDark = 1006, kReturnScroll = 11020101;

QuestEventUI& Talk() { return *QuestEventUI::Instance(); }

class QuestOffRoadScenario : public QuestStoreScenario {
 protected:
  // A character back from the crypt, to report the name to the elder; Mira has her requests by now.
  sandbox::Character& BackFromTheCrypt() {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::ReachMainQuest(World(), anna, kNameInTheDark);
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  // A character who has met the elder and is on the slime hunt, in the square; with a full bag, the hunt's reward
  // finds no slot.
  sandbox::Character& OnTheSlimeHunt(bool fullBag = false) {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::SkipOpeningQuest(World(), anna);
    if (fullBag) LeaveNoRoomFor(anna, kReturnScroll);
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  // Waits for the line to be typed out, then taps on.
  void Next(std::string_view line) {
    ui.WaitForText(line);
    ui.WaitUntil([this] { return !Talk().IsTutorialEventPlaying() && (ui.IsShown("MyNext") || ui.IsShown("YouNext")); },
                 "the typing");
    ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.2);
  }
  static Ref<Unit2D> Npc(int32_t unitIndex) { return EntityManager::Instance()->GetEntityByUnitIndex(unitIndex); }
  static bool ShopOpen() { return ShopController::IsOpen(); }
};

// The tracker's walk to the elder ends beside him, where Mira, whose requests stand, is also within reach: his talk
// starts as the walk arrives, and the walk's end then opens nothing of hers over it.
TEST_F(QuestOffRoadScenario, AWalkToTheElderOpensHisTalkNotTheShopBesideIt) {
  sandbox::Character& anna = BackFromTheCrypt();
  const Ref<Unit2D> mira = Npc(kMira);
  const Ref<Unit2D> elder = Npc(kElder);
  ASSERT_TRUE(mira && elder);
  ui.WaitUntil([&] { return mira->TitleUI() && mira->TitleUI()->IsShowSubQuestMark(); }, "Mira's requests");
  sandbox::Staging(World(), anna).Place(elder->Position() + Vec3(2, 0, 2));
  ui.Run(1);
  ASSERT_LT(glm::distance(Me().Position(), mira->Position()), 20.f);
  // As the walk of the quest arrives: the talk with the marked elder close by, then the walk's own end.
  QuestHelperUI& helper = *QuestHelperUI::Instance();
  helper._WalkIndex = kNameInTheDark;
  quest::ReqEntityInteraction(elder->EntityId, elder->EntityType);
  ui.WaitUntil([] { return Talk().IsPlayingTalkEvent(); }, "the elder's talk");
  helper.CheckStartQuestConversation();
  ui.Run(1);
  ui.Screenshot("quest_walk_to_the_elder");
  EXPECT_FALSE(ShopOpen());
  EXPECT_TRUE(Talk().IsPlayingTalkEvent());
  EXPECT_EQ(Talk().GetNowQuest()->Index, static_cast<uint32_t>(kNameInTheDark));
}

// Mira's green mark, or Mira herself, offers her request first; her shop opens once the talk is closed.
TEST_F(QuestOffRoadScenario, AShopkeeperWithARequestOffersItBeforeHerShop) {
  BackFromTheCrypt();
  const Ref<Unit2D> mira = Npc(kMira);
  ASSERT_TRUE(mira);
  ui.WaitUntil([&] { return mira->TitleUI() && mira->TitleUI()->IsShowSubQuestMark(); }, "Mira's requests");
  for (const bool onTheMark : {true, false}) {
    SCOPED_TRACE(onTheMark ? "her mark" : "herself");
    if (onTheMark) {
      ui.Tap(*mira->TitleUI()->Object().Find("SubQuestMarkBtn"));
    } else {
      TapUnit(*mira);
    }
    ui.WaitForShown("BaseSelect");
    ui.Run(0.5);
    if (onTheMark) ui.Screenshot("quest_shopkeepers_request");
    EXPECT_TRUE(ui.Shows("Mira's Lost Cart"));
    EXPECT_FALSE(ShopOpen());
    ui.Tap("CloseSelectBtn");
    ui.WaitUntil([] { return ShopOpen(); }, "her shop");
    ShopController::Instance()->ExitShop();
    ui.WaitUntil([] { return !ShopOpen(); }, "the shop closed");
    ui.Run(0.5);
  }
}

// The slimes are not driven back yet: a bag's close that a tutorial step once waited for, and setting off on the
// advice (which puts the bag away), leave the elder's closing words for the end of the hunt, where they come once.
TEST_F(QuestOffRoadScenario, TheClosingTalkWaitsForTheQuestsEnd) {
  sandbox::Character& anna = OnTheSlimeHunt();
  ASSERT_FALSE(Quests().IsQuestClear(kSlimes));
  Talk().CompleteEvent(1);
  ui.Run(1);
  EXPECT_FALSE(Talk().IsPlayingTalkEvent());
  ui.Tap("BgBtn");
  ui.WaitForShown("QuestAdviceObj");
  ui.Tap("QuestAdviceMoveBtn");
  ui.WaitForText("Travel to the quest's destination?");
  ui.Run(1);
  ui.Screenshot("quest_set_off_alone");
  EXPECT_FALSE(Talk().IsPlayingTalkEvent());
  EXPECT_FALSE(ui.Shows("The fields are quiet again"));
  ui.Tap("Button_Cancel");
  ui.WaitForHidden("NeedResourceWindow");

  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
  Next("The fields are quiet again");
  ui.WaitUntil([] { return !Talk().IsPlayingTalkEvent(); }, "the talk's end");
  WaitFor(kSlimes, true);
  EXPECT_EQ(Talk().GetNowQuest()->Index, static_cast<uint32_t>(kSlimes + 1));
}

// A level-up in the field opens the character window on its stats by itself; the hunt's end then brings the elder's
// closing words. Only the opening is refused while a talk stands: the window already open stays, under the talk and
// after it, as one that the player opened would.
TEST_F(QuestOffRoadScenario, TheCharacterWindowOpenedByALevelUpStaysUnderALaterTalk) {
  sandbox::Character& anna = OnTheSlimeHunt();
  sandbox::Staging(World(), anna).GrantExp(sandbox::ExpAtStartOf(World(), anna.level + 1) - anna.exp);
  ui.WaitUntil([] { return CharacterUIController::Instance()->IsShowingUI(); }, "the stats of the new level");
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
  ui.WaitForText("The fields are quiet again");
  ui.Run(0.5);
  ui.Screenshot("quest_talk_after_a_level_up");
  EXPECT_TRUE(CharacterUIController::Instance()->IsShowingUI()) << "the talk closed the window";
  Next("The fields are quiet again");
  WaitFor(kSlimes, true);
  ui.Run(1);
  EXPECT_TRUE(CharacterUIController::Instance()->IsShowingUI());
}

// A talk in the field switches the auto-hunt off, and nothing of the talk switches it on again: after the hunt's end,
// its reward and the next quest's talk the hero stands until the player, or the arrival at a hunt, starts it.
TEST_F(QuestOffRoadScenario, TheAutoHuntStaysOffAfterAQuestsTalks) {
  sandbox::Character& anna = OnTheSlimeHunt();
  ActionButton& button = *ActionButton::Instance();
  button.SetAuto(true);
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
  Next("The fields are quiet again");
  WaitFor(kSlimes, true);
  ui.WaitUntil([] { return Talk().IsPlayingTalkEvent(); }, "the next quest's talk");
  EXPECT_FALSE(button.IsAuto());
  while (Talk().IsPlayingTalkEvent()) {
    ui.WaitUntil([this] { return !Talk().IsTutorialEventPlaying() && (ui.IsShown("MyNext") || ui.IsShown("YouNext")); },
                 "the typing");
    ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.3);
  }
  WaitFor(kSlimes + 1, false);
  ui.Run(3);
  ui.Screenshot("quest_auto_after_talk");
  EXPECT_FALSE(button.IsAuto());
}

// The bag is too full for the slimes' reward: the elder's closing words end in its notice, and the quest waits to be
// handed in. Coming back to the elder, a tap on the "?" that he still shows from a tap during the hunt, or on him,
// plays his closing words again, and once a slot is free they end in the reward; the server hears of no talk about a
// quest already done.
TEST_F(QuestOffRoadScenario, ATapOnTheElderHandsInAQuestWhoseGoalIsMet) {
  sandbox::Character& anna = OnTheSlimeHunt(true);
  const Ref<Unit2D> elder = Npc(kElder);
  ASSERT_TRUE(elder);
  sandbox::Staging(World(), anna).Place(elder->Position() + Vec3(2, 0, 2));
  ui.Run(1);
  TapUnit(*elder);
  ui.Run(0.5);
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
  const auto closingWordsThenFullBag = [this] {
    SkipTheClosingWordsIntoAFullBag("The fields are quiet again.");
    ui.WaitForShown("ExitBtn");
    ui.Run(0.3);
    ui.Tap("ExitBtn");
    ui.Run(0.5);
  };
  closingWordsThenFullBag();
  const int reports = Script().Count(PacketID::CTS_ENTITY_INTERACTION_REQ);
  ASSERT_TRUE(elder->TitleUI()->IsShowMainQuestMark());
  ui.Tap(*elder->TitleUI()->Object().Find("QuestMarkBtn"));
  closingWordsThenFullBag();
  EXPECT_FALSE(Quests().GetQuestInfo(kSlimes)->Reward);

  // A slot made free, as the bag's delete does.
  const sandbox::Item& ingot = anna.inventory.items.back();
  Battle::ReqDeleteItem(ingot.ItemSeq, ingot.ItemCount);
  ui.WaitUntil([] { return Items().FreeSlots() > 0; }, "a free slot");
  ui.WaitUntil([this] { return !ui.Shows("The item was discarded."); }, "the line's end");
  TapUnit(*elder);
  ui.WaitForText("The fields are quiet again.");
  ui.WaitUntil([] { return !Talk().IsTutorialEventPlaying(); }, "the typing");
  ui.Screenshot("quest_handed_back");
  Next("The fields are quiet again");
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward");
  WaitFor(kSlimes, true);
  EXPECT_EQ(Script().Count(PacketID::CTS_ENTITY_INTERACTION_REQ), reports);
  EXPECT_THAT(LoggedText(), testing::Not(testing::HasSubstr("The server refused")));
}

// Quests, Go, on the elder's walk quest with the elder a few steps away: the list offers the journey, as for any walk
// quest, and the hero does not set off walking.
TEST_F(QuestOffRoadScenario, GoOnAWalkQuestOffersTheJourneyEvenWithItsGiverInSight) {
  BackFromTheCrypt();
  ASSERT_EQ(TableManager::GetQuest(kNameInTheDark)->TeleportType, TBL::TeleportType_Walk);
  ui.Tap("QuestBtn");
  ui.Run(0.6);
  ui.TapText("Go");
  ui.WaitForShown("NeedResourceWindow");
  ui.WaitForText("Travel to the quest's destination?");
  ui.Run(0.5);
  ui.Screenshot("quest_go_offers_the_journey");
  EXPECT_FALSE(QuestUI::IsOpen()) << "the list closes before the question";
  EXPECT_FALSE(PathGuiderController::Instance()->IsMove());
  ui.Tap("Button_Cancel");
  ui.WaitForHidden("NeedResourceWindow");
  ui.Run(1);
  EXPECT_FALSE(PathGuiderController::Instance()->IsMove());
  EXPECT_FALSE(Talk().IsPlayingTalkEvent());
}

}  // namespace
}  // namespace farland
