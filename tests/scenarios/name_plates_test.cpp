#include <gmock/gmock.h>

#include <memory>

#include "data/state/option_manager.h"
#include "engine/canvas/rect_transform.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

// Other players about Anna in the hunting field, each named over his head while the option says so (it does at first).
class NamePlates : public FieldScenario {
 protected:
  void Meet(const std::vector<std::string>& nicks, Vec3 offset) {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    StageInEmptyMeadow(anna);
    EnterWorld(anna);
    WaitUntilFree();
    for (const std::string& nick : nicks) {
      _Others.push_back(std::make_unique<OtherPlayer>(ui, sandbox, kGunner, nick));
      sandbox::Staging(World(), _Others.back()->Character()).MoveToMap(kMeadow);
      _Others.back()->EnterWorld();
      sandbox::Staging(World(), _Others.back()->Character()).Place(Me().Position() + offset);
      WaitForUnit(_Others.back()->EntityId());
    }
    ui.Run(1);
  }
  // Whose name is drawn over his head, not only listed somewhere.
  std::vector<std::string> Named() const {
    std::vector<std::string> named;
    for (const auto& other : _Others) {
      const Ref<Unit2D> unit = EntityManager::FindUnit(other->EntityId());
      if (unit && RectTransform::Of(*unit->TitleUI()->Object().Find("Plate")).IsShown()) {
        named.push_back(other->Character().nick);
      }
    }
    return named;
  }

  std::vector<std::unique_ptr<OtherPlayer>> _Others;
};

TEST_F(NamePlates, PlayersOnOneSpotAreEachNamed) {
  Meet({"Bobby", "Carla", "Dario"}, Vec3(0));
  ui.Screenshot("names_on_one_spot");
  EXPECT_THAT(Named(), testing::ElementsAre("Bobby", "Carla", "Dario"));
}

// The search numbers the players it finds; a later search that finds none of them takes the numbers away, not the
// names.
TEST_F(NamePlates, APlayerLeftOutOfTheSearchKeepsHisName) {
  Meet({"Bobby", "Carla"}, Vec3(3, 0, 0));
  ui.Tap("Search");
  ui.Run(1);
  ASSERT_TRUE(ui.Shows("1 Bobby") || ui.Shows("1\nBobby")) << "the search lists the players";
  OptionManager::Instance()->searchOption.player = 0;
  ui.Tap("Search");
  ui.Run(1);
  ui.Screenshot("names_after_search");
  EXPECT_THAT(Named(), testing::ElementsAre("Bobby", "Carla"));

  // With the option off, a player is named only while he is picked out.
  OptionManager::Instance()->ShowOtherPlayerTitles(false);
  ui.Run(0.5);
  EXPECT_THAT(Named(), testing::IsEmpty());
}

}  // namespace
}  // namespace farland
