// The help around the fighting: unlock notices, the getting-stronger tips, and a content guide's walkthrough.

#include <algorithm>

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/layout.h"
#include "sandbox/field/experience.h"
#include "sandbox/messages/quests.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/character/view/tend_tree_ui.h"
#include "ui/features/items/view/craft_ui.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/features/mission/view/contents_unlock_ui.h"
#include "ui/features/mission/view/guide_ui.h"
#include "ui/features/mission/view/strong_help_ui.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

constexpr int32_t kTendTreeGuide = 2, kCraftGuide = 3, kPolyGuide = 5, kPetGuide = 6;

class GuidesScenario : public ItemScenario {
 protected:
  // Asks the quest guide for its move hint, unlocked and from nothing, and waits for its frame.
  GuideUI& ShowMoveHint() {
    GuideUI& hint = *GuideUI::Instance();
    hint.GuiderLock = false;
    hint.ClearGuide();
    hint.GuidePlayer(GuideType::MOVEQUEST);
    ui.WaitUntil([&] { return hint.FocusTarget() && hint.IsOnGuider(); }, "the hint");
    return hint;
  }
};

// The hints of a new character wait on the tutorial's first map while it is at level 4 or below, and on no other map.
TEST_F(GuidesScenario, TheHintsWaitOnTheTutorialsFirstMapUntilLevelFive) {
  PlayAs(kFighter);
  WaitUntilFree();
  const GuideUI& guide = *GuideUI::Instance();
  EXPECT_FALSE(guide.GuiderLock);
  struct Case {
    int32_t level;
    std::string map;
    bool locked;
  };
  for (const Case& c : {Case{4, "map_tutorial_10001", true}, Case{4, "map_town", false},
                        Case{5, "map_tutorial_10001", false}, Case{1, "map_tutorial_10001", true}}) {
    CharacterInfo::Instance()->CharInfo.CharLv.Set(c.level);
    Template::Decode("<MapController map='" + c.map + "' graph='map_town/graph'/>", "test")->Instantiate();
    EXPECT_EQ(guide.GuiderLock, c.locked) << c.map << " at level " << c.level;
  }
}

TEST_F(GuidesScenario, ReachingTheCryptsLevelShowsItsNoticeForAMomentAndAnotherUnlockStartsItAgain) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);  // The crypt's quest is the tutorial's enchant.
  const sandbox::Staging staging(World(), anna);
  staging.SetLevel(9);
  EnterWorld(anna);
  WaitUntilFree();
  ContentsUnlockUI& notice = *ContentsUnlockUI::Instance();
  ui.WaitUntil([] { return UserInfo::Instance()->IsCharacterLoadDone; }, "the character loaded");
  sandbox::GainExp(World(), anna, 4000);  // a level, and the broadcast that tells of it
  ui.WaitUntil([] { return CharacterInfo::Instance()->CharInfo.CharLv.Get() >= 10; }, "the level-up");
  ASSERT_EQ(CharacterInfo::Instance()->CharInfo.CharLv.Get(), 10);
  ui.Run(1.5);
  EXPECT_FALSE(notice.IsUnLockContentsViewing());
  ui.Run(0.6);
  ASSERT_TRUE(notice.IsUnLockContentsViewing());
  EXPECT_TRUE(ui.Shows("The Crypt"));
  EXPECT_FALSE(ui.Shows("Crypt Depths"));  // its quest is not done
  SceneObject& holder = ui.Find("ContentsUnlock/TitleEffect");
  const auto motes = [&holder] { return holder.Children().size(); };
  EXPECT_EQ(motes(), 1U) << "the title's motes come with the notice";
  ui.Screenshot("unlock_notice");

  // A second unlock while the first is shown starts both moments again: the first one's end does not cut it short.
  ui.Run(1.5);
  notice.UpdateLV(10);
  ui.Run(1.0);
  EXPECT_TRUE(notice.IsUnLockContentsViewing());
  ui.Run(1.1);
  EXPECT_TRUE(notice.IsUnLockContentsViewing());
  ui.Run(1.5);
  EXPECT_TRUE(notice.IsUnLockContentsViewing());
  ui.Run(0.6);
  EXPECT_FALSE(notice.IsUnLockContentsViewing());
  EXPECT_EQ(motes(), 0U) << "and are given back when it goes";
  notice.UpdateLV(10);
  ui.Run(2.1);
  EXPECT_EQ(motes(), 1U) << "the next notice makes its own";
  ui.Run(0.8);
  ui.Screenshot("unlock_notice_alone");
}

