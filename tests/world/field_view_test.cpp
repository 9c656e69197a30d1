#include <functional>

#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "rules/scene_layers.h"
#include "tests/world/field_fixture.h"
#include "world/camera/follow_camera.h"
#include "world/effects/effect.h"
#include "world/effects/effect_manager.h"
#include "world/effects/floating_numbers.h"
#include "world/title_bar/plate_spacing.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/title_bar/world_text_cover.h"

namespace farland {
namespace {

using FieldViewTest = FieldFixture;

// What a plate covers on the screen: the name's row, with the bars when they hang under it.
Rect PlateOnScreen(UnitTitleUI& bar) {
  Rect area = RectTransform::Of(*bar.Object().Find("Plate")).ScreenRect();
  const Ref<SceneObject> bars = bar.Object().Find("Bars");
  if (!bars || !bars->ActiveInHierarchy()) return area;
  const Rect under = RectTransform::Of(*bars).ScreenRect();
  const Vec2 low = glm::min(area.Min(), under.Min()), high = glm::max(area.Max(), under.Max());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The cell of the ground that shows at a point of the screen.
int32_t GroundAt(Vec2 pixel) {
  const Ray ray = Camera::Main()->ScreenRay(pixel);
  const Vec3 at = ray.At(-ray.origin.y / ray.direction.y);
  return VectorXZ::ToInt(at.x, at.z);
}

// The top of what the unit's body draws, in the same pixels.
float BodyTop(Unit2D& unit) {
  const View view = Camera::Main()->CurrentView();
  const SceneObject& body = unit.CharacterSprite()->Object();
  const float height = unit.CharacterSprite()->GetSprite()->Bounds().Max().y * body.Scale().y;
  return view.Project(body.Position() + view.up * height).y;
}

TEST(PlateSpacingTest, PlatesRiseClearOfTheBodyAndOfEachOther) {
  const auto plate = [](float x, float y, bool mine = false, float bodyTop = -1000) {
    return PlateFootprint{.Plate = {x, y, 100, 20}, .Anchor = {x + 50, y - 60}, .BodyTop = bodyTop, .Mine = mine};
  };
  const auto picked = [&](float x, float y) {
    PlateFootprint footprint = plate(x, y);
    footprint.Selected = true;
    return footprint;
  };
  const auto up = [](float lift) { return PlatePlace{.Shift = {0, lift}}; };
  struct Case {
    const char* what;
    std::vector<PlateFootprint> plates;
    std::vector<PlatePlace> places;
    std::vector<Rect> standing;  // a portal's title, say
  };
  const Rect title{20, 110, 80, 26};
  const std::vector<Case> cases{
      {"apart, none moves", {plate(10, 100), plate(200, 100), plate(10, 140)}, {up(0), up(0), up(0)}},
      {"the player's own stays, the other rises well over it", {plate(50, 110), plate(10, 100, true)}, {up(18), up(0)}},
      {"beside the player's own, the other steps aside rather than stacking on it",
       {plate(93, 105), plate(10, 100, true)},
       {PlatePlace{.Shift = {25, 0}}, up(0)}},
      {"but not so far that its middle leaves its unit: it rises over hers rather",
       {plate(80, 105), plate(10, 100, true)},
       {up(23), up(0)}},
      {"the lower stays, the higher rises", {plate(10, 110), plate(50, 100)}, {up(12), up(0)}},
      {"but not onto the body of the other's unit, which would seem to bear it: it stays, and the other rises over it",
       {plate(10, 110),
        [&] {
          PlateFootprint lower = plate(50, 100);
          lower.Body = {20, 130, 20, 30};
          return lower;
        }()},
       {up(0), up(32)}},
      {"and where the other would rise onto its unit's body in turn, it gives way",
       {[&] {
          PlateFootprint higher = plate(10, 110);
          higher.Body = {60, 125, 20, 30};
          return higher;
        }(),
        [&] {
          PlateFootprint lower = plate(50, 100);
          lower.Body = {20, 130, 20, 30};
          return lower;
        }()},
       {PlatePlace{.Drawn = false}, up(0)}},
      {"a stack rises plate by plate", {plate(10, 100), plate(10, 115), plate(10, 130)}, {up(0), up(7), up(14)}},
      {"one that a taller name lower down would leave no room stays by its unit, and the taller rises over it instead",
       {plate(10, 100), plate(10, 110),
        [&] {
          PlateFootprint tall = plate(10, 90);
          tall.Plate.height = 60;
          return tall;
        }()},
       {up(0), up(12), up(54)}},
      {"a picked-out name stays by its unit, the lower one rises over it",
       {plate(50, 100), picked(10, 110)},
       {up(32), up(0)}},
      {"in a stack, the picked-out name keeps its place and the one under it climbs past",
       {plate(10, 100), plate(10, 115), picked(10, 130)},
       {up(0), up(37), up(0)}},
      {"the player's own still comes first", {picked(10, 104), plate(10, 100, true)}, {up(24), up(0)}},
      {"a plate on its body rises above the body", {plate(10, 100, false, 125)}, {up(27)}},
      {"side by side, touching edges do not count", {plate(10, 100), plate(110, 100)}, {up(0), up(0)}},
      {"a name under a title that keeps its place rises over it", {plate(10, 100)}, {up(38)}, {title}},
      {"so does the player's own, and the other over both",
       {plate(10, 100), plate(12, 104, true)},
       {up(66), up(34)},
       {title}},
      {"three on one spot: each is named, the third over both",
       {plate(10, 100), plate(10, 101), plate(10, 102)},
       {up(0), up(21), up(42)}},
      {"a fourth would rise over three, too far from its unit, and gives way",
       {plate(10, 100), plate(10, 101), plate(10, 102), plate(10, 103)},
       {up(0), up(21), up(42), PlatePlace{.Drawn = false}}},
      {"one that would rise over a name with marks over it stays, and they rise over it",
       {plate(10, 100), PlateFootprint{.Plate = {10, 80, 100, 70},
                                       .Name = {10, 80, 100, 20},
                                       .Marks = {40, 100, 40, 50},
                                       .Anchor = {60, 20},
                                       .BodyTop = -1000}},
       {up(0), up(42)}},
      {"a title beside a name leaves it be", {plate(200, 100)}, {up(0)}, {title}},
  };
  PlateLayout layout;
  for (const Case& each : cases) {
    const std::span<const PlatePlace> places = layout.Settle(each.plates, {}, each.standing, {1280, 720}, 2);
    EXPECT_EQ(std::vector(places.begin(), places.end()), each.places) << each.what;
  }
}

// A layout kept from the frame before stands while nothing it was settled by has changed, and only then.
TEST(PlateSpacingTest, ALayoutIsSettledAgainWhenAnyOfWhatItStandsByChanges) {
  const auto plate = [](float x, float y) {
    return PlateFootprint{.Plate = {x, y, 100, 20}, .Anchor = {x + 50, y - 60}, .BodyTop = -1000};
  };
  const std::vector<PlateFootprint> plates{plate(10, 100), plate(30, 108)};
  const std::vector<Rect> none;
  const std::vector<Rect> panel{{0, 90, 60, 60}};
  const std::vector<Rect> title{{20, 128, 80, 26}};
  const Vec2 screen{1280, 720};
  struct Case {
    const char* what;
    std::vector<PlateFootprint> plates;
    const std::vector<Rect>& covers;
    const std::vector<Rect>& standing;
    Vec2 screen;
  };
  const std::vector<Case> cases{
      {"a plate moves", {plate(10, 100), plate(60, 104)}, none, none, screen},
      {"a panel comes up", plates, panel, none, screen},
      {"a title shows", plates, none, title, screen},
      {"the screen narrows", plates, none, none, {90, 720}},
  };
  PlateLayout layout;
  const auto settled = [&](const Case& each) {
    const std::span<const PlatePlace> places = layout.Settle(each.plates, each.covers, each.standing, each.screen, 2);
    return std::vector(places.begin(), places.end());
  };
  for (const Case& each : cases) {
    const Case as{"as it was", plates, none, none, screen};
    const std::vector<PlatePlace> before = settled(as);
    EXPECT_EQ(settled(as), before) << each.what;
    PlateLayout fresh;
    const std::span<const PlatePlace> expected = fresh.Settle(each.plates, each.covers, each.standing, each.screen, 2);
    const std::vector<PlatePlace> after = settled(each);
    EXPECT_EQ(after, std::vector(expected.begin(), expected.end())) << each.what;
    EXPECT_NE(after, before) << each.what;
    EXPECT_EQ(settled(as), before) << each.what << ", and back";
  }
}

// A name rises over a neighbour's with the marks over it, as far as the name and the marks meet what stands there, and
// is not lifted without them.
TEST(PlateSpacingTest, MarkedNamesRiseWithTheirMarks) {
  const auto marked = [](float feetX, float y) {
    const Rect name{feetX - 50, y, 100, 40}, marks{feetX - 20, y + 42, 40, 40};
    return PlateFootprint{.Plate = name.Union(marks), .Name = name, .Marks = marks, .Anchor = {feetX, y - 80}};
  };
  const std::vector<PlateFootprint> plates{marked(960, 565), marked(900, 560)};
  PlateLayout layout;
  // The name clears the neighbour's name, and neither it nor its marks touch the neighbour's marks.
  const std::span<const PlatePlace> places = layout.Settle(plates, {}, {}, {1280, 720}, 2);
  EXPECT_EQ(places[0], (PlatePlace{.Shift = {0, 37}}));
  EXPECT_EQ(places[1], PlatePlace{});
  // Where its marks would rise over the screen's top, the name stays with them and gives way.
  EXPECT_FALSE(layout.Settle(plates, {}, {}, {1280, 680}, 2)[0].Drawn);
}

// Names keep out from under the head-up panels and from over the screen's edges, and stay over their units' feet.
TEST(PlateSpacingTest, PlatesStepAsideFromPanelsAndTheEdgesOrAreNotDrawn) {
  const Vec2 screen{1280, 720};
  // The quest tracker along the left, the menu row along the top right.
  const std::vector<Rect> covers{{8, 440, 340, 100}, {720, 650, 552, 70}};
  const auto plate = [](float feetX, float y, float width = 100) {
    return PlateFootprint{.Plate = {feetX - width / 2, y, width, 40}, .Anchor = {feetX, y - 80}, .BodyTop = -1000};
  };
  // With marks over its middle that reach higher.
  const auto marked = [&](float feetX, float y, float feetY) {
    PlateFootprint footprint = plate(feetX, y);
    footprint.Anchor.y = feetY;
    footprint.Name = footprint.Plate;
    footprint.Marks = {feetX - 20, y + 42, 40, 40};
    footprint.Plate = footprint.Name.Union(footprint.Marks);
    return footprint;
  };
  struct Case {
    const char* what;
    PlateFootprint plate;
    std::optional<Vec2> shift;  // none: not drawn
    std::vector<Rect> more;     // panels at the name's height, such as the tabs beside the tracker
  };
  const std::vector<Case> cases{
      {"a name a little under the tracker steps out to the right", plate(380, 460), Vec2(20, 0)},
      {"one half under it would stand aside of its unit, and is not drawn", plate(366, 460), std::nullopt},
      {"one that just reaches under the tracker comes down a little", plate(200, 404), Vec2(0, -6)},
      {"one that reaches further under it would come down onto its unit's head, and is not drawn", plate(200, 410),
       std::nullopt},
      {"one whose unit stands under the tracker is not drawn", plate(200, 460), std::nullopt},
      {"clear of the panels, it stays", plate(600, 460), Vec2(0)},
      {"one under the menu row cannot leave it and stay over its unit", plate(1000, 660), std::nullopt},
      {"at the right edge, with its unit in view, it comes in", plate(1250, 300), Vec2(-24, 0)},
      {"with its unit beyond the edge, it is not drawn", plate(1290, 300), std::nullopt},
      {"at the left edge, with its unit in view, it comes in", plate(40, 300, 105), Vec2(16.5f, 0)},
      {"with its unit just in view there, a wide name that cannot come in is not drawn", plate(14, 300, 105),
       std::nullopt},
      {"at the left edge and just under the tracker, it comes down and in", plate(40, 404, 105), Vec2(16.5f, -6)},
      {"over the top of the screen, it is not drawn", plate(600, 700), std::nullopt},
      {"its marks under the tracker, it steps aside with them", marked(380, 380, 300), Vec2(20, 0)},
      {"where they cannot step aside, it comes down a little with them", marked(352, 362, 300), Vec2(0, -6)},
      {"where it can do neither, it gives way with them", marked(352, 380, 370), std::nullopt},
      {"but it stands with them where the name steps aside from the tabs and they stand clear",
       marked(352, 380, 370),
       Vec2(18, 0),
       {{8, 380, 310, 30}}},
  };
  PlateLayout layout;
  for (const Case& each : cases) {
    const std::vector<PlateFootprint> plates{each.plate};
    std::vector<Rect> panels = covers;
    panels.insert(panels.end(), each.more.begin(), each.more.end());
    const PlatePlace place = layout.Settle(plates, panels, {}, screen, 2)[0];
    if (!each.shift) {
      EXPECT_FALSE(place.Drawn) << each.what;
      continue;
    }
    ASSERT_TRUE(place.Drawn) << each.what;
    EXPECT_EQ(place.Shift, *each.shift) << each.what;
    // What is drawn: the name, or the whole plate, and the marks with it.
    std::vector<Rect> drawn{each.plate.Marks.Empty() ? each.plate.Plate : each.plate.Name};
    if (!each.plate.Marks.Empty()) drawn.push_back(each.plate.Marks);
    for (Rect placed : drawn) {
      placed.x += place.Shift.x;
      placed.y += place.Shift.y;
      for (const Rect& cover : panels) EXPECT_FALSE(placed.Overlaps(cover)) << each.what;
      EXPECT_GE(placed.x, 0) << each.what;
      EXPECT_LE(placed.x + placed.width, screen.x) << each.what;
    }
  }
}

// A townsman's name stands where it would under a panel, stepping in only from the screen's side; a speaker's name
// rises over the names on its spot, whichever of them it is.
TEST(PlateSpacingTest, ATownsmansNameStaysUnderAPanelAndASpeakersStandsOverTheOthersOnItsSpot) {
  const Vec2 screen{1280, 720};
  const std::vector<Rect> covers{{8, 440, 340, 100}};
  const auto townsman = [](float feetX, float y) {
    return PlateFootprint{
        .Plate = {feetX - 50, y, 100, 40}, .Anchor = {feetX, y - 80}, .BodyTop = -1000, .Townsman = true};
  };
  PlateLayout layout;
  EXPECT_EQ(layout.Settle(std::vector{townsman(366, 460)}, covers, {}, screen, 2)[0], PlatePlace{}) << "half under";
  EXPECT_EQ(layout.Settle(std::vector{townsman(200, 460)}, covers, {}, screen, 2)[0], PlatePlace{}) << "under";
  EXPECT_EQ(layout.Settle(std::vector{townsman(1250, 300)}, covers, {}, screen, 2)[0], (PlatePlace{.Shift = {-24, 0}}))
      << "at the screen's side";
  // A player's name on the townsman's, under the tracker, rises over it or gives way, as anywhere.
  PlateFootprint player{.Plate = {150, 460, 100, 40}, .Anchor = {200, 380}, .BodyTop = -1000};
  const std::span<const PlatePlace> both = layout.Settle(std::vector{townsman(200, 460), player}, {}, {}, screen, 2);
  EXPECT_EQ(both[0], PlatePlace{});
  EXPECT_EQ(both[1], (PlatePlace{.Shift = {0, 42}}));

  for (size_t speaker = 0; speaker < 3; ++speaker) {
    std::vector<PlateFootprint> stack(
        3, PlateFootprint{.Plate = {600, 300, 80, 20}, .Anchor = {640, 220}, .BodyTop = -1000});
    stack[speaker].Speaking = true;
    const std::span<const PlatePlace> places = layout.Settle(stack, {}, {}, screen, 2);
    for (size_t other = 0; other < 3; ++other) {
      ASSERT_TRUE(places[other].Drawn) << speaker << " " << other;
      if (other != speaker) EXPECT_GT(places[speaker].Shift.y, places[other].Shift.y) << speaker << " " << other;
    }
  }
}

TEST_F(FieldViewTest, UnitsStandWalkAndFightUnderTheirNamesAndCanBeTapped) {
  Instantiate("world/scene/field");
  NetworkClient::MakeInstance().MapIndex = 1002;
  Template::Decode("<Object component='BattleMapController'/>", "map")->Instantiate();
  ui.Step(6);
  GenerateUserInfo record = PlayerRecord(kMe, At(0.5f, 0.5f));
  record.PetIndex = kFox;
  const Ref<Unit2D> me = Spawn(record);
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f));
  const Ref<Unit2D> slime = SpawnNpc(3, kSlime, At(-3.5f, -1.5f));
  const Ref<Unit2D> skeleton = SpawnNpc(4, kSkeleton, At(-0.5f, -5.5f));
  const Ref<Unit2D> boss = SpawnNpc(5, kBoss, At(5.5f, -2.5f));
  const Ref<Unit2D> merchant = SpawnNpc(6, kMerchant, At(-2.5f, 4.5f));
  SpawnNpc(7, kElder, At(-5.5f, 4.5f));
  const Ref<Entity> loot = Entities().CreateEntity({.EntityId = 8, .UnitIndex = kPotion, .Pos = At(-2.5f, -3.5f)});
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1.2);

