#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "data/state/character_info.h"
#include "data/state/item_gain_line.h"
#include "data/tables/groups/directing_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "protocol/messages/quest.h"
#include "protocol/packet_id.h"
#include "rules/classifications.h"
#include "sandbox/field/staging.h"
#include "sandbox/messages/quests.h"
#include "solo/directing_pauses.h"
#include "startup/loading/loading_ui.h"
#include "startup/scene_names.h"
#include "tests/scenarios/quest_scenario.h"
#include "tests/scenarios/sounds_asked.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/left_menu_ui.h"
#include "ui/features/quest/view/main_quest_desc_ui.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/quest/view/quest_helper_ui.h"
#include "ui/features/quest/view/quest_item_slot.h"
#include "ui/features/quest/view/quest_teleport.h"
#include "ui/features/quest/view/quest_ui.h"
#include "ui/features/quest/view/tiny_event_manager.h"
#include "ui/framework/reward_displayer.h"
#include "world/effects/effect.h"
#include "world/map/path_guider_controller.h"
#include "world/map/walkable.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int32_t kElder = 30002, kMira = 30001, kMeetTheElder = 1001, kSlimes = 1002, kRaiders = 1003,
                  kMirasCart = 2001, kMerchantsStory = 3001, kSlimeSlayer = 4001, kBogBane = 4002, kSunkenDoor = 1004,
                  kCrypt = 1003, kZen = 11040101;

class QuestScenario : public QuestStoreScenario {
 protected:
  // Waits for the line to be typed out, then taps on. (The tracker may show a quest's description before its talk.)
  void Talk(std::string_view line) {
    ui.WaitForText(line);
    ui.WaitUntil(
        [this] {
          return !QuestEventUI::Instance()->IsTutorialEventPlaying() && (ui.IsShown("MyNext") || ui.IsShown("YouNext"));
        },
        "the typing");
    ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.2);
  }
  // The reward window of a talk's end: the bag must hold it once the window has gone.
  void TakeReward(int32_t questIndex) {
    ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward window");
    ui.Run(2.5);  // It closes by itself.
    WaitFor(questIndex, true);
  }
  // A character who has met the elder and is on the slime hunt.
  sandbox::Character& PlayOnTheChain() {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::SkipOpeningQuest(World(), anna);
    EnterWorld(anna);
    return anna;
  }
  // Hands the slime hunt in, whose reward opens the character window on its new stat points; closes that window and
  // gives Mira, whom the player may then choose.
  Ref<Unit2D> PastTheSlimesToMira() {
    quest::ReqQuestSkip(kSlimes);
    WaitFor(kSlimes, true);
    ui.WaitUntil(
        [] {
          const auto character = CharacterUIController::Instance();
          return character && character->IsShowingUI() && character->IsOpenStatePanel();
        },
        "the stats");
    CharacterUIController::Instance()->Close();
    const Ref<Unit2D> mira = EntityManager::Instance()->GetEntityByUnitIndex(kMira);
    ui.Run(0.5);
    return mira;
  }
  // Past the slimes and the raiders, paid as if done, and on the quest of the crypt's door.
  void TakeTheSunkenDoor() {
    for (const int32_t quest : {kSlimes, kRaiders}) {
      if (!Quests().GetQuestInfo(quest)) quest::ReqStartQuest(quest);
      WaitFor(quest, false);
      quest::ReqQuestSkip(quest);
      WaitFor(quest, true);
    }
    quest::ReqStartQuest(kSunkenDoor);
    WaitFor(kSunkenDoor, false);
  }
  // On the quest of the crypt's door, down the chapel's stair into the crypt, on foot.
  sandbox::Character& WalkIntoTheCrypt() {
    sandbox::Character& anna = PlayOnTheChain();
    WaitUntilFree();
    TakeTheSunkenDoor();
    const int64_t purse = anna.inventory.CountOf(kZen);
    sandbox::Staging(World(), anna).Place({0.5f, 0, 12.5f});
    ui.Run(1);
    ui.TapAt(OnScreen({0.5f, 0, 16.5f}));
    ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kCrypt; }, "the crypt", 20);
    ui.WaitForField();
    WaitUntilFree();
    EXPECT_EQ(anna.inventory.CountOf(kZen), purse) << "the stair is free";
    return anna;
  }
  // A character past the elder's first talk, standing in the crypt.
  sandbox::Character& InTheCrypt() {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::SkipOpeningQuest(World(), anna);
    sandbox::Staging(World(), anna).MoveToMap(kCrypt);
    EnterWorld(anna);
    WaitUntilFree();
    return anna;
  }
  static int32_t Elder() {
    const auto elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
    return elder ? elder->EntityId : 0;
  }
};

// A main quest may be skipped, paid as if done; a side quest given up from the quest window.
TEST_F(QuestScenario, AMainQuestIsSkippedAndASideQuestGivenUp) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  WaitFor(kSlimes, false);
  quest::ReqQuestSkip(kSlimes);
  WaitFor(kSlimes, true);
  EXPECT_EQ(Quests().GetQuestInfo(kSlimes)->CompletedType, QuestInfo::kRewarded);
  EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharExp.Get(), static_cast<uint64_t>(anna.exp));
  ExpectSameItems(anna);

  quest::ReqStartQuest(kMirasCart);
  WaitFor(kMirasCart, false);
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap(QuestUI::Instance()->MainEntryOf(kMirasCart)->Object());
  ui.Run(0.2);
  ui.Tap("GiveUpBtn");
  ui.WaitForText("Give up this quest?");
  ui.Run(0.3);
  ui.Tap("Button_OK");
  ui.WaitUntil([] { return !Quests().GetQuestInfo(kMirasCart); }, "the give-up");
  // The detail shows a quest that is still listed, never the one given up.
  ASSERT_TRUE(QuestUI::Instance()->Selected());
  EXPECT_TRUE(QuestUI::Instance()->Selected()->Object().ActiveSelf());
  EXPECT_FALSE(ui.IsShown("GiveUpBtn"));
}

