/*
 * Packs a small game whose map is drawn as rows of characters, then checks what the packer wrote
 * or refused. MapOf sets a plan among fixed legends, so a test gives the rows alone. Each packing
 * replaces all sources, so the plans tried in a loop do not mix.
 */
#include "support/files.h"
#include "support/json.h"
#include "tests/content/packed_content.h"

namespace farland {
namespace {

FileSet MapOf(std::string_view plan) {
  return {{"maps/legend.xml", R"(<Legend><Terrain key="."/><Prop key="H" layout="house" blocks="3"/></Legend>)"},
          {"maps/yard.xml", fmt::format(R"(<Map><Legend><Unit key="s" index="7" facing="Right"/>
                                             <SpawnPoint key="1" index="3" radius="2.5"/></Legend>
                                             <Zone type="Battle" around="s" radius="0"/><Plan>{}</Plan></Map>)",
                                        plan)}};
}

TEST(MapPlanTest, PlacesUnitsSpawnPointsAndZonesAroundTheMiddleOfThePlan) {
  PackedContent content;
  ASSERT_THAT(content.Pack(MapOf("...s\n.1..")), ::testing::IsEmpty());
  const auto read = [&](const char* name) { return Json::parse(ReadFile(content.Output("installed") / name).value()); };

  // The plan is 4 cells wide and 2 deep, so its middle lies at 2, 1. The 's' has its cell's centre
  // at 3.5, 0.5 from the top left, which gives x = 3.5 - 2 = 1.5 and z = 1 - 0.5 = 0.5: z grows
  // towards the top row.
  EXPECT_EQ(read("yard_arrange.json")["npcSpawnDatas"].dump(),
            R"([{"npcIndex":7,"rotation":2,"groupIndex":0,"x":1.5,"y":0,"z":0.5}])");
  // A spawn point is no unit: it names where a spawn group comes in.
  EXPECT_EQ(read("yard_arrange.json")["spawnPoints"].dump(),
            R"([{"index":3,"groupIndex":3,"x":-0.5,"z":-0.5,"radius":2.5}])");
  EXPECT_EQ(read("yard_zone.json")["Data"].dump(), R"([{"type":3,"x":1.5,"y":0.5}])");
}

// In the last plan the house blocks 3 cells each way around 'H', so it reaches the 's' diagonally
// below it.
TEST(MapPlanTest, RefusesAPlanThatCannotBePlayed) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "the plan is empty"},
      {"..?", "the legend has no '?'"},
      {"...\n..", "row 2 is not as long"},
      {"s..", "row 1 does not begin with terrain"},
      {".H.\n..s", "the 's' in row 2 stands on a blocked cell"},
  };
  PackedContent content;
  for (const auto& [plan, problem] : cases) {
    EXPECT_THAT(content.Pack(MapOf(plan)), ::testing::ElementsAre(::testing::HasSubstr(problem)));
  }
}

}  // namespace
}  // namespace farland