  goblin->OnTargeted(true);
  boss->OnClickted(true);
  Attack(*me, *goblin, 17, DamageType::CriticalWithHarmDelay);
  Attack(*skeleton, *me, 90);
  for (int step = 1; step <= 7; ++step) {
    Tick(*slime, {-3.5f, 0, -1.5f + static_cast<float>(step) * 0.2f});
    ui.Run(0.1);
  }
  ui.Screenshot("units");
  for (const char* text : {"Ann", "Goblin Raider", "Lord of Cinders", "Mira"}) EXPECT_TRUE(ui.Shows(text)) << text;
  EXPECT_FALSE(ui.Shows("Bog Slime")) << "a monster is named only while it is selected";

  const auto tapped = [](Vec3 point) -> Ref<Entity> {
    const Ray ray = Camera::Main()->ScreenRay(Camera::Main()->WorldToScreen(point));
    const auto hit = Physics::Raycast(ray, 1000, LayerMask(SceneLayer::Unit));
    return hit ? hit->Object->GetInParents<Entity>() : nullptr;
  };
  for (const Ref<Unit2D>& unit : {goblin, slime, skeleton, boss, merchant}) {
    EXPECT_EQ(tapped(unit->Position() + Vec3(0, unit->UnitHeight * 0.9f, 0)), unit.Get()) << unit->NickName;
  }
  EXPECT_EQ(tapped(loot->position() + Vec3(0, 0.3f, 0)), loot);
}