// Once the chain's last quest is paid, the tracker's main line goes, as it stays away at the next entry: it does not
// go on showing that quest as waiting to be reported.
TEST_F(QuestScenario, TheTrackersMainLineGoesOnceTheLastMainQuestIsPaid) {
  PlayOnTheChain();
  WaitUntilFree();
  ui.WaitForShown("MainQuestBtnArea");
  for (int32_t quest = kSlimes;; quest = static_cast<int32_t>(TableManager::GetQuest(quest)->NextQuestIndex.front())) {
    if (!Quests().GetQuestInfo(quest)) quest::ReqStartQuest(quest);
    WaitFor(quest, false);
    quest::ReqQuestSkip(quest);
    WaitFor(quest, true);
    const auto& next = TableManager::GetQuest(quest)->NextQuestIndex;
    if (next.empty() || next.front() == 0) break;
    EXPECT_TRUE(ui.IsShown("MainQuestBtnArea")) << "after " << quest;
  }
  ui.Run(0.5);
  EXPECT_FALSE(ui.IsShown("MainQuestBtnArea"));
}

// A talk types its line a character each 0.03 s under a hidden end mark; a tap shows the rest and the mark at once, the
// next tap goes on, and each tap on the talk clicks once.
TEST_F(QuestScenario, ATalkTypesItsLineAndEachTapClicksOnce) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  sandbox::FinishTutorial(World(), anna);
  EnterWorld(anna);
  ui.WaitForText("Emberfall wakes");
  SoundsAsked clicks(ui, "tone_click");  // The file that "sfx_ui_button_click" plays.
  const Text& speech = ui.Get<Text>("SpeechYouText");
  ASSERT_TRUE(speech.VisibleCharacters());
  const int typed = *speech.VisibleCharacters();
  ui.Run(0.6);
  ASSERT_TRUE(speech.VisibleCharacters()) << "the line is longer than 0.6 s of typing";
  // A character's wait ends on a frame, so it may take a little longer than its 0.03 s, never less.
  EXPECT_THAT(*speech.VisibleCharacters() - typed, ::testing::AllOf(::testing::Ge(14), ::testing::Le(20)));
  EXPECT_FALSE(ui.IsShown("EndMarkYou"));
  EXPECT_EQ(clicks.Count(), 0);

  ui.Tap("MyNext");
  EXPECT_EQ(speech.VisibleCharacters(), std::nullopt) << "the tap shows the whole line";
  EXPECT_TRUE(ui.IsShown("EndMarkYou"));
  EXPECT_THAT(speech.GetText(), ::testing::HasSubstr("Emberfall wakes")) << "the first tap only finishes the line";
  EXPECT_EQ(clicks.Count(), 1);
  ui.Tap("MyNext");
  ui.WaitForText("Another traveller");
  EXPECT_FALSE(ui.IsShown("EndMarkYou")) << "the next line types under a hidden mark";
  EXPECT_EQ(clicks.Count(), 2) << "one tap, one click";
}

// A newcomer past the tutorial is met by the opening scene and the elder's first talk, and the elder's quest is taken
// at its end.
TEST_F(QuestScenario, ANewcomerPastTheTutorialIsGreetedAndTakesTheEldersQuest) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  sandbox::FinishTutorial(World(), anna);
  EnterWorld(anna);
  ui.WaitForText("Emberfall wakes");
  EXPECT_TRUE(DirectingPauses::Get().LogicPause);
  // The opening vision shows the elder as a hologram, in its glow and in his own colours, so that he does not read
  // as greyed out while he speaks; his own talk, in the plain look.
  const Color plain{1, 1, 1, 1};
  EXPECT_TRUE(ui.IsShown("ActorYouBGHologram"));
  EXPECT_FALSE(ui.IsShown("ActorYouBG"));
  EXPECT_FALSE(ui.Get<Image>("ActorYouImg").IsGrey());
  EXPECT_NE(ui.Get<Image>("ActorYouImg").GetColor(), plain);
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  ui.Screenshot("quest_talk_hologram");
  Talk("Emberfall wakes");
  Talk("Another traveller");
  ui.WaitForText("So you are the newcomer. Welcome to Emberfall, Anna.");
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  ui.Screenshot("quest_talk");
  EXPECT_TRUE(ui.IsShown("ActorYouBG"));
  EXPECT_FALSE(ui.IsShown("ActorYouBGHologram"));
  EXPECT_EQ(ui.Get<Image>("ActorYouImg").GetColor(), plain);
  Talk("So you are the newcomer.");
  Talk("I heard you need a strong arm, elder.");  // The fighter's own line.
  Talk("I am Osric.");
  WaitFor(kMeetTheElder, false);
  ui.WaitForHidden("BaseYou");
  EXPECT_FALSE(DirectingPauses::Get().LogicPause);
  EXPECT_FALSE(DirectingPauses::Get().InputPause);

  // The helper walks the newcomer to the elder, whose talk ends the quest.
  ui.WaitForShown("QuestTitle");
  ui.Screenshot("quest_helper");
  ui.Tap("BgBtn");
  Talk("You found me.");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward window");
  ui.Run(0.8);
  ui.Screenshot("quest_reward");
  ui.Run(1.7);
  WaitFor(kMeetTheElder, true);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
  ExpectSameItems(anna);
  // And the chain goes on at once.
  Talk("Bog slimes have crept out");
  Talk("Drive five of them back, Anna");
  Talk("Leave it to me.");
  WaitFor(kSlimes, false);
}