TEST_F(GuidesScenario, TheTipsListInOrderAndALinkLeadsToItsScreen) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Tips");
  ui.Run(0.5);
  ASSERT_TRUE(StrongHelpUI::IsOpen());
  EXPECT_TRUE(ui.Shows("Every level of enchantment"));
  // One row a tip, by its order: no tip comes twice.
  std::vector<std::string> rows;
  for (const SceneObject* row : ui.Find("StrongHelpContent").Children()) rows.push_back(row->Name());
  EXPECT_TRUE(std::ranges::is_sorted(rows));
  EXPECT_EQ(std::ranges::adjacent_find(rows), rows.end()) << "a tip listed twice";
  ui.Tap("002/ClickBtn");
  ui.Run(0.2);
  ui.Screenshot("getting_stronger");
  ui.Tap("StrongHelpLinkBtn");
  ui.Run(0.5);
  EXPECT_FALSE(StrongHelpUI::IsOpen());
  EXPECT_TRUE(SkillUIController::IsOpen());
}

// The hint for a kill quest frames the attack button while the player has attacks to learn; once they are used up,
// asking for it brings out the auto-battle button and frames that instead, as the auto hint does.
TEST_F(GuidesScenario, TheKillHintsFrameTheAttackOrTheAutoButton) {
  PlayAs(kFighter);
  WaitUntilFree();
  GuideUI& hint = *GuideUI::Instance();
  hint.GuiderLock = false;
  struct Step {
    GuideType asked;
    int32_t attacksLeft;
    const char* framed;
    GuideType shown;
  };
  const Step steps[] = {
      {GuideType::KILLMONSTERATTACK, 2, "Attack", GuideType::KILLMONSTERATTACK},
      {GuideType::KILLMONSTERATTACK, 0, "Auto", GuideType::KILLMONSTERAUTO},
      {GuideType::KILLMONSTERAUTO, 0, "Auto", GuideType::KILLMONSTERAUTO},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.framed);
    hint.AttackBtnCount = step.attacksLeft;
    hint.GuidePlayer(step.asked);
    ui.WaitUntil([&] { return hint.FocusTarget() && hint.FocusTarget()->Name() == step.framed; }, step.framed);
    EXPECT_EQ(hint.FocusTarget()->Parent()->Name(), "CombatButtons");
    EXPECT_EQ(hint.NowGuideType(), step.shown);
    const Ref<SceneObject> frame = hint.FocusTarget()->Find("FocusEffect");
    EXPECT_TRUE(frame && frame->ActiveInHierarchy());
    ExpectGuideClear(ui, "QuestGuide", hint.FocusTarget());
  }
  hint.ClearGuide();
}

// The move hint frames the tracker's main quest whole, though the tracker's list cuts what leaves it; a newcomer's
// left menu turns back to the quests for it.
TEST_F(GuidesScenario, TheMoveHintFramesTheTrackersQuestWhole) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  sandbox::ReachMainQuest(World(), anna, 903);  // a talk, in the middle of the tutorial's quests
  EnterWorld(anna);
  WaitUntilFree();
  ASSERT_FALSE(QuestManager::Instance()->IsTutorialClear());
  // The talk's own tutorial step is put away: the hint comes only while no step runs.
  ui.WaitUntil([] { return TutorialUI::Instance()->IsTutorialOn(); }, "the talk's tutorial step");
  TutorialUI::Instance()->ClearTutorial();
  TutorialUI::Instance()->OnUI(false);
  ui.Run(1.1);
  ui.Tap("PartyToggle");
  ui.WaitForHidden("QuestHelper/Base");
  GuideUI& hint = ShowMoveHint();
  EXPECT_EQ(hint.FocusTarget()->Name(), "MainQuestBtnArea");
  EXPECT_TRUE(ui.IsShown("QuestHelper/Base")) << "the left menu stayed on the party";
  ExpectGuideClear(ui, "QuestGuide", hint.FocusTarget(), nullptr, "move_hint");
  hint.ClearGuide();
}

// Once the tutorial's quests are done, the move hint frames the tracker's button of the main quest.
TEST_F(GuidesScenario, AfterTheTutorialTheMoveHintFramesTheTrackersButton) {
  sandbox::Character& anna = Stage(kFighter, "Anna", true);
  sandbox::SkipOpeningQuest(World(), anna);
  EnterWorld(anna);
  WaitUntilFree();
  ASSERT_TRUE(QuestManager::Instance()->IsTutorialClear());
  GuideUI& hint = ShowMoveHint();
  EXPECT_EQ(hint.FocusTarget()->Name(), "BgBtn");
  EXPECT_EQ(hint.FocusTarget()->Parent()->Name(), "MainQuestBtnArea");
  hint.ClearGuide();
}

