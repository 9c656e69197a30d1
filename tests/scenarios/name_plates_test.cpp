#include <gmock/gmock.h>

#include <memory>

#include "data/state/option_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "protocol/messages/field_social.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kElder = 30002, kSmith = 30003;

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

// What is drawn of a title bar, on the screen.
struct Drawn {
  std::string whose;
  Rect name;                // empty where it is not drawn
  Rect natural;             // where the name would stand, unsettled
  std::vector<Rect> marks;  // drawn
  std::optional<Rect> balloon;
  bool tailed = false;
  float tailX = 0;
  float feetX = 0;
};

Drawn DrawnOf(const Unit2D& unit) {
  UnitTitleUI& bar = *unit.TitleUI();
  Drawn drawn{.whose = unit.NickName, .feetX = bar.Anchor() ? bar.Anchor()->x * Canvas::Scale() : 0};
  const auto shown = [&](const char* part) -> RectTransform* {
    const Ref<SceneObject> object = bar.Object().Find(part);
    return object && RectTransform::Of(*object).IsShown() ? &RectTransform::Of(*object) : nullptr;
  };
  if (RectTransform* plate = shown("Plate")) drawn.name = plate->ScreenRect();
  if (const auto footprint = bar.Footprint()) drawn.natural = footprint->Name;
  for (const char* mark : {"NpcMark", "QuestMark", "SubQuestMark", "RedTeam", "BlueTeam"}) {
    if (RectTransform* at = shown(mark)) drawn.marks.push_back(at->ScreenRect());
  }
  if (RectTransform* balloon = shown("Balloon")) {
    drawn.balloon = balloon->ScreenRect();
    if (RectTransform* tail = shown("BalloonPoint")) {
      drawn.tailed = true;
      drawn.tailX = tail->ScreenRect().Center().x;
    }
  }
  return drawn;
}

// Each name over its own unit's feet and no further than two names over where it would stand (none stands on the
// player's own spot, over whose name a name rises as far as it must); each mark by its own
// name, over it or level with it; each balloon over its own speaker, no higher than its own height over the name and
// marks, its tail over its speaker with nothing of another unit's between them, or tailless level with its speaker's
// name.
void ExpectEachByItsOwnUnit(const std::vector<Ref<Unit2D>>& units) {
  std::vector<Drawn> drawn;
  for (const Ref<Unit2D>& unit : units) {
    ASSERT_TRUE(unit && unit->TitleUI());
    drawn.push_back(DrawnOf(*unit));
  }
  for (const Drawn& each : drawn) {
    SCOPED_TRACE(each.whose);
    Rect head = each.name;
    if (!each.name.Empty()) {
      EXPECT_LE(each.name.x, each.feetX) << "the name stands over its unit's feet";
      EXPECT_GE(each.name.Max().x, each.feetX) << "the name stands over its unit's feet";
      EXPECT_LE(each.name.y - each.natural.y, 2 * (each.natural.height + 2) + 1)
          << "lifted " << each.name.y - each.natural.y << " px over where it would stand";
    }
    for (const Rect& mark : each.marks) {
      ASSERT_FALSE(each.name.Empty()) << "a mark over a name that is not drawn";
      const bool over = mark.y >= each.name.Max().y - 1 && mark.y <= each.name.Max().y + mark.height &&
                        mark.Center().x >= each.name.x && mark.Center().x <= each.name.Max().x;
      const bool beside = mark.Center().y >= each.name.y && mark.Center().y <= each.name.Max().y &&
                          (std::abs(mark.x - each.name.Max().x) < 8 || std::abs(mark.Max().x - each.name.x) < 8);
      EXPECT_TRUE(over || beside) << "a mark at " << mark.x << "," << mark.y << " by the name at " << each.name.x << ","
                                  << each.name.y;
      head = head.Empty() ? mark : head.Union(mark);
    }
    if (!each.balloon) continue;
    const Rect balloon = *each.balloon;
    for (const Drawn& other : drawn) {
      if (&other == &each || !other.balloon) continue;
      EXPECT_FALSE(balloon.Overlaps(*other.balloon)) << "its balloon over " << other.whose << "'s";
    }
    if (!each.tailed) {
      EXPECT_TRUE(!head.Empty() && balloon.y <= head.Center().y) << "a tailless balloon stands level with the name";
      continue;
    }
    if (head.Empty()) head = each.natural;
    EXPECT_LE(balloon.y - head.Max().y, balloon.height) << "its balloon " << balloon.y - head.Max().y << " px over it";
    EXPECT_LT(std::abs(each.tailX - each.feetX), head.width / 2) << "the tail over its speaker";
    // Between the tail and the speaker's own name and marks.
    const Rect under{each.tailX - 10, head.Max().y, 20, std::max(balloon.y - head.Max().y, 0.f)};
    for (const Drawn& other : drawn) {
      if (&other == &each) continue;
      if (!other.name.Empty()) EXPECT_FALSE(under.Overlaps(other.name)) << "its tail on " << other.whose << "'s name";
      for (const Rect& mark : other.marks)
        EXPECT_FALSE(under.Overlaps(mark)) << "its tail on " << other.whose << "'s mark";
    }
  }
}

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

// A crowd in the town's square, where the smith, the merchant and the elder stand near each other: Anna beside the
// smith and four players about the three, each saying a line. Every name stands over its own unit, its marks by its
// name, and every balloon by its speaker, its tail over its speaker's name with no other name or mark under it; where
// the room runs out, a name, a mark or a balloon gives way rather than stand by another's unit.
TEST_F(NamePlates, InACrowdEachNameMarkAndBalloonStandsByItsOwnUnit) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  EntityManager& units = *EntityManager::Instance();
  const Ref<Unit2D> smith = units.GetEntityByUnitIndex(kSmith), merchant = units.GetEntityByUnitIndex(kMerchant),
                    elder = units.GetEntityByUnitIndex(kElder);
  ASSERT_TRUE(smith && merchant && elder);
  sandbox::Staging(World(), anna).Place(smith->Position() + Vec3(0.6f, 0, -0.4f));
  const std::vector<std::pair<std::string, Vec3>> crowd{{"Bobby", smith->Position() + Vec3(-0.3f, 0, 0.5f)},
                                                        {"Carla", smith->Position() + Vec3(0.2f, 0, 0.9f)},
                                                        {"Dario", merchant->Position() + Vec3(-0.4f, 0, -0.5f)},
                                                        {"Erika", elder->Position() + Vec3(0.1f, 0, 0.6f)}};
  for (const auto& [nick, at] : crowd) {
    _Others.push_back(std::make_unique<OtherPlayer>(ui, sandbox, kGunner, nick));
    _Others.back()->EnterWorld();
    sandbox::Staging(World(), _Others.back()->Character()).Place(at);
    WaitForUnit(_Others.back()->EntityId());
  }
  ui.Run(1);
  for (const auto& other : _Others) other->Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Anyone for the crypt tonight?"});
  ui.Run(1.5);
  ui.Screenshot("names_in_a_crowd");

  std::vector<Ref<Unit2D>> all{EntityManager::MyUnit(), smith, merchant, elder};
  for (const auto& other : _Others) all.push_back(EntityManager::FindUnit(other->EntityId()));
  ExpectEachByItsOwnUnit(all);
}

}  // namespace
}  // namespace farland