// A talk's card stands over the bottom of the screen and its portrait over a side: the trackers make way while it
// shows, the centre box's lines, such as loot, wait until it ends rather than stand cut by the card, and the players'
// names about the square keep off both as off a head-up panel (a townsman's stands where it would, under them).
TEST_F(QuestScenario, TheTrackersAndTheLootLinesMakeWayForATalk) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  sandbox::FinishTutorial(World(), anna);
  EnterWorld(anna);
  const auto expectClear = [&](std::string_view picture) {
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    ui.Run(0.2);
    ui.Screenshot(picture);
    const Rect card = RectTransform::Of(*ui.Find("SpeechYouText").Parent()).ScreenRect();
    const Rect portrait = RectTransform::Of(ui.Find("ActorYouImg")).ScreenRect();
    if (ui.IsShown("CenterChatObj")) {
      EXPECT_FALSE(RectTransform::Of(ui.Find("CenterChatObj")).ScreenRect().Overlaps(card)) << "lines under the card";
    }
    if (ui.IsShown("LeftBase")) {
      EXPECT_FALSE(RectTransform::Of(ui.Find("LeftBase")).ScreenRect().Overlaps(portrait)) << "the trackers under it";
    }
    for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
      if (!unit->TitleUI() || FLM_Extentions::IsTownNPC(unit->SpeciesType)) continue;
      if (RectTransform& name = RectTransform::Of(*unit->TitleUI()->Object().Find("Plate")); name.IsShown()) {
        for (const Rect& panel : {card, portrait}) EXPECT_FALSE(name.ScreenRect().Overlaps(panel)) << unit->NickName;
      }
    }
  };
  // Loot told during the opening talk is shown once it ends.
  ui.WaitForText("Emberfall wakes");
  PostItemGain("Slime Jelly", 2);
  const std::string loot = Chatting::Instance()->CenterBox().Text();
  ASSERT_FALSE(loot.empty());
  expectClear("quest_talk_over_new_loot");
  for (const char* line : {"Emberfall wakes", "Another traveller", "So you are the newcomer.",
                           "I heard you need a strong arm, elder.", "I am Osric."}) {
    Talk(line);
  }
  WaitFor(kMeetTheElder, false);
  ui.WaitForHidden("BaseYou");
  ui.Run(0.2);
  EXPECT_TRUE(ui.IsShown("LeftBase")) << "the trackers come back once the talk is over";
  EXPECT_TRUE(ui.IsShown("CenterChatObj")) << "the loot is told once the talk is over";
  EXPECT_EQ(Chatting::Instance()->CenterBox().Text(), loot);
  // Loot shown as a talk begins.
  PostItemGain("Slime Jelly", 1);
  ui.WaitForShown("QuestTitle");
  ui.Tap("BgBtn");
  ui.WaitForText("You found me.");
  expectClear("quest_talk_over_shown_loot");
}

// The window lists what the store holds, offers the claim once the goal is met, and pays into the bag.
TEST_F(QuestScenario, TheQuestWindowShowsTheChainAndClaimsAReward) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ASSERT_TRUE(QuestUI::IsOpen());
  // The tutorial's six and the first quest are done, and the second under way.
  ASSERT_EQ(QuestUI::Instance()->MainEntries().size(), 8u);
  ASSERT_TRUE(QuestUI::Instance()->MainEntryOf(kSlimes));
  // Below the one under way, the done ones from the last done back to the first.
  std::vector<Ref<QuestItemSlot>> onScreen = QuestUI::Instance()->MainEntries();
  std::ranges::sort(onScreen, {}, [](const Ref<QuestItemSlot>& entry) { return entry->Object().SiblingIndex(); });
  std::vector<uint32_t> order;
  for (const Ref<QuestItemSlot>& entry : onScreen) order.push_back(entry->QuestTable()->Index);
  EXPECT_EQ(order, (std::vector<uint32_t>{kSlimes, kMeetTheElder, 905, 904, 903, 902, 806, 801}));
  EXPECT_TRUE(ui.Shows("(0/5)"));
  EXPECT_FALSE(ui.IsShown("RewardBtn"));
  EXPECT_FALSE(ui.IsShown("GiveUpBtn"));
  // A kill that counts shows in the detail, and every row stays as it was, in its place.
  const std::vector<Ref<QuestItemSlot>> rows = QuestUI::Instance()->MainEntries();
  Script().Push(STC_QUEST_UPDATE_NTFT{.QuestUpdateInfo = {QuestRunInfoT{.QuestIndex = kSlimes, .ProgresValue = 2}}});
  ui.WaitUntil([this] { return ui.Shows("(2/5)"); }, "the kill counted in the detail");
  EXPECT_EQ(QuestUI::Instance()->MainEntries(), rows) << "an update made the window's rows anew";
  // The background's embers drift between the tabs and panels: none shows through the solid list, none on the
  // window's edges.
  {
    SceneObject& embers = ui.Find("Quest/BgEffect");
    const Rect list = RectTransform::Of(ui.Find("MainObj")).ScreenRect();
    const Rect room = RectTransform::Of(ui.Find("QuestTabs"))
                          .ScreenRect()
                          .Union(RectTransform::Of(ui.Find("QuestPanels")).ScreenRect());
    const Rect window = RectTransform::Of(ui.Find("Quest/Base")).ScreenRect();
    ExpectBackdropBetween(embers, list, room, window);
  }
  ui.Tap("CloseBtn");
  ui.Run(0.5);

  // A main quest whose goal is met is reported in its talk at once.
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
  Talk("The fields are quiet again.");
  TakeReward(kSlimes);
  Talk("The slimes were fleeing something.");
  Talk("Then I will break their camp.");
  WaitFor(kRaiders, false);

  // A side quest is claimed in the window.
  quest::ReqStartQuest(kMirasCart);
  WaitFor(kMirasCart, false);
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kGoblin, 4);
  ui.WaitUntil([] { return Quests().IsQuestClear(kMirasCart); }, "the hunt");
  Talk("A map? Taken from a goblin?");  // The raiders fell too.
  TakeReward(kRaiders);
  Talk("The goblins marked a door");
  ui.WaitForHidden("BaseYou");
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ASSERT_EQ(QuestUI::Instance()->MainEntries().size(), 11u);  // Filled again, never listed twice.
  ui.Tap(QuestUI::Instance()->MainEntryOf(kMirasCart)->Object());
  ui.WaitForShown("RewardBtn");
  EXPECT_TRUE(ui.Shows("(4/4)"));
  ui.Screenshot("quest_window");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap("RewardBtn");
  WaitFor(kMirasCart, true);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 2);
  ExpectSameItems(anna);
  ui.Run(2.5);
  ui.WaitForHidden("RewardBtn");
}

