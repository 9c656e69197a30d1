#include "ui/features/dungeon/view/result_single_dungeon_displayer.h"

#include <gtest/gtest.h>

#include "engine/canvas/widgets.h"
#include "tests/driver/sample_ui_test.h"

namespace farland {
namespace {

class ResultSingleDungeonDisplayerTest : public SampleUiTest {};

// Each default line flashes once as its count begins, the first after 0.3 s and the next 0.3 s later.
TEST_F(ResultSingleDungeonDisplayerTest, EachDefaultLineFlashesAsItsCountBegins) {
  auto& result =
      *ui.ShowXml(R"(<Include layout="ui/overlays/dungeon_result"/>)").GetInChildren<ResultSingleDungeonDisplayer>();
  result.OnUI(false);
  result.SettingView({{.RewardImgStr = "icon_zen", .RewardImgAtlasStr = "atlas_item", .RewardPoint = 1200},
                      {.RewardImgStr = "icon_zen", .RewardImgAtlasStr = "atlas_item", .RewardPoint = 30}},
                     {}, "");
  result.Show(true);
  const auto flashing = [&](std::string_view line) { return result.Object().Find(line)->ActiveSelf(); };

  ui.Run(0.31);
  EXPECT_TRUE(flashing("Default_1_Effect"));
  EXPECT_FALSE(flashing("Default_2_Effect"));
  ui.Run(0.1);
  EXPECT_FALSE(flashing("Default_1_Effect"));
  ui.Run(0.21);
  EXPECT_TRUE(flashing("Default_2_Effect"));
  EXPECT_FALSE(flashing("Default_3_Effect")) << "there is no third line";
  ui.Run(1);
  EXPECT_FALSE(flashing("Default_2_Effect"));
  EXPECT_EQ(ui.TextOf("Default_1_Point"), "1,200");
  EXPECT_EQ(ui.TextOf("Default_2_Point"), "30");
}

}  // namespace
}  // namespace farland
