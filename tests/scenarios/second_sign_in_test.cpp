// A player who quits and comes back with the same character finds her figures where she left them.

#include <string>

#include "data/state/user_info.h"
#include "tests/scenarios/scenario.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"

namespace farland {
namespace {

constexpr int32_t kGearUp = 801;  // The tutorial's first quest.

// Once the entry has settled, the player panel counts up to the battle power and the top bar tells the bag's weight.
void ExpectHudFilled(GameDriver& ui, const std::string& power) {
  ui.WaitUntil([] { return UserInfo::Instance()->IsCharacterLoadDone; }, "the entry's settle");
  ui.Run(1);
  EXPECT_EQ(ui.TextOf("PowerValue"), power);
  EXPECT_THAT(ui.TextOf("WeightRatio"), testing::MatchesRegex("[0-9]+%"));
}

void TalkThrough(GameDriver& ui) {
  for (int line = 0; line < 12 && QuestEventUI::Instance()->IsPlayingTalkEvent(); ++line) {
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.4);
  }
}

TEST(SecondSignIn, TheHudIsFilledAgainAndTheUnfinishedQuestsVisionIsShownAgain) {
  Sandbox sandbox({.content = BuildFolder() / "content"});
  const TempFolder phone;
  std::string power;
  {
    GameDriver ui(sandbox, {.dataFolder = phone.Path()});
    ui.LaunchToTitle();
    const std::string player = ui.SignInAsGuest();
    sandbox.World().CreateCharacter(sandbox.World().AccountOf(player), kFighter, "Anna");
    ui.GoToCharacters();
    ui.EnterAs("Anna");
    ui.WaitForText("Emberfall wakes");
    TalkThrough(ui);
    ui.WaitUntil([] { return static_cast<bool>(QuestManager::Instance()->GetQuestInfo(kGearUp)); }, "the first quest");
    power = ui.TextOf("PowerValue");
    EXPECT_NE(power, "0");
    ExpectHudFilled(ui, power);
  }
  GameDriver ui(sandbox, {.dataFolder = phone.Path()});
  ui.Launch();
  ui.WaitForTitle();
  ui.GoToCharacters();
  ui.EnterAs("Anna");
  ExpectHudFilled(ui, power);
  // The first quest is held, not yet paid: its lead-in plays again, and its talk does not.
  ui.WaitForText("Emberfall wakes");
  EXPECT_TRUE(QuestEventUI::Instance()->IsPlayingTalkEvent());
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  ui.Screenshot("second_sign_in");
  TalkThrough(ui);
  ui.Run(2);
  EXPECT_FALSE(QuestEventUI::Instance()->IsPlayingTalkEvent());
  EXPECT_FALSE(ui.Shows("So you are the newcomer"));
}

}  // namespace
}  // namespace farland