TEST_F(QuestScenario, AQuestTakenOutOfTurnIsRefusedAndNothingWaits) {
  PlayOnTheChain();
  WaitUntilFree();
  quest::ReqStartQuest(kRaiders);
  quest::ReqRewardQuest(kSlimes);
  ui.Run(0.5);
  EXPECT_FALSE(Quests().GetQuestInfo(kRaiders));
  EXPECT_FALSE(Quests().GetQuestInfo(kSlimes)->Reward);
  ui.Screenshot("quest_refused");
}

// Mira's story opens once the raiders are dealt with: the helper offers it, walks there, and her talk ends in the
// accept window.
TEST_F(QuestScenario, AStoryQuestIsOfferedOnceItsPrerequisiteIsDone) {
  PlayOnTheChain();
  WaitUntilFree();
  WaitFor(kSlimes, false);
  const auto offered = [](int32_t quest) {
    const auto& slots = QuestHelperUI::Instance()->Slots();
    const auto slot = slots.find(static_cast<uint32_t>(quest));
    return slot != slots.end() && slot->second && !slot->second->Info();
  };
  EXPECT_FALSE(offered(kMerchantsStory));
  quest::ReqQuestSkip(kSlimes);
  WaitFor(kSlimes, true);
  ui.WaitUntil([&] { return offered(kMirasCart); }, "the side quest on offer");
  EXPECT_FALSE(offered(kMerchantsStory));
  quest::ReqStartQuest(kRaiders);
  WaitFor(kRaiders, false);
  quest::ReqQuestSkip(kRaiders);
  WaitFor(kRaiders, true);
  ui.WaitUntil([&] { return offered(kMerchantsStory); }, "the story on offer");

  SceneObject& entry = QuestHelperUI::Instance()->Slots().at(kMerchantsStory)->Object();
  ui.Tap(entry);
  ui.WaitForText("Walk ");
  ui.Run(0.3);
  ui.Tap("Button_OK");
  // The entry glows while the player walks, and the walk's end starts the story's talk and puts the glow out.
  EXPECT_TRUE(entry.Find("QuestPlay")->ActiveSelf());
  ui.WaitForText("You want to hear about the Lord of Cinders?");
  EXPECT_FALSE(entry.Find("QuestPlay")->ActiveSelf());
  Talk("You want to hear about the Lord of Cinders?");
  Talk("I saw him once");
  ui.WaitForShown("AcceptBtn");
  EXPECT_TRUE(ui.Shows("The Merchant's Story"));
  ui.Screenshot("quest_accept");
  ui.Tap("AcceptBtn");
  WaitFor(kMerchantsStory, false);
  ui.WaitForHidden("AcceptBtn");
  EXPECT_FALSE(DirectingPauses::Get().LogicPause);
}

// An NPC that the player chose lists the quests it offers.
TEST_F(QuestScenario, AChosenNpcOffersItsQuests) {
  PlayOnTheChain();
  WaitUntilFree();
  const Ref<Unit2D> mira = PastTheSlimesToMira();
  ASSERT_TRUE(mira);
  mira->OnClickted(true);
  ui.WaitForShown("BaseSelect");
  ui.Run(1.5);
  ui.Screenshot("quest_npc_offers");
  EXPECT_TRUE(ui.Shows("Mira's Lost Cart"));
  SceneObject& offers = ui.Find("SelectContent");
  ASSERT_GE(offers.ChildCount(), 1);
  EXPECT_FLOAT_EQ(RectTransform::Of(offers.Child(0)).Size().y, 66.5F) << "a name of one line";
}

// A kind character is greeted by the merchant before her quests: her lines type on the choice panel beside her
// portrait, the next tap goes on and the skip goes to the quests; a wicked one hears a warning that cannot be skipped
// and whose end opens the quests.
TEST_F(QuestScenario, AMerchantGreetsByTheCharactersTendBeforeHerQuests) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  anna.tend = 600;
  sandbox::SkipOpeningQuest(World(), anna);
  EnterWorld(anna);
  WaitUntilFree();
  const Ref<Unit2D> mira = PastTheSlimesToMira();
  ASSERT_TRUE(mira);
  ActionButton::Instance()->SetAuto(true);
  mira->OnClickted(true);
  ui.WaitForText("Ah, Anna! The whole square speaks well of you.");
  EXPECT_FALSE(ActionButton::Instance()->IsAuto()) << "a greeting stops the hunt";
  EXPECT_TRUE(ui.IsShown("ActorSelectImg"));
  EXPECT_TRUE(ui.IsShown("SkipSelectBtn"));
  EXPECT_FALSE(ui.IsShown("SelectQuest")) << "the quests wait for the greeting";
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  EXPECT_TRUE(ui.IsShown("EndMarkSelect"));
  ui.Screenshot("quest_npc_greets");
  ui.Tap("SelectNext");
  ui.WaitForText("a favour or two to ask");
  ui.Tap("SkipSelectBtn");
  ui.WaitForShown("SelectQuest");
  EXPECT_FALSE(ui.IsShown("SelectNext"));
  EXPECT_FALSE(ui.IsShown("SkipSelectBtn"));
  EXPECT_FALSE(ui.IsShown("EndMarkSelect"));
  EXPECT_TRUE(ui.Shows("Mira's Lost Cart"));

  QuestEventUI::Instance()->OffTalkEventAll();
  CharacterInfo::Instance()->CharInfo.CharTend.Set(-500);
  ui.Run(0.5);
  mira->OnClickted(true);
  ui.WaitForText("You again, Anna.");
  EXPECT_FALSE(ui.IsShown("SkipSelectBtn")) << "this greeting is heard out";
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  ui.Tap("SelectNext");
  ui.WaitForShown("SelectQuest");
  EXPECT_TRUE(ui.Shows("Mira's Lost Cart"));
}

