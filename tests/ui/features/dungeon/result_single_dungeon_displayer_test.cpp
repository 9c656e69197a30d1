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

// The cup fades in over 0.6 s and the rewards' title slides in from the right at once when there are no default
// lines, 0.4 s a line later otherwise; each line's icon slides onto its line and its impact shows as it lands. The
// cup fades out again as the screen closes.
TEST_F(ResultSingleDungeonDisplayerTest, TheCupFadesAndTheTitleAndIconsSlideIn) {
  auto& result =
      *ui.ShowXml(R"(<Include layout="ui/overlays/dungeon_result"/>)").GetInChildren<ResultSingleDungeonDisplayer>();
  const auto cup = [&] { return result.Object().Find("TitleImg")->Get<Image>()->Alpha(); };
  const auto offset = [&](std::string_view name) { return result.Object().Find(name)->LocalPosition().x; };
  const auto shown = [&](std::string_view name) { return result.Object().Find(name)->ActiveSelf(); };

  struct Case {
    int lines;
    float titleStarts;
  };
  for (const Case c : {Case{0, 0}, Case{2, 0.8f}}) {
    SCOPED_TRACE(c.lines);
    result.OnUI(false);
    std::vector<ResultDefaultReward> rows(c.lines, {.RewardImgStr = "icon_zen", .RewardImgAtlasStr = "atlas_item"});
    result.SettingView(rows, {{.ItemIndex = 1, .ItemCount = 1}}, "Rewards");
    result.Show(true);
    EXPECT_EQ(cup(), 0);
    EXPECT_GT(offset("GetItemTitle"), 1000);
    double elapsed = 0;
    const auto run = [&](double seconds) {
      ui.Run(seconds);
      elapsed += seconds;
    };
    run(0.1);
    EXPECT_GT(cup(), 0);
    EXPECT_LT(cup(), 1) << "the cup fades in over 0.6 s";
    if (c.lines > 0) {
      EXPECT_GT(offset("Default_1_Icon"), 390) << "the first icon waits 0.3 s";
      run(0.3);
      EXPECT_GT(offset("Default_1_Icon"), 0);
      EXPECT_LT(offset("Default_1_Icon"), 390) << "the first icon is on its way";
      EXPECT_FALSE(shown("Default_1_Impact"));
      run(0.15);
      EXPECT_EQ(offset("Default_1_Icon"), 0);
      EXPECT_TRUE(shown("Default_1_Impact")) << "the impact shows as the icon lands";
      EXPECT_GT(offset("GetItemTitle"), 1000) << "the title waits for the lines";
    }
    run(c.titleStarts + 0.25 - elapsed);
    EXPECT_EQ(offset("GetItemTitle"), 0);
    run(0.7);
    EXPECT_EQ(cup(), 1);
  }
  ui.Run(3);
  ui.Tap("ReturnToTownBtn");
  ui.Run(0.25);
  EXPECT_EQ(cup(), 0) << "the cup is gone before the screen";
  EXPECT_TRUE(result.Opened());
}

}  // namespace
}  // namespace farland