// A crowd's plates make only what they show, their names: each other part is made as it is first shown, in its place
// among the plate's parts, showing what its plate was told meanwhile.
TEST_F(FieldViewTest, APlateMakesEachHiddenPartAsItFirstShowsIt) {
  Instantiate("world/scene/field");
  ui.Step();
  SpawnMe();
  const Ref<Unit2D> other = Spawn(PlayerRecord(2, At(2.5f, 0.5f)));
  UnitTitleUI& title = *other->TitleUI();
  const SceneObject& plate = title.Object();
  for (const char* part : {"Bars", "Selection", "Balloon", "GuildMark", "TargetNumber", "SetTargetBtn", "Wanted"}) {
    EXPECT_FALSE(plate.Find(part)) << part;
  }
  ASSERT_TRUE(plate.Find("Name"));

  title.UpdateHpMp(30, 100, 5, 10);
  title.SetPartyState();
  const Ref<SceneObject> bars = plate.Find("Bars");
  ASSERT_TRUE(bars);
  EXPECT_TRUE(bars->ActiveSelf());
  EXPECT_FLOAT_EQ(bars->Find("Hp")->Get<Image>()->FillAmount(), 0.3f);
  EXPECT_FALSE(bars->Find("MpBar")->ActiveSelf()) << "a party member's bar has no MP";

  title.OnTargeted(true);
  title.SetTargetNumber(2);
  const Ref<SceneObject> selection = plate.Find("Selection"), number = plate.Find("TargetNumber");
  ASSERT_TRUE(selection && number);
  EXPECT_TRUE(selection->ActiveSelf() && number->ActiveSelf());
  EXPECT_EQ(number->Get<Text>()->GetText(), "2");
  // The frame behind all, the number before the name, as the layout orders them.
  const int name = plate.Find("Name")->SiblingIndex();
  EXPECT_LT(selection->SiblingIndex(), number->SiblingIndex());
  EXPECT_LT(number->SiblingIndex(), name);
  EXPECT_FALSE(plate.Find("GuildMark")) << "only what is shown is made";
}