// A travel of the helper that is bound to a hunt turns the auto-hunt on a second after a walk's end, or after a warp.
TEST_F(QuestScenario, ATravelBoundToAHuntHuntsOnceAWalkEndsOrTheServerPutsThePlayerDown) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  WaitFor(kSlimes, false);
  QuestHelperUI& helper = *QuestHelperUI::Instance();
  ActionButton& button = *ActionButton::Instance();
  PathGuiderController& guide = *PathGuiderController::Instance();
  button.SetAuto(false);
  helper._SelectIndex = kSlimes;
  guide.Create(GetNearWalkablePos(Me().Position() + Vec3(3, 0, 0)), false, true);
  ui.WaitUntil([&] { return guide.IsMove(); }, "the walk");
  ui.WaitUntil([&] { return !guide.IsMove(); }, "the walk's end", 10);
  EXPECT_FALSE(button.IsAuto());
  ui.WaitUntil([&] { return button.IsAuto(); }, "the hunt after the walk", 2);
  EXPECT_EQ(helper._SelectIndex, -1);

  button.SetAuto(false);
  helper._SelectIndex = kSlimes;
  sandbox::Staging(World(), anna).Place({11.5f, 0, 0.5f});
  ui.WaitUntil([&] { return button.IsAuto(); }, "the hunt after the warp", 3);
  EXPECT_EQ(helper._SelectIndex, -1);
}

// A main quest's mark over an NPC shows on the minimap too, and a travel of the helper that is bound to a quest talks
// to a town NPC that shows one within reach (5.5 units, the edge included), once.
TEST_F(QuestScenario, AMainQuestsMarkShowsOnTheMinimapAndATravelTalksToTheNpcWithinReach) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  const Ref<Unit2D> elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
  ASSERT_TRUE(elder && elder->TitleUI());
  UnitTitleUI& title = *elder->TitleUI();
  QuestHelperUI& helper = *QuestHelperUI::Instance();
  const auto icons = [] {
    const auto& shown = MiniMapUI::Instance()->Object().Find("Icons")->Children();
    return std::ranges::count_if(shown, [](const SceneObject* icon) { return icon->ActiveSelf(); });
  };
  const auto mark = [&](bool show) { title.ShowQuestMark(show, *elder, TBL::QuestType_Main, true, true); };
  sandbox::Staging stage(World(), anna);
  stage.Place(elder->Position() + Vec3(8, 0, 0));
  ui.Run(1);
  mark(false);
  const auto unmarked = icons();
  helper._SelectIndex = kSlimes;
  mark(true);
  EXPECT_EQ(icons(), unmarked + 1);
  EXPECT_EQ(helper._SelectIndex, kSlimes);  // too far
  mark(false);
  EXPECT_EQ(icons(), unmarked);

  // The server puts the player on a cell's middle; a walk passes the edge of reach, where the mark may show.
  stage.Place(elder->Position() + Vec3(5, 0, 0));
  ui.Run(1);
  Me().Object().SetPosition(elder->Position() + Vec3(5.5f, 0, 0));
  mark(true);
  EXPECT_EQ(helper._SelectIndex, -1) << "at the edge of reach";
}

// A goal met while the tracker shows its quest flashes once, on the quest's entry or on the main line, and the met
// goal's glow pulses, fading out and back in half a second each way. Goals met together flash each, and a glow that
// already pulses goes on in its own time through them.
TEST_F(QuestScenario, EachGoalMetWhileTrackedFlashesOnceAndItsGlowPulsesInHalfASecond) {
  PlayOnTheChain();
  WaitUntilFree();
  WaitFor(kSlimes, false);
  const QuestHelperUI& helper = *QuestHelperUI::Instance();
  const auto entry = [&helper](int32_t quest) -> SceneObject* {
    const auto slots = helper.Slots();
    const auto slot = slots.find(static_cast<uint32_t>(quest));
    return slot != slots.end() && slot->second ? &slot->second->Object() : nullptr;
  };
  const auto flashes = [](SceneObject* shown) { return shown && shown->GetInChildren<EffectUI>(); };
  const auto glow = [](SceneObject* shown) { return shown->Find("CompleteBG")->Get<Image>(); };
  const auto tell = [this](std::vector<std::tuple<int32_t, int32_t, bool>> quests) {
    STC_QUEST_UPDATE_NTFT update;
    for (const auto& [quest, progress, met] : quests) {
      update.QuestUpdateInfo.emplace_back(
          QuestRunInfoT{.QuestIndex = quest, .CompletedState = met, .ProgresValue = progress});
    }
    Script().Push(update);
  };
  SceneObject& line = ui.Find("MainQuestBtnArea");

  tell({{kMirasCart, 1, false}, {kMerchantsStory, 0, false}});
  ui.WaitUntil([&] { return entry(kMirasCart) && entry(kMerchantsStory); }, "the entries of the quests under way");
  tell({{kMirasCart, 4, true}});
  ui.WaitUntil([&] { return flashes(entry(kMirasCart)); }, "the flash of the side quest's met goal");

  // The glow's alpha crosses its middle every half second, as it fades out and back in.
  const Ref<Image> pulsing = glow(entry(kMirasCart));
  std::vector<double> crossings;
  float before = pulsing->Alpha(), least = before, most = before;
  for (int frame = 1; frame <= 90; ++frame) {
    ui.Step();
    const float now = pulsing->Alpha();
    least = std::min(least, now);
    most = std::max(most, now);
    if ((before - 0.5F) * (now - 0.5F) < 0) {
      crossings.push_back((frame - 1 + (before - 0.5F) / (before - now)) * UiDriver::kFrameSeconds);
    }
    before = now;
  }
  EXPECT_LT(least, 0.1F);
  EXPECT_GT(most, 0.9F);
  ASSERT_GE(crossings.size(), 3u) << "the glow stood still or crept";
  for (size_t at = 1; at < crossings.size(); ++at) {
    EXPECT_NEAR(crossings[at] - crossings[at - 1], 0.5, 0.03) << "a half pulse of the glow";
  }
  EXPECT_FALSE(flashes(entry(kMirasCart))) << "the flash is over";

  // The story's goal and the main quest's, met in one burst, flash both; the side quest's glow goes on in its time.
  ui.WaitUntil([&] { return pulsing->Alpha() < 0.3F; }, "the side quest's glow faded");
  tell({{kMerchantsStory, 1, true}, {kSlimes, 5, true}});
  ui.WaitUntil([&] { return flashes(entry(kMerchantsStory)) && flashes(&line); },
               "the flashes of the story's and the main quest's goals, met in one burst");
  EXPECT_FALSE(flashes(entry(kMirasCart))) << "the side quest flashed again as others met theirs";
  ASSERT_EQ(glow(entry(kMirasCart)), pulsing) << "the side quest's row was made anew";
  // Started over, the glow would stand near its start, all but whole.
  EXPECT_LT(pulsing->Alpha(), 0.75F) << "the side quest's glow started over";
}

