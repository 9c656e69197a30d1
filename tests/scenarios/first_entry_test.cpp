#include "data/state/user_info.h"
#include "protocol/messages/login_info.h"
#include "tests/scenarios/scenario.h"
#include "tests/ui/features/lantern/lantern.h"

namespace farland {
namespace {

// The emotions, the PvP taunts and the achievements are asked for together, and the first answer lets the missions
// go: a server slow on the other two holds nothing back.
TEST_F(Scenario, TheFirstEntryAsksItsFirstThreeListsTogetherAndGoesOnAtTheFirstAnswer) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  Script().Ignore(PacketID::CTS_PVP_TAUNT_EMOTICON_INFO_REQ);
  Script().Ignore(PacketID::CTS_ACHIEVEMENT_LIST_REQ);
  ui.GoToCharacters();
  ui.TapText(anna.nick);
  ui.TapWhenReady("SelectAcceptBtn");
  ui.WaitUntil([&] { return Script().Count(PacketID::CTS_ACHIEVEMENT_LIST_REQ) == 1; }, "the achievements asked for");
  EXPECT_EQ(Script().Count(PacketID::CTS_EMOTICON_LIST_REQ), 1);
  EXPECT_EQ(Script().Count(PacketID::CTS_PVP_TAUNT_EMOTICON_INFO_REQ), 1);

  ui.WaitForField();
  EXPECT_EQ(Script().Count(PacketID::CTS_MISSION_LIST_REQ), 1) << "only the emotions are in";
  EXPECT_TRUE(UserInfo::Instance()->IsGetDataFinish);
}

// A feature that the field does not name takes its place in the fetch, once for the first entry.
TEST_F(Scenario, AFeatureOfItsOwnFolderTakesItsPlaceInTheFirstEntry) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  EXPECT_EQ(lantern::State().lit, 1);
  EXPECT_TRUE(lantern::State().litAfterTheData);
}

}  // namespace
}  // namespace farland
