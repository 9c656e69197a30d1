#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/character_stat.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/character/view/char_stats_view_ui.h"
#include "ui/features/character/view/player_data_ui.h"
#include "ui/features/character/view/player_data_view.h"
#include "ui/features/character/view/stat_panel.h"

namespace farland {
namespace {

CharacterStat::Modifier Modifier(float value, StatModType type) {
  return std::make_shared<const StatModifier>(
      StatModifier{.Value = value, .Type = type, .Order = static_cast<int32_t>(type)});
}

TEST(StatTooltip, BreaksAValueDown) {
  CharacterStat plain(10);
  EXPECT_EQ(StatTooltip::TopLine(plain, "Strength"), "Strength 10");
  EXPECT_EQ(StatTooltip::ModifierLines(plain), "");

  CharacterStat raised(10);
  raised.AddModifier(Modifier(2, StatModType::Flat));
  raised.AddModifier(Modifier(0.1f, StatModType::PercentAdd));
  EXPECT_EQ(StatTooltip::TopLine(raised, "Strength"), "Strength 13.2 (10+3.2)");
  EXPECT_EQ(StatTooltip::ModifierLines(raised), "+2\n+10%");

  CharacterStat lowered(10);
  lowered.AddModifier(Modifier(-4, StatModType::Flat));
  EXPECT_EQ(StatTooltip::TopLine(lowered, "Strength"), "Strength 6 (10-4)");
  EXPECT_EQ(StatTooltip::ModifierLines(lowered), "-4");
}

TEST(PlayerDataView, WritesMoneyInKoreanUnits) {
  const std::pair<int64_t, const char*> cases[]{
      {123456789, "1억"}, {12345, "1만"}, {5000, "5천"}, {1234, "1천2백3십4"}, {7, "7"}};
  for (const auto& [money, text] : cases) EXPECT_EQ(PlayerDataView::ConvertToCurrency(money), text) << money;
}

class StatPanelTest : public SampleUiTest {};

TEST_F(StatPanelTest, ShowsAsManyRowsAsStatsAndBreaksAHeldOneDown) {
  SceneObject& root = ui.ShowXml(R"(<Box><Include layout="ui/character/stat_panel"/></Box>)");
  StatPanel& panel = *root.GetInChildren<StatPanel>();
  CharacterStat strength(10), wisdom(4), speed(100);
  strength.AddModifier(Modifier(0.1f, StatModType::PercentAdd));
  panel.SetStatNames({"Strength", "Wisdom", "Speed", "Luck", "Charm"});
  panel.SetStats({&strength, &wisdom, &speed});
  ui.Step();
  EXPECT_EQ(root.GetAllInChildren<StatDisplay>().size(), 5u);
  EXPECT_EQ(ui.FindAll("StatDisplayName").size(), 3u);
  EXPECT_EQ(ui.TextOf("StatDisplayValue"), "11");

  // Six stats on five rows leave the rows as they were.
  CharacterStat more[3];
  panel.SetStats({&strength, &wisdom, &speed, &more[0], &more[1], &more[2]});
  ui.Step();
  EXPECT_EQ(ui.FindAll("StatDisplayName").size(), 3u);

  ui.LongPress("StatDisplayName", 0.2);
  EXPECT_FALSE(ui.IsShown("StatName")) << "released again";
}

// Titles stand on the page where their group first appears, and every line of a group goes under its title,
// also a line that the table puts on another page. Pages are filled in turn, each in ascending order.
TEST_F(StatPanelTest, AbilityLinesFollowTheirGroupsTitle) {
  TableSet::Current().Load("FLM_System", R"({"DetailStatsView": [
    {"Index": 1, "PageGroup": 1, "Order": 2, "GroupName": "StatGroup_Attack", "Locale": "B", "IsView": true},
    {"Index": 2, "PageGroup": 2, "Order": 1, "GroupName": "StatGroup_Defense", "Locale": "C", "IsView": true},
    {"Index": 3, "PageGroup": 2, "Order": 3, "GroupName": "StatGroup_Attack", "Locale": "D", "IsView": true},
    {"Index": 4, "PageGroup": 1, "Order": 1, "GroupName": "StatGroup_Attack", "Locale": "A", "IsView": true},
    {"Index": 5, "PageGroup": 1, "Order": 9, "GroupName": "StatGroup_Attack", "Locale": "Z", "IsView": false}]})");
  SceneObject& root = ui.ShowXml(R"(<Box component="CharStatsViewUI">
    <Row name="Pages"><Column name="First"/><Column name="Second"/></Row></Box>)");
  const auto texts = [&](std::string_view page) {
    std::vector<std::string> lines;
    for (SceneObject* child : ui.Find(page).Children()) lines.push_back(child->GetInChildren<Text>()->GetText());
    return lines;
  };
  EXPECT_THAT(texts("First"), testing::ElementsAre("Attack", "D", "A", "B"));
  EXPECT_THAT(texts("Second"), testing::ElementsAre("Defense", "C"));
  root.Destroy();
}

// The head-up display's gauge counts from the level's floor; a level given without its experience reads empty.
TEST_F(StatPanelTest, ExperienceProgressCountsFromTheLevelsFloor) {
  struct Case {
    int32_t level;
    uint64_t exp, within, need;
    float ratio;
  };
  const Case cases[] = {
      {1, 30, 30, 60, 0.5f},    // the first level starts at nothing
      {2, 145, 85, 170, 0.5f},  // the second one after the first one's 60
      {2, 60, 0, 170, 0},       // just reached
      {9, 0, 0, 3420, 0},       // set to a level with the experience of none
      {100000, 5, 5, 0, 0},     // a level without a row has nothing to fill
  };
  for (const Case& c : cases) {
    const PlayerDataUI::ExpProgress progress = PlayerDataUI::ProgressIn(c.level, c.exp);
    EXPECT_EQ(progress.within, c.within) << c.level << " " << c.exp;
    EXPECT_EQ(progress.need, c.need) << c.level;
    EXPECT_FLOAT_EQ(progress.ratio, c.ratio) << c.level << " " << c.exp;
  }
}

}  // namespace
}  // namespace farland