// Within a burst of the store's changes a main quest under way that meets its goal is told at once, as its talk and
// marks go in the order that the changes came; only finished quests, which a list brings by the hundred, wait.
TEST_F(QuestScenario, AMainQuestMetWithinABurstIsToldAtOnce) {
  PlayOnTheChain();
  WaitUntilFree();
  WaitFor(kSlimes, false);
  // The talk's window may cover the tracker meanwhile.
  SceneObject& line = *QuestHelperUI::Instance()->Object().Find("MainQuestBtnArea");
  SceneObject& glow = *line.Find("CompleteBG");
  QuestManager& quests = *QuestManager::Instance();
  {
    const QuestManager::Burst burst(quests);
    quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = kSlimes, .ProgresValue = 5, .CompletedState = true}));
    EXPECT_TRUE(glow.ActiveInHierarchy()) << "the main quest's met goal waited for the burst's end";
  }
  ui.WaitUntil([&] { return static_cast<bool>(line.GetInChildren<EffectUI>()); }, "the flash of the met goal");
}

// The first stage of a chain of achievements is claimed in the window, and the second takes its progress over.
TEST_F(QuestScenario, AnAchievementIsClaimedAndItsNextStageTakesOver) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  sandbox::Staging(World(), anna).SetLevel(6);
  EnterWorld(anna);
  WaitUntilFree();
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 3);
  ui.WaitUntil([] { return Quests().IsQuestClear(kSlimeSlayer); }, "the first stage");
  // The helper offers the claim, and the quest window shows it first.
  ui.WaitUntil([] { return QuestHelperUI::Instance()->Slots().contains(kSlimeSlayer); }, "the helper's entry");
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap("Toggle_Achievement");
  ui.Run(0.5);
  ASSERT_FALSE(QuestUI::Instance()->AchievementEntries().empty());
  ui.Screenshot("quest_achievements");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap("StateBtn");
  ui.WaitUntil([] { return Quests().GetQuestInfo(kBogBane) != nullptr; }, "the next stage");
  EXPECT_FALSE(Quests().GetQuestInfo(kSlimeSlayer));
  EXPECT_EQ(Quests().GetQuestInfo(kBogBane)->ProgresValue, 3);
  EXPECT_FALSE(Quests().GetQuestInfo(kBogBane)->CompletedState);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 2);
  ExpectSameItems(anna);
  ui.Run(0.3);
  EXPECT_TRUE(ui.Shows("3/10"));
  EXPECT_FALSE(QuestHelperUI::Instance()->Slots().contains(kSlimeSlayer));
}

// An achievement that ends its chain stays claimed when the player comes back with another hero's change: the list
// asked for anew offers no second claim.
TEST_F(QuestScenario, AClaimedLastStageStaysClaimedAfterChangingHero) {
  constexpr int32_t kGrowingStrong = 4101;
  sandbox::Character& anna = Stage(kFighter, "Anna");
  sandbox::Staging(World(), anna).SetLevel(6);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitUntil([] { return Quests().IsQuestClear(kGrowingStrong); }, "the level reached");
  quest::ReqRewardAchievement(kGrowingStrong);
  ui.WaitUntil([] { return Quests().GetQuestInfo(kGrowingStrong) && Quests().GetQuestInfo(kGrowingStrong)->Reward; },
               "the reward");
  WaitUntilFree();

  const auto asked = Script().Count(PacketID::CTS_ACHIEVEMENT_LIST_REQ);
  NetworkClient::Instance()->GotoCharacterSelect();
  ui.WaitForScene(scene_names::kSelectCharacter);
  ui.WaitUntil([] { return !LoadingUI::Instance()->IsShown(); });
  ui.EnterAs("Anna");
  WaitUntilFree();
  ui.WaitUntil([&] { return Script().Count(PacketID::CTS_ACHIEVEMENT_LIST_REQ) > asked; }, "the list asked anew");
  ui.Run(0.5);
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap("Toggle_Achievement");
  ui.Run(0.5);
  const auto held = Quests().GetQuestInfo(kGrowingStrong);
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->Reward);
  bool listed = false;
  for (const Ref<QuestItemSlot>& entry : QuestUI::Instance()->AchievementEntries()) {
    if (!entry->QuestTable() || entry->QuestTable()->Index != static_cast<uint32_t>(kGrowingStrong)) continue;
    listed = true;
    EXPECT_FALSE(entry->Object().Find("StateBtn")->ActiveInHierarchy()) << "no second claim";
    EXPECT_TRUE(entry->Object().Find("CompleteBtn")->ActiveInHierarchy());
    EXPECT_FALSE(entry->Object().Find("CompleteBG")->ActiveInHierarchy())
        << "a claimed achievement is told by its check and its dim title, under no finished background";
    EXPECT_EQ(entry->Object().Find("QuestTitle")->Get<Text>()->GetColor(), Color::Bytes(93, 94, 110));
  }
  EXPECT_TRUE(listed);
  ui.Screenshot("quest_achievement_claimed");
}