TEST_F(FieldViewTest, ABarStandsOverThePictureOfItsUnitUntilTheBarIsGivenAway) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f));
  ASSERT_TRUE(goblin->TitleUI());
  goblin->GetAnimator()->SetEnabled(false);
  UnitTitleUI& bar = *goblin->TitleUI();
  const Ref<SceneObject> base = bar.Object().Find("Base");
  ASSERT_TRUE(base);
  const auto show = [&](int height) {
    goblin->CharacterSprite()->SetSprite(Sprite::FromBitmap(Bitmap(64, height)));
    ui.Step();
    return base->LocalPosition().y;
  };
  const float low = show(64);
  const float high = show(128);
  EXPECT_NEAR(high - low, 5 * 1.15f, 1.f) << "a world unit taller";
  goblin->CharacterSprite()->SetSprite(nullptr);
  ui.Step();
  EXPECT_EQ(base->LocalPosition().y, high) << "no picture, no move";

  bar.InitTitle(me->Object(), "Ann");
  const float given = base->LocalPosition().y;
  show(256);
  EXPECT_EQ(base->LocalPosition().y, given) << "the goblin's picture is no longer the bar's";
}

// A bar stays where it was placed while its unit and the camera stand still, and follows whatever of them moves.
TEST_F(FieldViewTest, ABarIsPlacedAgainWhenItsUnitTheCameraOrTheScreenChanges) {
  Instantiate("world/scene/field");
  SpawnMe();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f));
  goblin->GetAnimator()->SetEnabled(false);
  ui.Step(2);
  const SceneObject& bar = goblin->TitleUI()->Object();
  Camera& camera = *Camera::Main();
  SceneObject& eye = camera.Object();
  const auto feet = [&] {
    return Vec3(glm::round(camera.CurrentView().Project(goblin->Position())) / Canvas::Scale(), 0);
  };
  ASSERT_EQ(bar.LocalPosition(), feet());
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the unit steps aside", [&] { goblin->Object().SetPosition(goblin->Position() + Vec3(0.4f, 0, 0.2f)); }},
      {"the camera pans", [&] { eye.SetPosition(eye.Position() + Vec3(0.3f, 0, -0.2f)); }},
      {"the camera turns",
       [&] {
         eye.SetRotation(eye.Rotation() * FromEuler({0, 5, 0}));
       }},
      {"the camera zooms", [&] { camera.SetOrthographicSize(camera.OrthographicSize() * 1.25f); }},
      {"its viewport changes",
       [&] {
         camera.SetViewport({0.1f, 0, 0.9f, 1});
       }},
      {"the screen changes size", [&] { Screen::SetSize(1600, 900); }},
  };
  for (const auto& each : cases) {
    const Vec3 before = bar.LocalPosition();
    each.change();
    ui.Step();
    EXPECT_NE(bar.LocalPosition(), before) << each.what;
    EXPECT_EQ(bar.LocalPosition(), feet()) << each.what;
  }
  ui.Step(3);
  EXPECT_EQ(bar.LocalPosition(), feet()) << "as the unit settles back";
}

TEST_F(FieldViewTest, NamePlatesStandOverTheirBodiesAndClearOfEachOther) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.2f, -0.2f));
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1.2);
  goblin->OnTargeted(true);
  ui.Step(2);
  UnitTitleUI &mine = *me->TitleUI(), &target = *goblin->TitleUI();
  EXPECT_FALSE(PlateOnScreen(mine).Overlaps(PlateOnScreen(target))) << "the target's label stays off the own plate";
  const Rect before = PlateOnScreen(mine);

  // A big form: its body reaches far above where the player's plate stood.
  me->PolyUnitIndex = kBoss;
  me->CheckChangePoly();
  ui.Step(3);
  ui.Screenshot("plates_big_form");
  EXPECT_GT(BodyTop(*me), before.y) << "the form is taller than the plate was high";
  // Within the pixel by which a breathing body rises above its first picture.
  EXPECT_GE(PlateOnScreen(mine).y + 1, BodyTop(*me)) << "the plate stands over the form's body";
  EXPECT_FALSE(PlateOnScreen(mine).Overlaps(PlateOnScreen(target)));

  me->PolyUnitIndex = 0;
  me->CheckChangePoly();
  goblin->OnTargeted(false);
  ui.Step(3);
  EXPECT_EQ(PlateOnScreen(mine).y, before.y) << "back in its own look, the plate comes down again";
}

// A crowd coming into view finds its names measured: a name is measured as it is set, once, and again when it changes,
// and its plate takes its new width in the first frame that draws it.
TEST_F(FieldViewTest, ANameIsMeasuredWhenItIsSetAndAgainWhenItChanges) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  GenerateUserInfo record = PlayerRecord(2, At(0.9f, 0.5f));
  record.NickName = "Bo";
  const uint64_t beforeSpawn = Text::ShapeCount();
  const Ref<Unit2D> other = Spawn(record);
  EXPECT_GT(Text::ShapeCount(), beforeSpawn) << "measured as it is set";
  UnitTitleUI& bar = *other->TitleUI();
  bar.OnUnitTitle(true);
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1.2);
  const Rect shortName = PlateOnScreen(bar);
  EXPECT_FALSE(shortName.Overlaps(PlateOnScreen(*me->TitleUI())));

  const uint64_t beforeChange = Text::ShapeCount();
  bar.UpdateTitle("Bartholomew the Wanderer");
  const uint64_t measured = Text::ShapeCount();
  EXPECT_GT(measured, beforeChange) << "measured again as it changes";
  ui.Step();
  EXPECT_EQ(Text::ShapeCount(), measured) << "the frame finds it measured";
  EXPECT_TRUE(ui.Shows("Bartholomew the Wanderer")) << "drawn in the first frame after the change";
  const Rect longName = PlateOnScreen(bar);
  EXPECT_GT(longName.width, shortName.width + 100) << "its plate has the new name's width";
  EXPECT_FALSE(longName.Overlaps(PlateOnScreen(*me->TitleUI()))) << "and is settled clear with it";
  const std::span<const Rect> drawn = PlateSpacing::DrawnPlates();
  EXPECT_TRUE(std::ranges::any_of(drawn, [&](const Rect& plate) { return plate.width >= longName.width; }))
      << "the spacing worked with the new width";
}