TEST_F(GuidesScenario, AContentGuideWalksTheTendTreeAndTheServerPaysItsItemsOnce) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ContentQuest& guide = *ContentQuest::Instance();
  guide.PlayContentQuest(kTendTreeGuide);
  EXPECT_TRUE(guide.IsContentQuestDoing());
  TendTreeUI::Instance()->Open();
  ui.WaitUntil([&] { return guide.FocusTarget() && ui.IsShown("FocusEffect"); }, "the first focus");
  EXPECT_EQ(guide.FocusTarget()->Name(), "NodeDetail");
  ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
  ASSERT_TRUE(ui.IsShown("ContentGuide/TutorialTitleObj"));
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == potions + 3; }, "the guide's potions");
  ui.Screenshot("content_guide");
  for (const char* next : {"ActiveTend", "StatLevelupBtn"}) {
    ui.Tap("ContentGuide/NextBtn");
    ui.WaitUntil([&] { return guide.FocusTarget() && guide.FocusTarget()->Name() == next; }, next);
    ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
  }
  ui.Tap("ContentGuide/NextBtn");
  ui.Run(0.3);
  EXPECT_FALSE(guide.IsContentQuestDoing());
  EXPECT_FALSE(guide.IsContentQuestPlaying);

  // Opened again, the guide is paid for no more.
  guide.PlayContentQuest(kTendTreeGuide);
  TendTreeUI::Instance()->Close();
  ui.Run(0.5);
  TendTreeUI::Instance()->Open();
  ui.Run(0.6);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
  ExpectSameItems(anna);
}

class CraftGuideScenario : public GuidesScenario, public testing::WithParamInterface<bool> {};

// The craft guide frames the class filter, the first recipe's detail button, the needed items and the craft button in
// turn, each with its line clear of it, and is paid on opening. Without the fee the greyed craft button stands in the
// craft button's place, and the guide frames that one.
TEST_P(CraftGuideScenario, FramesTheFilterTheRecipesTheItemsAndTheCraftButton) {
  const bool broke = GetParam();
  sandbox::Character& anna = Stage(kFighter, "Anna");
  if (broke) {
    constexpr int32_t kZen = 11040101;
    if (const auto* purse = anna.inventory.FindByIndex(kZen)) anna.inventory.Take(purse->ItemSeq, purse->ItemCount);
  }
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ContentQuest& guide = *ContentQuest::Instance();
  guide.PlayContentQuest(kCraftGuide);
  CraftUI::Instance()->OnUI(true);
  for (const char* step : {"ClassFilter", "DetailBtn", "NeedItems", broke ? "CraftDisableBtn" : "DoCraftBtn"}) {
    ui.WaitUntil([&] { return guide.FocusTarget() && guide.FocusTarget()->Name() == step; }, step);
    EXPECT_TRUE(guide.FocusTarget()->ActiveInHierarchy()) << step << " is framed while it shows";
    ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
    ui.Run(0.5);
    ui.Screenshot(fmt::format("craft_guide_{}_{}", broke ? "broke" : "paying", step));
    ui.Tap("ContentGuide/NextBtn");
  }
  ui.Run(0.3);
  EXPECT_FALSE(guide.IsContentQuestDoing());
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
}
INSTANTIATE_TEST_SUITE_P(Guides, CraftGuideScenario, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Broke" : "Paying"; });

// The costume and pet guides point at their window's first control on opening, are paid once the player picks the
// page they name, and walk the rest by the next button.
TEST_F(GuidesScenario, TheCostumeAndPetGuidesWalkTheirWindowsAndArePaidWhenThePageIsChosen) {
  struct Walk {
    int32_t key;
    void (*open)();
    void (*close)();
    const char* first;
    std::vector<const char*> rest;
  };
  const Walk walks[] = {
      {kPolyGuide,
       [] { PolyUI::Instance()->Open(); },
       [] { PolyUI::Instance()->Close(); },
       "DesignToggle",
       {"NowBuffToggle", "TotalBuffToggle", "SlotsGrid", "MakeBtn"}},
      {kPetGuide,
       [] { PetUI::Instance()->Open(); },
       [] { PetUI::Instance()->Close(); },
       "HaveBottomToggle",
       {"PetBuffBg", "SlotsGrid", "PetSummonBtn"}},
  };
  PlayAs(kFighter);
  WaitUntilFree();
  ContentQuest& guide = *ContentQuest::Instance();
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.first);
    const int64_t potions = Items().GetItemCountByIndex(kPotion);
    guide.PlayContentQuest(walk.key);
    ASSERT_TRUE(guide.IsContentQuestDoing());
    walk.open();
    ui.WaitUntil([&] { return guide.FocusTarget() && guide.FocusTarget()->Name() == walk.first; }, walk.first);
    ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
    ui.Tap(walk.first);
    ui.WaitUntil([&] { return guide.FocusTarget() && guide.FocusTarget()->Name() == walk.rest.front(); },
                 walk.rest.front());
    ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
    ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == potions + 3; }, "the guide's potions");
    for (size_t step = 1; step < walk.rest.size(); ++step) {
      ui.Tap("ContentGuide/NextBtn");
      ui.WaitUntil([&] { return guide.FocusTarget() && guide.FocusTarget()->Name() == walk.rest[step]; },
                   walk.rest[step]);
      ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
    }
    ui.Run(0.5);
    if (walk.key == kPetGuide) ui.Screenshot("pet_guide");
    ui.Tap("ContentGuide/NextBtn");
    ui.Run(0.3);
    EXPECT_FALSE(guide.IsContentQuestDoing());
    EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
    walk.close();
    ui.Run(0.3);
  }
}

}  // namespace
}  // namespace farland