// A talk whose first row is missing goes straight to its accept window, and a reward whose answer is lost to a cut
// leaves nothing up: the player goes on, and may claim again.
TEST_F(QuestScenario, AMissingTalkAndALostRewardLeaveThePlayerFree) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  quest::ReqQuestSkip(kSlimes);
  WaitFor(kSlimes, true);
  // The sample content has every row; this test takes one away.
  const_cast<TBL::FLM_Quest::Quest&>(*TableManager::GetQuest(kMirasCart)).StartTalkIndex = 999999;
  QuestEventUI::Instance()->StartSubQuestEvent(kMirasCart);
  ui.WaitForShown("AcceptBtn");
  EXPECT_FALSE(ui.IsShown("BaseYou"));
  ui.Tap("AcceptBtn");
  WaitFor(kMirasCart, false);
  EXPECT_FALSE(DirectingPauses::Get().LogicPause);

  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kGoblin, 4);
  ui.WaitUntil([] { return Quests().IsQuestClear(kMirasCart); }, "the hunt");
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap(QuestUI::Instance()->MainEntryOf(kMirasCart)->Object());
  ui.WaitForShown("RewardBtn");
  Script().CutOn(PacketID::CTS_QUEST_FINISH_REQ);
  ui.Tap("RewardBtn");
  ui.WaitUntil([] { return !RewardDisplayer::IsOpen(); }, "the reward window to close");
  WaitUntilFree();
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsPlayingTalkEvent(); }, "no talk");
  EXPECT_FALSE(DirectingPauses::Get().LogicPause);
  const auto cart = Quests().GetQuestInfo(kMirasCart);
  ASSERT_TRUE(cart);
  EXPECT_FALSE(cart->Reward);
  ExpectSameItems(anna);
}

// The story book opens on the newest chapter, page by page.
TEST_F(QuestScenario, TheStoryBookOpensTheChaptersOfTheFinishedQuests) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap("Toggle_Story");
  ui.Run(0.5);
  const MainQuestDescUI& book = *MainQuestDescUI::Instance();
  EXPECT_EQ(book.ChapterCount(), 3);
  EXPECT_TRUE(ui.Shows("III. A Name in the Dark"));
  EXPECT_TRUE(ui.Shows("Malgor"));
  EXPECT_EQ(book.CurrentPage(), 1);
  EXPECT_FALSE(ui.Get<Button>("LeftPageBtn").Interactable());
  bool tapped = false;
  for (const Ref<SceneObject>& chapter : ui.FindAll("BG")) {
    const Ref<SceneObject> title = chapter->Parent()->Find("Title");
    if (!title || title->Get<Text>()->GetText() != "I. The Newcomer") continue;
    ui.Tap(*chapter);
    tapped = true;
  }
  EXPECT_TRUE(tapped);
  ui.Run(0.3);
  EXPECT_TRUE(ui.Shows("Emberfall sits where the old road leaves the hills"));
  ui.Screenshot("story_book");
  if (book.PageCount() > 1) {
    ui.Tap("RightPageBtn");
    ui.Run(0.2);
    EXPECT_EQ(book.CurrentPage(), 2);
    EXPECT_TRUE(ui.Get<Button>("LeftPageBtn").Interactable());
  }
}

// Down the chapel's stair and through the crypt's first door: the trigger there completes the quest of the way in,
// pays it, and the next quest's talk begins in the crypt. Its way out goes and comes back with the left edge.
TEST_F(QuestScenario, TheCryptsDoorCompletesTheQuestOfTheWayIn) {
  sandbox::Character& anna = WalkIntoTheCrypt();
  // The crypt has a way out, which goes and comes back with the left edge.
  EXPECT_TRUE(ui.IsShown("LeftMenu/Exit"));
  LeftMenuUI::Instance()->SetActive(false);
  EXPECT_FALSE(ui.IsShown("LeftMenu/Exit"));
  LeftMenuUI::Instance()->SetActive(true);
  EXPECT_TRUE(ui.IsShown("LeftMenu/Exit"));
  ui.TapAt(OnScreen({-8.5f, 0, -12.5f}));
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the door's reward");
  EXPECT_TRUE(Quests().IsTriggerQuest());  // Stored once the reward closes.
  TakeReward(kSunkenDoor);
  EXPECT_FALSE(Quests().IsTriggerQuest());
  ExpectSameItems(anna);
  Talk("The dead of the crypt do not rest.");
}

// The tracker's paid journey to the crypt lands past its first door, which completes the quest of the way in. (In the
// crypt the tracker walks there instead of selling the journey again.)
TEST_F(QuestScenario, TheTrackersWayToTheCryptEndsThroughItsDoor) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  TakeTheSunkenDoor();
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the raiders' alarm");
  ui.Run(0.5);
  if (ui.IsShown("CloseBtn")) ui.Tap("CloseBtn");  // The new levels' stat points opened the character window.
  ui.TapWhenReady("BgBtn");
  ui.WaitForShown("NeedResourceWindow");
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kCrypt; }, "the crypt", 20);
  ui.WaitForField();
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the door's reward", 10);
  TakeReward(kSunkenDoor);
  ExpectSameItems(anna);
}

// Come down the chapel's stair, the tracker walks the rest of the way, through the door, and sells no journey.
TEST_F(QuestScenario, InTheCryptTheTrackerWalksThroughItsDoor) {
  sandbox::Character& anna = WalkIntoTheCrypt();
  if (ui.IsShown("CloseBtn")) ui.Tap("CloseBtn");  // The new levels' stat points opened the character window.
  ui.WaitForHidden("MapBanner");
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the crypt's opening", 30);
  ui.TapWhenReady("BgBtn");
  WaitFor(kSunkenDoor, true);
  EXPECT_FALSE(ui.IsShown("NeedResourceWindow"));
  ExpectSameItems(anna);
}