TEST_F(FieldViewTest, ADamageNumberFloatsUpClearOfTheTargetsNameAndThePlayersBars) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  struct Case {
    const char* what;
    int32_t unitIndex;
    Vec2 at;
  };
  const std::vector<Case> cases{
      {"a goblin in front, beside the player", kGoblin, {1.2f, -0.2f}},
      {"a slime, whose name hangs low", kSlime, {1.f, -0.5f}},
      {"a goblin right behind the player", kGoblin, {0.9f, 0.9f}},
  };
  int32_t id = 2;
  for (const Case& each : cases) {
    const Ref<Unit2D> target = SpawnNpc(id++, each.unitIndex, At(each.at.x, each.at.y));
    target->OnTargeted(true);
    ui.Run(0.5);
    const Ref<EffectDamage> number = EffectManager::CreateDamageEffect(
        Template::Require("effects/damage"), target->GetEntityPos() + Vec3(0, 0.5f, 0), 1234, DamageType::Normal);
    ASSERT_TRUE(number) << each.what;
    const Ref<TextRenderer> text = number->Object().Find("Number")->Get<TextRenderer>();
    for (int frame = 0; frame < 24 && number; ++frame) {
      ui.Step();
      if (!number) break;
      const View view = Camera::Main()->CurrentView();
      const Vec3 centre = text->Object().Position();
      const Vec2 half = text->Size() * text->Object().Scale().x * view.PixelsPerUnit(view.Depth(centre)) / 2.f;
      const Vec2 at = view.Project(centre);
      const Rect drawn{at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y};
      if (frame == 12) ui.Screenshot(fmt::format("damage_number_{}", id));
      EXPECT_FALSE(drawn.Overlaps(PlateOnScreen(*target->TitleUI()))) << each.what << ", frame " << frame;
      EXPECT_FALSE(drawn.Overlaps(PlateOnScreen(*me->TitleUI()))) << each.what << ", frame " << frame;
    }
    target->OnTargeted(false);
    Entities().DeleteEntity(target->EntityId);
  }
}

// What floats up from a unit, the word of a miss over the player and the number of her blow, starts no further down a
// big body, her form's or a boss's, than down a character's: by the head, not across the body.
TEST_F(FieldViewTest, WhatFloatsUpFromABigBodyStartsByItsHead) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f), 400);
  const Ref<Unit2D> merchant = SpawnNpc(3, kMerchant, At(-2.5f, -1.5f));
  const Ref<Unit2D> boss = SpawnNpc(4, kBoss, At(3.5f, -3.5f), 4000);
  ui.Run(1.2);
  // How far down the unit's body the first of `T` that shows starts, as a share of the body's height on the screen.
  const auto down = [&]<class T>(Unit2D& unit, const auto& show) {
    show();
    Ref<T> shown;
    for (int frame = 0; frame < 90 && !shown; ++frame) {
      ui.Step();
      shown = SceneObject::FindComponent<T>();
    }
    EXPECT_TRUE(shown) << unit.NickName;
    if (!shown) return 0.f;
    const float top = BodyTop(unit), feet = Camera::Main()->WorldToScreen(unit.Position()).y;
    const float at = Camera::Main()->WorldToScreen(shown->Object().Position()).y;
    ui.Run(1.5);  // gone before the next
    return (top - at) / (top - feet);
  };
  const auto missed = [&](Unit2D& unit) {
    return down.operator()<EffectNotice>(unit, [&] { Attack(*goblin, unit, unit.Stat.CurHP, DamageType::Missed); });
  };
  // The number of her blow, where the unit struck shows it.
  const auto struck = [&](Unit2D& unit) {
    return down.operator()<EffectDamage>(unit, [&] {
      EffectManager::CreateDamageEffect(Template::Require("effects/damage"),
                                        FloatingStart(unit, unit.GetEntityPos(), Vec3(0, 0.5f, 0)), 17,
                                        DamageType::Normal);
    });
  };
  const float wordOverHer = missed(*me), numberOverMerchant = struck(*merchant), numberOverBoss = struck(*boss);
  me->PolyUnitIndex = kBoss;
  me->CheckChangePoly();
  ui.Run(1);
  const float wordOverForm = missed(*me);
  Attack(*goblin, *me, me->Stat.CurHP, DamageType::Missed);
  for (int frame = 0; frame < 90 && !SceneObject::FindComponent<EffectNotice>(); ++frame) ui.Step();
  ui.Step(4);
  ui.Screenshot("miss_over_a_big_form");
  EXPECT_LE(wordOverForm, wordOverHer + 0.05f) << "the word of a miss over her form";
  EXPECT_LE(numberOverBoss, numberOverMerchant + 0.05f) << "the number over the boss";
}

