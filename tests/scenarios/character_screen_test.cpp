/*
 * Drives the character selection screen through its widgets and checks the outcome in three
 * places: what the UI shows, what UserInfo holds and what the simulated world stores. Each test
 * stages its heroes before GoToCharacters, then taps and runs the UI forward so that replies and
 * timers can take effect. The cases cover naming, a refused entry, last play time, and deletion
 * with its waiting period.
 */
#include "data/state/user_info.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/character.h"
#include "startup/loading/loading_ui.h"
#include "tests/scenarios/scenario.h"

namespace farland {
namespace {

using ::testing::HasSubstr;

class CharacterScreen : public Scenario {
 protected:
  bool CanEnter() { return ui.Get<Button>("SelectAcceptBtn").Interactable(); }
  // Only for actions that ask yes or no; a plain notice is closed with GlobalOk instead.
  void Confirm(std::string_view button) {
    ui.Tap(button);
    ui.Tap("GlobalYes");
    ui.Run(0.2);
  }
};

TEST_F(CharacterScreen, ARefusedNameIsExplainedAndCanBeMended) {
  Stage(kFighter, "Anna");
  ui.GoToCharacters();
  ui.Tap("NewBtn");
  ui.Tap("MakeCharacterOK");
  EXPECT_TRUE(ui.Shows("4 to 12 letters A to Z, Thai letters or digits, with no accents"));
  const std::pair<const char*, const char*> refused[]{
      {"", "Enter a name"},         {"abc", "4 to 12"}, {"가나다라마바사", "4 to 12"},
      {"two words", "a sign"},      {"ab😀", "a sign"}, {"Zoëcafé", "letters A to Z without accents"},
      {"TheADMIN1", "a word that"}, {"Anna", "already"}};
  for (const auto& [name, reason] : refused) {
    ui.Type("NickInput", name);
    ui.Tap("MakeNickNameOk");
    ui.Run(0.2);
    EXPECT_THAT(ui.TextOf("NoticeMsg"), HasSubstr(reason)) << name;
  }
  // Eight names were tried but only one request may go out, so the other seven must be stopped
  // before sending.
  EXPECT_EQ(Script().Count(PacketID::CTS_CREATE_CHARACTER_REQ), 1);
  ui.Screenshot("character_name_refused");

  // A Hangul syllable has to count as at least two letters: two syllables then reach the minimum
  // of 4, while the seven refused above come to 14 or more, over 12.
  ui.Type("NickInput", "가나");
  ui.Tap("MakeNickNameOk");
  ui.WaitForShown("Details");
  EXPECT_EQ(UserInfo::Instance()->SelectCharName, "가나");

  // After a refused entry the loading screen must be gone and the button usable again, or the
  // player would be stuck.
  Script().Refuse(PacketID::CTS_SELECT_CHARACTER_REQ, ErrorCode::State_Error);
  ui.Tap("SelectAcceptBtn");
  ui.Run(0.2);
  EXPECT_FALSE(LoadingUI::Instance()->IsShown());
  EXPECT_TRUE(ui.CanTap("SelectAcceptBtn"));
}

// A hero who has never played tells no time of leaving; one who has, how long ago.
TEST_F(CharacterScreen, TheLastPlayTimeOfANewHeroIsNone) {
  Stage(kFighter, "Anna");
  Stage(kDancer, "Bella").loggedOutAt = World().UnixNow() - 3 * 3600;
  ui.GoToCharacters();
  ui.WaitUntil([this] { return ui.TextOf("LastConnect") == "-"; }, "Anna's details");
  ui.Screenshot("character_never_played");
  ui.TapText("Bella");
  ui.WaitUntil([this] { return ui.TextOf("LastConnect") == "3 h ago"; }, "Bella's details");
}

TEST_F(CharacterScreen, ADeletionWaitsCanBeCancelledAndEndsByItself) {
  Stage(kFighter, "Anna").guildName = "Wardens";
  Stage(kPolice, "Bruno@2");
  // Their deadline passed 5 seconds ago, so of four staged heroes only two may be listed.
  for (const char* overdue : {"Gone1", "Gone2"}) Stage(kDancer, overdue).deletableAt = World().UnixNow() - 5;
  ui.GoToCharacters();
  ui.WaitForText("Wardens");
  EXPECT_EQ(UserInfo::Instance()->CharInfoList.size(), 2);
  EXPECT_FALSE(World().FindCharacter("Gone2"));
  ui.Tap("DeleteBtn");
  EXPECT_TRUE(ui.Shows("Leave the guild"));
  ui.Tap("GlobalOk");

  // A name marked by a merge has to change, and the deletion then goes by the new one.
  ui.TapText("Bruno@2");
  EXPECT_FALSE(ui.IsShown("SelectAcceptBtn"));
  ui.Tap("RenameOnBtn");
  ui.Type("ReNameInput", "Bruno");
  ui.Tap("ReNameOk");
  ui.WaitForShown("SelectAcceptBtn");
  Confirm("DeleteBtn");
  ASSERT_TRUE(World().FindCharacter("Bruno")->deletableAt);

  // The block on entering belongs to the hero awaiting deletion, so Anna stays playable meanwhile.
  ui.TapText("Anna");
  EXPECT_TRUE(CanEnter());
  ui.TapText("Bruno");
  ui.Run(1.5);
  EXPECT_FALSE(CanEnter());
  ui.Screenshot("character_delete");
  Confirm("CancelDeleteBtn");
  EXPECT_TRUE(CanEnter());
  // Runs longer than the 62 that later suffices to delete Bruno, so his survival shows the cancel
  // really lifted the deadline.
  ui.Run(70, 0.1);
  ASSERT_TRUE(World().FindCharacter("Bruno"));

  Confirm("DeleteBtn");
  ui.Run(62, 0.1);
  EXPECT_FALSE(World().FindCharacter("Bruno"));
  // Bruno was the selected hero, so the selection has to move to the one left.
  EXPECT_EQ(UserInfo::Instance()->SelectCharName, "Anna");
  EXPECT_EQ(ui.FindAll("NewBtn").size(), 2);
}

}  // namespace
}  // namespace farland
