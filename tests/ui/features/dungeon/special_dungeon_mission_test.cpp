#include <gtest/gtest.h>

#include "engine/canvas/widgets.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"

namespace farland {
namespace {

class SpecialDungeonMissionTest : public SampleUiTest {};

// The tower's goal reads as a quest tracker's line not yet done: its title in the tracker's title colour over a white
// description, and no count, whatever a wave told before.
TEST_F(SpecialDungeonMissionTest, TheGoalTakesTheTrackersColoursOfALineNotDone) {
  SceneObject& hud = ui.ShowXml(R"(<Include layout="ui/hud/dungeon_clock"/>)");
  auto& mission = *hud.GetInChildren<SpecialDungeonMissionHelperUI>();
  Text& title = *mission.Object().Find("Title")->Get<Text>();
  Text& desc = *mission.Object().Find("Desc")->Get<Text>();
  Text& count = *mission.Object().Find("CountText")->Get<Text>();
  count.SetText("3/3");
  title.SetColor(Color::Bytes(1, 2, 3));
  mission.SetInfo("SnakeTowerMission_01", "SnakeTowerMission_02", 1, 3);
  EXPECT_TRUE(mission.Object().ActiveSelf());
  EXPECT_EQ(title.GetColor(), Color::Bytes(150, 160, 200));
  EXPECT_EQ(desc.GetColor(), Color::Bytes(255, 255, 255));
  EXPECT_EQ(count.PlainText(), "");
  count.SetText("1/3");
  mission.SetWave("SnakeTowerMission_02", 2, 3);
  EXPECT_EQ(count.PlainText(), "") << "a wave empties the count too";
  EXPECT_EQ(desc.GetColor(), Color::Bytes(255, 255, 255));
}

}  // namespace
}  // namespace farland