TEST_F(FieldViewTest, ABalloonStandsClearOfTheMenuRowTheNamesAndTheOtherBalloonsOnScreen) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> high = SpawnNpc(6, kMerchant, At(7.5f, 7.f));
  const Ref<Unit2D> aside = SpawnNpc(7, kElder, At(-1.f, 13.f));
  const Ref<Unit2D> beyond = SpawnNpc(10, kMerchant, At(12.5f, 12.5f));
  // Two side by side in the middle, whose balloons would cover each other and the names about them.
  const Ref<Unit2D> smith = SpawnNpc(8, kSmith, At(2.5f, 2.5f)), keeper = SpawnNpc(9, kKeeper, At(3.f, 2.f));
  // The menu row along the top, as the head-up display has it.
  SceneObject& hud = Canvas::Create("Hud").Object();
  Template::Decode("<Box anchor='top' size='1280 76' component='WorldTextCover'/>", "menu row")->Instantiate(&hud);
  ui.Run(1.2);
  const std::vector<Ref<Unit2D>> speakers{high, aside, beyond, smith, keeper};
  for (const Ref<Unit2D>& npc : speakers) npc->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
  ui.Step(2);
  ui.Screenshot("balloons_at_the_edges");
  const Vec2 screen = Screen::Size();
  const auto balloonOf = [](const Ref<Unit2D>& npc) -> RectTransform& {
    return RectTransform::Of(*npc->TitleUI()->Object().Find("Balloon"));
  };
  ASSERT_FALSE(Rect(0, 0, screen.x, screen.y).Contains(Camera::Main()->WorldToScreen(beyond->Position())));
  ASSERT_TRUE(beyond->TitleUI()->Anchor()) << "its bar is within reach of the screen";
  EXPECT_FALSE(balloonOf(beyond).IsShown()) << "its speaker stands beyond the screen's edge";
  const Ref<SceneObject> icon = beyond->TitleUI()->Object().Find("NpcMark");
  ASSERT_TRUE(icon && icon->ActiveInHierarchy());
  EXPECT_FALSE(RectTransform::Of(*icon).IsShown()) << "nor the marks over a name that is not drawn";
  if (balloonOf(smith).IsShown() && balloonOf(keeper).IsShown()) {
    EXPECT_FALSE(balloonOf(smith).ScreenRect().Overlaps(balloonOf(keeper).ScreenRect())) << "neighbours stand apart";
  }
  EXPECT_FALSE(balloonOf(high).IsShown()) << "no room between the menu row and her feet";
  EXPECT_TRUE(balloonOf(smith).IsShown());
  for (const Ref<Unit2D>& npc : {aside, smith, keeper}) {
    // Where its speaker's name gives way, so does the balloon.
    if (!balloonOf(npc).IsShown()) {
      EXPECT_FALSE(RectTransform::Of(*npc->TitleUI()->Object().Find("Plate")).IsShown()) << npc->NickName;
      continue;
    }
    const Rect balloon = balloonOf(npc).ScreenRect();
    EXPECT_LE(balloon.y + balloon.height, screen.y - 76) << npc->NickName << ": under the menu row";
    EXPECT_GE(balloon.x, 0) << npc->NickName;
    EXPECT_LE(balloon.x + balloon.width, screen.x) << npc->NickName;
    EXPECT_FALSE(balloon.Contains(Camera::Main()->WorldToScreen(npc->Position() + Vec3(0, 0.5f, 0))))
        << npc->NickName << ": beside its speaker rather than over it";
    EXPECT_GE(balloon.y, Camera::Main()->WorldToScreen(npc->Position()).y) << npc->NickName << ": not below it";
    for (const Ref<Unit2D>& named : {me, high, aside, smith, keeper}) {
      if (!RectTransform::Of(*named->TitleUI()->Object().Find("Plate")).IsShown()) continue;
      EXPECT_FALSE(balloon.Overlaps(PlateOnScreen(*named->TitleUI())))
          << npc->NickName << "'s balloon on " << named->NickName << "'s name";
    }
  }
}

// A neighbour's balloon keeps off the quest mark and the icon over a name, as off the name itself.
TEST_F(FieldViewTest, ABalloonKeepsOffTheMarksOverANeighboursName) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1);
  const Ref<Unit2D> elder = SpawnNpc(6, kElder, GroundAt({520, 420}));
  // A little lower and to the right: its balloon would stand level with the elder's mark, beside his name.
  const Ref<Unit2D> smith = SpawnNpc(7, kSmith, GroundAt({650, 390}));
  ui.Run(0.5);
  elder->TitleUI()->ShowQuestMark(true, *elder, TBL::QuestType_Main, false, true);
  smith->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
  ui.Step(2);
  ui.Screenshot("balloon_by_a_quest_mark");
  RectTransform& balloon = RectTransform::Of(*smith->TitleUI()->Object().Find("Balloon"));
  ASSERT_TRUE(balloon.IsShown());
  for (const char* part : {"QuestMark", "NpcMark", "Plate"}) {
    RectTransform& mark = RectTransform::Of(*elder->TitleUI()->Object().Find(part));
    ASSERT_TRUE(mark.IsShown()) << part;
    EXPECT_FALSE(balloon.ScreenRect().Overlaps(mark.ScreenRect())) << part;
  }
}

// An NPC's icon and quest mark stand over its name: they go where it goes, within the screen, and are not drawn where
// it is not. A townsman's name and marks stand where they would under a panel, which covers part of them.
TEST_F(FieldViewTest, TheMarksOverANameStayOnTheScreenWithTheNameAndATownsmansUnderThePanels) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  SceneObject& hud = Canvas::Create("Hud").Object();
  Template::Decode(
      "<Box anchor='top-left' margin='126 0 0 8' size='340 200' look='flat' color='#30405090' "
      "component='WorldTextCover'/>",
      "tracker")
      ->Instantiate(&hud);
  ui.Run(1);
  std::vector<Rect> covers;
  WorldTextCover::ShownCovers(covers);
  ASSERT_EQ(covers.size(), 1u);
  const Vec2 screen = Screen::Size();
  // Up to the top edge, and along under the tracker into its side.
  std::vector<Vec2> spots;
  for (float y = 560; y <= 760; y += 10) spots.emplace_back(640, y);
  for (float x = 120; x <= 520; x += 20) spots.emplace_back(x, 360);
  int32_t id = 20, drawn = 0, hidden = 0;
  for (const Vec2& spot : spots) {
    const Ref<Unit2D> npc = SpawnNpc(id++, kMerchant, GroundAt(spot));
    ui.Run(0.2);
    UnitTitleUI& bar = *npc->TitleUI();
    bar.ShowQuestMark(true, *npc, TBL::QuestType_Main, false, true);
    ui.Step(2);
    const bool named = RectTransform::Of(*bar.Object().Find("Plate")).IsShown();
    (named ? drawn : hidden) += 1;
    const bool byTheTracker = spot.y == 360;
    if (byTheTracker) {
      EXPECT_TRUE(named) << "by the tracker, at " << spot.x;
      const std::optional<PlateFootprint> unmoved = bar.Footprint();
      if (named && unmoved) {
        EXPECT_EQ(RectTransform::Of(*bar.Object().Find("Plate")).ScreenRect().Min(), unmoved->Name.Min()) << spot.x;
      }
    }
    for (const char* part : {"NpcMark", "QuestMark"}) {
      RectTransform& mark = RectTransform::Of(*bar.Object().Find(part));
      ASSERT_TRUE(mark.Object().ActiveInHierarchy()) << part;
      if (!named) {
        EXPECT_FALSE(mark.IsShown()) << part << " of a name not drawn, at " << spot.x << " " << spot.y;
        continue;
      }
      // Or drawn without its marks, where only the name finds room.
      if (!mark.IsShown()) continue;
      const Rect area = mark.ScreenRect();
      EXPECT_EQ(area.Intersection({0, 0, screen.x, screen.y}), area) << part << " at " << spot.x << " " << spot.y;
    }
    if (spot == Vec2(400, 360)) ui.Screenshot("marks_by_the_tracker");
    Entities().DeleteEntity(npc->EntityId);
  }
  EXPECT_GT(drawn, 5) << hidden;
  EXPECT_GT(hidden, 3);
}