// A story sequence's end step completes the quest that the talk is on, as a trigger of the map would, and pays it.
TEST_F(QuestScenario, ASequencesEndStepCompletesTheQuestOfTheTalk) {
  PlayOnTheChain();
  WaitUntilFree();
  TakeTheSunkenDoor();
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the raiders' alarm");
  QuestEventUI::Instance()->SetNowQuest(TableManager::GetQuest(kSunkenDoor));
  // The opening vision, cut down to that one step.
  constexpr uint32_t kVision = 5001;
  auto& step = const_cast<TBL::FLM_Directing::Directing&>(*TableManager::GetDirection(kVision));
  const auto kept = std::pair(step.DirectingType, step.NextIndex);
  step.DirectingType = TBL::DirectingType_EndGameEnd;
  step.NextIndex = 0;
  TinyEventManager::Instance()->RunDireting(kVision);
  TakeReward(kSunkenDoor);
  std::tie(step.DirectingType, step.NextIndex) = kept;
}

// The fold slides the trackers out to the left, and back again.
TEST_F(QuestScenario, TheFoldSlidesTheTrackersAwayAndBack) {
  PlayOnTheChain();
  WaitUntilFree();
  ui.WaitForShown("QuestTitle");
  SceneObject& trackers = ui.Find("LeftMenu/Trackers");
  ui.Tap("LeftMenu/FoldBtn");
  ui.Run(0.08);
  EXPECT_TRUE(trackers.ActiveSelf());
  EXPECT_LT(trackers.LocalPosition().x, 0);
  ui.WaitForHidden("QuestTitle");
  EXPECT_TRUE(LeftMenuUI::Instance()->IsHideMenu());
  ui.Tap("LeftMenu/FoldBtn");
  ui.WaitForShown("QuestTitle");
  ui.Run(0.3);
  EXPECT_EQ(trackers.LocalPosition().x, 0);
  EXPECT_FALSE(LeftMenuUI::Instance()->IsHideMenu());
}

// The left edge's tabs take turns: the party list takes the quest tracker's place, and tapping the open tab again
// shows neither; a new member marks the tab while it is off, and the fold takes the party list along.
TEST_F(QuestScenario, TheLeftTabsTakeTurnsWithThePartyList) {
  PlayOnTheChain();
  WaitUntilFree();
  ui.WaitForShown("QuestTitle");
  ui.Tap("PartyToggle");
  ui.WaitUntil([] { return PartyUI::IsOpen(); }, "the party list");
  ui.WaitForHidden("QuestTitle");
  EXPECT_FALSE(ui.Get<Toggle>("QuestToggle").IsOn());
  ui.Run(0.3);
  ui.Screenshot("left_menu_party");

  ui.Tap("LeftMenu/FoldBtn");
  ui.WaitUntil([] { return !PartyUI::IsOpen(); }, "the folded party list");
  ui.Tap("LeftMenu/FoldBtn");
  ui.WaitUntil([] { return PartyUI::IsOpen(); }, "the unfolded party list");
  EXPECT_TRUE(ui.Get<Toggle>("PartyToggle").IsOn());

  ui.Tap("PartyToggle");
  ui.WaitUntil([] { return !PartyUI::IsOpen(); }, "the closed party list");
  EXPECT_FALSE(ui.IsShown("QuestTitle"));
  LeftMenuUI::Instance()->OnPartyNew(true);
  EXPECT_TRUE(ui.IsShown("Party_New"));
  ui.Tap("PartyToggle");
  ui.WaitUntil([] { return PartyUI::IsOpen(); }, "the party list again");
  EXPECT_FALSE(ui.IsShown("Party_New"));
  ui.Tap("QuestToggle");
  ui.WaitForShown("QuestTitle");
  EXPECT_FALSE(PartyUI::IsOpen());
  EXPECT_FALSE(ui.Get<Toggle>("PartyToggle").IsOn());
}

// In the crypt no party may be formed: the party tab says so and gives the edge back to the last of the quest and
// mission tabs.
TEST_F(QuestScenario, TheCryptRefusesThePartyTab) {
  InTheCrypt();
  ASSERT_EQ(NetworkClient::Instance()->MapIndex, kCrypt);
  for (const char* last : {"MissionToggle", "QuestToggle"}) {
    ui.Tap(last);
    ui.Run(0.2);
    ui.Tap("PartyToggle");
    ui.WaitForText("Parties are not allowed here.");
    ui.Run(0.2);
    EXPECT_FALSE(PartyUI::IsOpen());
    EXPECT_FALSE(ui.Get<Toggle>("PartyToggle").IsOn());
    EXPECT_TRUE(ui.Get<Toggle>(last).IsOn()) << last;
  }
}

// A quest's journey shows its price and what the bag holds, each beside its coin: also a free one, which its row prices
// in money (a walk to the elder from the crypt).
TEST_F(QuestScenario, AJourneysPriceAndPurseShowTheirCoin) {
  InTheCrypt();
  constexpr uint32_t kToTheElder = 1201, kToTheField = 1002;
  for (const auto& [teleport, price] : {std::pair{kToTheElder, "Free"}, std::pair{kToTheField, "300"}}) {
    ASSERT_TRUE(AskQuestTeleportPrice(teleport, {}));
    ui.WaitForShown("NeedResourceWindow");
    ui.Run(0.4);
    EXPECT_EQ(ui.TextOf("NeedResourceWindow/Need"), price);
    EXPECT_TRUE(ui.Get<Image>("NeedResourceWindow/NeedIcon").HasPicture()) << teleport;
    EXPECT_TRUE(ui.Get<Image>("NeedResourceWindow/HaveIcon").HasPicture()) << teleport;
    if (teleport == kToTheElder) ui.Screenshot("quest_journey_free");
    ui.Tap("NeedResourceWindow/Button_Cancel");
    ui.WaitForHidden("NeedResourceWindow");
  }
}

}  // namespace
}  // namespace farland