// A name that gave way and is then no longer named, as a search's number is taken away, leaves its unit's marks and
// balloon over it as they stand without a name: under a panel that has gone since, or with its unit come back from
// beyond the screen's side.
TEST_F(FieldViewTest, WhatANameThatGaveWayLeavesStandsAgainOnceTheNameGoes) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1);
  SceneObject& hud = Canvas::Create("Hud").Object();
  struct Case {
    const char* what;
    Vec2 from, to;  // where the goblin stands on the screen while named, and then
    bool panel;     // a panel over its name while it is named
  };
  const std::vector<Case> cases{
      {"under a panel", {400, 200}, {400, 200}, true},
      {"beyond the screen's side", {1300, 300}, {1000, 300}, false},
  };
  int32_t id = 20;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const Ref<Unit2D> goblin = SpawnNpc(id++, kGoblin, GroundAt(each.from));
    ui.Run(0.5);
    UnitTitleUI& bar = *goblin->TitleUI();
    bar.OnQuestMonsterMark(TBL::QuestType_Main, true);
    bar.SetTargetNumber(1);
    ui.Step(2);
    RectTransform& name = RectTransform::Of(*bar.Object().Find("Plate"));
    RectTransform& mark = RectTransform::Of(*bar.Object().Find("MainQuestMonster"));
    Ref<SceneObject> panel;
    if (each.panel) {
      ASSERT_TRUE(name.IsShown());
      const Rect over = name.ScreenRect().Union(mark.ScreenRect());
      panel = Template::Decode(fmt::format("<Box anchor='bottom-left' margin='0 0 {} {}' size='{} {}' look='flat' "
                                           "color='#30405090' component='WorldTextCover'/>",
                                           over.y - 20, over.x - 100, over.width + 200, over.height + 40),
                               "panel")
                  ->Instantiate(&hud);
      ui.Step(2);
    }
    ASSERT_TRUE(bar.Anchor()) << "its bar is within reach of the screen";
    ASSERT_FALSE(name.IsShown()) << "its name gives way";
    EXPECT_FALSE(mark.IsShown()) << "and its mark with it";
    bar.SetTargetNumber(-1);
    if (panel) panel->Destroy();
    const Ray ray = Camera::Main()->ScreenRay(each.to);
    Tick(*goblin, ray.At(-ray.origin.y / ray.direction.y));
    ui.Run(2);
    bar.AddTalk("Grr.", 5);
    ui.Step(2);
    ui.Screenshot(fmt::format("unnamed_after_giving_way_{}", id));
    ASSERT_FALSE(bar.Object().Find("Base")->ActiveSelf()) << "no longer named";
    EXPECT_TRUE(mark.IsShown()) << "its quest mark over it";
    EXPECT_NEAR(mark.ScreenRect().Center().x, Camera::Main()->WorldToScreen(goblin->Position()).x, 2);
    EXPECT_TRUE(RectTransform::Of(*bar.Object().Find("Balloon")).IsShown()) << "its balloon";
    Entities().DeleteEntity(goblin->EntityId);
    ui.Step();
  }
}

// With no room over its speaker, a balloon stands in the nearest room beside it, or is not drawn: never far off.
TEST_F(FieldViewTest, ABalloonWithNoRoomOverItsSpeakerStaysNearOrIsNotDrawn) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> smith = SpawnNpc(8, kSmith, At(4.5f, -1.5f));
  ui.Run(1.2);
  // Its name, and the icon over it.
  const Rect bare = PlateOnScreen(*smith->TitleUI());
  const Rect name = bare.Union(RectTransform::Of(*smith->TitleUI()->Object().Find("NpcMark")).ScreenRect());
  const Vec2 feet = Camera::Main()->WorldToScreen(smith->Position());
  const Vec2 screen = Screen::Size();
  // Panels over the name up to the screen's top, and beside the speaker down to its feet on either side at `apart`.
  struct Case {
    const char* what;
    float apart;
  };
  const std::vector<Case> cases{
      {"room beside the speaker", 330},
      {"none but below its feet", 70},
  };
  SceneObject& hud = Canvas::Create("Hud").Object();
  for (const Case& each : cases) {
    const float top = name.y + name.height + 4;
    std::vector<Rect> panels{{0, top, screen.x, screen.y - top},
                             {0, feet.y, feet.x - each.apart, top - feet.y},
                             {feet.x + each.apart, feet.y, screen.x - feet.x - each.apart, top - feet.y}};
    std::vector<Ref<SceneObject>> shown;
    for (const Rect& panel : panels) {
      shown.push_back(Template::Decode(fmt::format("<Box anchor='bottom-left' margin='0 0 {} {}' size='{} {}' "
                                                   "look='flat' color='#30405090' component='WorldTextCover'/>",
                                                   panel.y, panel.x, panel.width, panel.height),
                                       "panel")
                          ->Instantiate(&hud));
    }
    smith->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
    ui.Step(3);
    ui.Screenshot(fmt::format("balloon_without_room_{}", static_cast<int>(each.apart)));
    RectTransform& balloon = RectTransform::Of(*smith->TitleUI()->Object().Find("Balloon"));
    if (balloon.IsShown()) {
      const Rect at = balloon.ScreenRect();
      EXPECT_GE(at.y, feet.y) << each.what << ": not below its speaker";
      EXPECT_LE(std::abs(at.Center().x - feet.x), 1.5f * at.width) << each.what << ": not far aside";
      for (const Rect& panel : panels) EXPECT_FALSE(at.Overlaps(panel)) << each.what;
    }
    EXPECT_EQ(balloon.IsShown(), each.apart > 100) << each.what;
    for (const Ref<SceneObject>& panel : shown) panel->Destroy();
    ui.Step();
  }
}

// With a panel over its speaker's head, a balloon moves aside over the heads only as far as its tail can stay under it
// over its speaker: further aside it would stand over a neighbour and read as theirs. Where that is not enough, it
// comes down level with its speaker's name, or is not drawn.
TEST_F(FieldViewTest, ABalloonMovedAsideOverTheHeadsKeepsItsTailOverItsSpeaker) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> smith = SpawnNpc(8, kSmith, At(2.5f, 2.5f));
  ui.Run(1.2);
  const Rect bare = PlateOnScreen(*smith->TitleUI());
  const Rect name = bare.Union(RectTransform::Of(*smith->TitleUI()->Object().Find("NpcMark")).ScreenRect());
  const Vec2 feet = Camera::Main()->WorldToScreen(smith->Position());
  const Vec2 screen = Screen::Size();
  RectTransform& balloon = RectTransform::Of(*smith->TitleUI()->Object().Find("Balloon"));
  RectTransform& tail = RectTransform::Of(*smith->TitleUI()->Object().Find("BalloonPoint"));
  smith->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
  ui.Step(3);
  const Rect natural = balloon.ScreenRect();
  SceneObject& hud = Canvas::Create("Hud").Object();
  // A panel from `top` up to the screen's top, from `edge` right of its speaker to the screen's side: from over the
  // name, or over the top of the balloon alone, so that it would come down a little and far aside, or so low that the
  // balloon finds room only with its foot just under the top of the name.
  struct Case {
    float edge, top;
  };
  const float overTheName = name.y + name.height + 4;
  const float underTheNamesTop = bare.y + bare.height + natural.height + 5;
  const std::vector<Case> cases{{40, overTheName},
                                {-20, overTheName},
                                {-100, overTheName},
                                {-feet.x, natural.y + natural.height - 10},
                                {-feet.x, underTheNamesTop}};
  for (size_t index = 0; index < cases.size(); ++index) {
    const Case& each = cases[index];
    SCOPED_TRACE(index);
    const float top = each.top, left = feet.x + each.edge;
    const Ref<SceneObject> panel =
        Template::Decode(fmt::format("<Box anchor='bottom-left' margin='0 0 {} {}' size='{} {}' look='flat' "
                                     "color='#30405090' component='WorldTextCover'/>",
                                     top, left, screen.x - left, screen.y - top),
                         "panel")
            ->Instantiate(&hud);
    smith->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
    ui.Step(3);
    ui.Screenshot(fmt::format("balloon_aside_{}", index));
    if (each.edge > 0) EXPECT_TRUE(balloon.IsShown()) << "room over the heads within its tail's reach";
    const Rect plate = PlateOnScreen(*smith->TitleUI());
    if (balloon.IsShown() && balloon.ScreenRect().y >= plate.y + plate.height) {
      EXPECT_TRUE(tail.IsShown()) << "over the heads, it points at its speaker";
      EXPECT_NEAR(tail.ScreenRect().Center().x, feet.x, 2);
      EXPECT_GT(tail.ScreenRect().x, balloon.ScreenRect().x);
      EXPECT_LT(tail.ScreenRect().x + tail.ScreenRect().width, balloon.ScreenRect().x + balloon.ScreenRect().width);
    }
    // Tailless, it stands level with its speaker's name, not over its top where it would seem a neighbour's.
    if (balloon.IsShown() && !tail.IsShown()) EXPECT_LT(balloon.ScreenRect().y, plate.Center().y);
    panel->Destroy();
    ui.Step();
  }
}

// Brought down level with its speaker's name, tailless, a balloon does not stand just over a neighbour's head, where it
// would read as theirs: the elder's lines, with panels over his head and at his left, over the smith by the fountain.
TEST_F(FieldViewTest, ATaillessBalloonStandsJustOverNoNeighboursHead) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1);
  const Ref<Unit2D> elder = SpawnNpc(6, kElder, GroundAt({365, 420}));
  const Ref<Unit2D> smith = SpawnNpc(7, kSmith, GroundAt({515, 325}));
  ui.Run(0.5);
  const auto withMark = [](UnitTitleUI& title) {
    return PlateOnScreen(title).Union(RectTransform::Of(*title.Object().Find("NpcMark")).ScreenRect());
  };
  const Rect name = withMark(*elder->TitleUI());
  const Rect head = withMark(*smith->TitleUI());
  const Vec2 screen = Screen::Size();
  SceneObject& hud = Canvas::Create("Hud").Object();
  const auto panel = [&](Rect at) {
    Template::Decode(fmt::format("<Box anchor='bottom-left' margin='0 0 {} {}' size='{} {}' look='flat' "
                                 "color='#30405090' component='WorldTextCover'/>",
                                 at.y, at.x, at.width, at.height),
                     "panel")
        ->Instantiate(&hud);
  };
  const float over = name.y + name.height + 4;
  panel({0, over, screen.x, screen.y - over});
  panel({0, name.y, name.x - 4, name.height});
  ui.Step();
  ASSERT_EQ(withMark(*elder->TitleUI()), name) << "his name stands where it stood";
  elder->TitleUI()->AddTalk("The fields are no longer safe.", 5);
  ui.Step(3);
  ui.Screenshot("balloon_level_with_its_speaker");
  RectTransform& balloon = RectTransform::Of(*elder->TitleUI()->Object().Find("Balloon"));
  RectTransform& tail = RectTransform::Of(*elder->TitleUI()->Object().Find("BalloonPoint"));
  if (balloon.IsShown() && !tail.IsShown()) {
    const Rect justOver{head.x, head.y + head.height, head.width, balloon.ScreenRect().height};
    EXPECT_FALSE(balloon.ScreenRect().Overlaps(justOver)) << "over the smith's head";
  }
}

// A speaker hidden under a head-up panel has no balloon floating over it; it speaks again once the panel goes.
TEST_F(FieldViewTest, ABalloonWaitsWhileItsSpeakerIsUnderAPanel) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> smith = SpawnNpc(8, kSmith, At(-2.5f, 2.5f));
  ui.Run(1.2);
  const Vec2 feet = Camera::Main()->WorldToScreen(smith->Position());
  // Over its body and up to its name: the room over it stays free.
  SceneObject& hud = Canvas::Create("Hud").Object();
  const Ref<SceneObject> panel = Template::Decode(fmt::format("<Box anchor='bottom-left' margin='0 0 {} {}' size='160 "
                                                              "100' look='flat' color='#304050' "
                                                              "component='WorldTextCover'/>",
                                                              feet.y - 10, feet.x - 80),
                                                  "panel")
                                     ->Instantiate(&hud);
  smith->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
  ui.Step(3);
  ui.Screenshot("balloon_of_a_hidden_speaker");
  RectTransform& balloon = RectTransform::Of(*smith->TitleUI()->Object().Find("Balloon"));
  EXPECT_FALSE(balloon.IsShown());
  panel->Destroy();
  ui.Step(3);
  EXPECT_TRUE(balloon.IsShown());
}

}  // namespace
}  // namespace farland
