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
#include "support/utf16.h"
#include "tests/world/field_fixture.h"
#include "ui/features/chat/view/chatting.h"
#include "world/camera/follow_camera.h"
#include "world/effects/effect.h"
#include "world/effects/effect_manager.h"
#include "world/effects/floating_numbers.h"
#include "world/title_bar/plate_spacing.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {

void PrintTo(const PlateMove& move, std::ostream* out) {
  *out << "(" << move.Plate.x << ", " << move.Plate.y << "; balloon " << move.Balloon << ")";
}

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

// A plate of a name 100 by 20 at (x, y) whose unit's feet stand 60 px under it.
PlateFootprint Plate(float x, float y, int32_t id = 0) {
  return {.Name = {x, y, 100, 20}, .Feet = {x + 50, y - 60}, .Id = id};
}

PlateFootprint With(PlateFootprint plate, Rect PlateFootprint::*part, Rect at) {
  plate.*part = at;
  return plate;
}

// A balloon may move aside as far as its tail, 26 px in from its ends, stays under it; or as far as `reach`.
PlateFootprint Saying(PlateFootprint plate, Rect balloon, std::optional<float> reach = {}) {
  plate.Balloon = balloon;
  plate.Reach = reach.value_or(balloon.width / 2 - 26);
  return plate;
}

// Plates that would cover each other stack upward in a column as wholes, their balloons and emotions with them, in the
// order of their units' feet, each as far as it must; each stays over its unit's feet, in from the screen's sides, and
// none comes down or is left out.
TEST(PlateSpacingTest, PlatesThatWouldCoverEachOtherStackInAColumnAsWholes) {
  const auto up = [](float lift) { return PlateMove{.Plate = {0, lift}}; };
  const auto feet = [](PlateFootprint plate, float y) {
    plate.Feet.y = y;
    return plate;
  };
  const Rect balloon{5, 130, 120, 40};
  struct Case {
    const char* what;
    std::vector<PlateFootprint> plates;
    std::vector<PlateMove> moves;
  };
  const std::vector<Case> cases{
      {"apart, none moves", {Plate(10, 100), Plate(200, 100), Plate(10, 140)}, {up(0), up(0), up(0)}},
      {"the lower stays, the higher rises", {Plate(10, 110), Plate(50, 100)}, {up(12), up(0)}},
      {"a stack rises name by name", {Plate(10, 100), Plate(10, 115), Plate(10, 130)}, {up(0), up(7), up(14)}},
      {"on one spot, each is named, one over the other by their ids",
       {Plate(10, 100, 3), Plate(10, 100, 1), Plate(10, 100, 4), Plate(10, 100, 2)},
       {up(44), up(0), up(66), up(22)}},
      {"the unit in front is named first, however high its name stands",
       {feet(Plate(10, 100), 60), feet(Plate(10, 110), 20)},
       {up(32), up(0)}},
      {"beside a neighbour's balloon and under it, a name stays where it stands",
       {Saying(Plate(10, 100, 1), {5, 122, 300, 40}), feet(Plate(150, 90, 2), 40)},
       {up(0), up(0)}},
      {"side by side, the blank ends do not count", {Plate(10, 100), Plate(100, 100)}, {up(0), up(0)}},
      {"a name stands on a neighbour's marks, which hold no letters, clear of his name",
       {With(Plate(10, 100), &PlateFootprint::Marks, {40, 120, 40, 50}), Plate(10, 110)},
       {up(0), up(12)}},
      {"but not while he speaks, when they stand under his balloon's tail: it rises over his balloon",
       {Saying(With(Plate(10, 100), &PlateFootprint::Marks, {40, 122, 40, 30}), {5, 160, 120, 40}),
        feet(Plate(15, 125), 65)},
       {up(0), up(77)}},
      {"a name rises over a neighbour's balloon", {Saying(Plate(10, 100), balloon), Plate(10, 110)}, {up(0), up(62)}},
      {"and over his emotion, where no balloon shows",
       {With(Plate(10, 100), &PlateFootprint::Emotion, {30, 122, 56, 56}), Plate(10, 110)},
       {up(0), up(70)}},
      {"a speaker's plate rises with its balloon and emotion over it",
       {Plate(10, 100), With(Saying(Plate(10, 110), balloon), &PlateFootprint::Emotion, {40, 172, 56, 56})},
       {up(0), up(12)}},
      {"a column whose top would leave the screen leaves it there, as a plate whose bar stands over it does",
       {Plate(10, 660), Plate(10, 670), Plate(10, 790)},
       {up(0), up(12), up(0)}},
      {"a form's name starts over its body, and stacks from there",
       {[] {
          PlateFootprint form = Plate(10, 100);
          form.BodyTop = 125;
          return form;
        }(),
        Plate(10, 110)},
       {up(27), up(39)}},
      {"at the right edge, it comes in", {Plate(1200, 300)}, {{.Plate = {-24, 0}}}},
      {"at the left edge too", {Plate(-40, 300)}, {{.Plate = {25, 0}}}},
      {"but only so far that its middle stays near its unit's feet",
       {PlateFootprint{.Name = {-80, 300, 100, 20}, .Feet = {-30, 240}}},
       {{.Plate = {25, 0}}}},
      {"a balloon comes in further, as far as its tail stays on the name",
       {Saying(Plate(1150, 300), {1080, 330, 240, 40}), Saying(Plate(1100, 200), {1030, 230, 300, 40}, 40)},
       {{.Balloon = -44}, {.Balloon = -40}}},
  };
  PlateLayout layout;
  for (const Case& each : cases) {
    const std::span<const PlateMove> moves = layout.Settle(each.plates, {1280, 720});
    EXPECT_EQ(std::vector(moves.begin(), moves.end()), each.moves) << each.what;
  }
}

// A layout kept from the frame before stands while nothing it was settled by has changed, and only then; a column
// keeps its order from frame to frame while nobody moves, though the names bob as their figures breathe.
TEST(PlateSpacingTest, ALayoutIsSettledAgainWhenAnyOfWhatItStandsByChanges) {
  const std::vector<PlateFootprint> plates{Plate(10, 100), Plate(30, 108)};
  const Vec2 screen{1280, 720};
  struct Case {
    const char* what;
    std::vector<PlateFootprint> plates;
    Vec2 screen;
  };
  const std::vector<Case> cases{
      {"a plate moves", {Plate(10, 100), Plate(60, 104)}, screen},
      {"a balloon shows", {Saying(Plate(10, 100), {10, 122, 100, 40}), Plate(30, 108)}, screen},
      {"the screen shortens under a unit's feet", plates, {1280, 45}},
  };
  PlateLayout layout;
  const auto settled = [&](const std::vector<PlateFootprint>& each, Vec2 size) {
    const std::span<const PlateMove> moves = layout.Settle(each, size);
    return std::vector(moves.begin(), moves.end());
  };
  for (const Case& each : cases) {
    const std::vector<PlateMove> before = settled(plates, screen);
    EXPECT_EQ(settled(plates, screen), before) << each.what;
    PlateLayout fresh;
    const std::span<const PlateMove> expected = fresh.Settle(each.plates, each.screen);
    const std::vector<PlateMove> after = settled(each.plates, each.screen);
    EXPECT_EQ(after, std::vector(expected.begin(), expected.end())) << each.what;
    EXPECT_NE(after, before) << each.what;
    EXPECT_EQ(settled(plates, screen), before) << each.what << ", and back";
  }
  // Three on one spot, breathing out of step.
  for (int frame = 0; frame < 6; ++frame) {
    std::vector<PlateFootprint> spot;
    for (int32_t id = 1; id <= 3; ++id) {
      PlateFootprint plate = Plate(10, 100, id);
      plate.Name.y += static_cast<float>((frame + id) % 3);
      spot.push_back(plate);
    }
    const std::vector<PlateMove> moves = settled(spot, screen);
    for (int32_t id = 1; id <= 3; ++id) {
      EXPECT_EQ(spot[id - 1].Name.y + moves[id - 1].Plate.y, 100 + 22 * (id - 1) + (frame + 1) % 3)
          << "frame " << frame << ", id " << id;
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
  const Ref<SceneObject> base = bar.Object().Find("Raised");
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
  EXPECT_EQ(PlateOnScreen(mine).y, mine.Footprint()->Name.y) << "back in its own look, the plate comes down again";
  EXPECT_LE(PlateOnScreen(mine).y, before.y);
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

// Every balloon shows over its own name, its plate risen as a whole over the plates that it would cover, in from the
// screen's sides, with its tail over its speaker: two side by side beside the player, and two high up, whose balloons
// leave the screen's top as their places do, as does that of one whose speaker stands beyond it.
TEST_F(FieldViewTest, BalloonsStandOverTheirNamesClearOfTheOtherNamesAndBalloons) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> high = SpawnNpc(6, kMerchant, At(7.5f, 7.f));
  const Ref<Unit2D> aside = SpawnNpc(7, kElder, At(-1.f, 13.f));
  const Ref<Unit2D> beyond = SpawnNpc(10, kMerchant, At(12.5f, 12.5f));
  const Ref<Unit2D> smith = SpawnNpc(8, kSmith, At(-3.f, 3.f)), keeper = SpawnNpc(9, kKeeper, At(-2.5f, 2.5f));
  ui.Run(1.2);
  const std::vector<Ref<Unit2D>> speakers{high, aside, beyond, smith, keeper};
  for (const Ref<Unit2D>& npc : speakers) npc->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
  ui.Step(2);
  ui.Screenshot("balloons_at_the_edges");
  const Vec2 screen = Screen::Size();
  const auto partOf = [](const Ref<Unit2D>& unit, const char* part) -> RectTransform& {
    return RectTransform::Of(*unit->TitleUI()->Object().Find(part));
  };
  const auto onTheScreen = [&](const Ref<Unit2D>& unit) {
    return Camera::Main()->WorldToScreen(unit->Position()).y <= screen.y;
  };
  ASSERT_FALSE(onTheScreen(beyond));
  ASSERT_TRUE(beyond->TitleUI()->Anchor()) << "its bar is within reach of the screen";
  for (const Ref<Unit2D>& npc : speakers) {
    ASSERT_TRUE(partOf(npc, "Balloon").IsShown()) << npc->NickName;
    const Rect balloon = partOf(npc, "Balloon").ScreenRect();
    const Rect name = PlateOnScreen(*npc->TitleUI());
    if (!onTheScreen(npc)) {
      EXPECT_GE(balloon.y, screen.y) << npc->NickName << ": off the screen, over its unit";
      continue;
    }
    // Over its name and marks, with the room that a townsman's keeps for a quest's alarm, and nothing else between.
    const Rect head = name.Union(partOf(npc, "NpcMark").ScreenRect());
    EXPECT_GE(balloon.y, head.Max().y) << npc->NickName << ": over its name and marks";
    EXPECT_LE(balloon.y, head.Max().y + 52) << npc->NickName << ": on them";
    const Rect tail = partOf(npc, "BalloonPoint").ScreenRect();
    const Rect between{tail.x, head.Max().y, tail.width, balloon.y - head.Max().y};
    EXPECT_NEAR(tail.Center().x, name.Center().x, 2) << npc->NickName << ": its tail over its speaker";
    EXPECT_GT(tail.x, balloon.x) << npc->NickName;
    EXPECT_LT(tail.Max().x, balloon.Max().x) << npc->NickName;
    EXPECT_GE(balloon.x, 0) << npc->NickName;
    EXPECT_LE(balloon.Max().x, screen.x) << npc->NickName;
    for (const Ref<Unit2D>& other : {high, aside, smith, keeper, me}) {
      if (other == npc) continue;
      const Rect theirs = PlateOnScreen(*other->TitleUI());
      EXPECT_FALSE(balloon.Overlaps(theirs) || head.Overlaps(theirs) || between.Overlaps(theirs))
          << npc->NickName << " on " << other->NickName;
      if (other == me) continue;
      EXPECT_FALSE(balloon.Overlaps(partOf(other, "Balloon").ScreenRect()))
          << npc->NickName << "'s balloon on " << other->NickName << "'s";
    }
  }
}

// A monster's balloon stands over its quest mark, as a townsman's over his, though no name shows under them.
TEST_F(FieldViewTest, AMonstersBalloonStandsOverItsQuestMark) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f));
  ui.Run(1);
  UnitTitleUI& bar = *goblin->TitleUI();
  bar.OnQuestMonsterMark(TBL::QuestType_Main, true);
  bar.AddTalk("Grr, my gold!", 5);
  ui.Step(2);
  RectTransform &mark = RectTransform::Of(*bar.Object().Find("MainQuestMonster")),
                &balloon = RectTransform::Of(*bar.Object().Find("Balloon"));
  ASSERT_TRUE(mark.IsShown() && balloon.IsShown());
  EXPECT_FALSE(RectTransform::Of(*bar.Object().Find("Plate")).IsShown()) << "a monster not picked out is not named";
  EXPECT_GE(balloon.ScreenRect().y, mark.ScreenRect().Max().y) << "over its mark";
  EXPECT_FALSE(balloon.ScreenRect().Overlaps(PlateOnScreen(*me->TitleUI()))) << "and off the player's name";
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

// A said line is broken into as many lines as it needs and never cut, up to the longest that the chat's input takes,
// in any script and where no space parts it; a short one stays on one line. The balloon grows with its lines over its
// speaker's name.
TEST_F(FieldViewTest, ASaidLineShowsWholeInAsManyLinesAsItNeeds) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  me->TitleUI()->OnUnitTitle(true);
  // A townsman's bar holds his marks under the balloon, a player's his emotions over it, a monster's its quest marks.
  const Ref<Unit2D> smith = SpawnNpc(6, kSmith, At(-3.f, 3.f)), slime = SpawnNpc(7, kSlime, At(3.5f, -2.5f));
  ui.Run(1);
  smith->TitleUI()->ShowQuestMark(true, *smith, TBL::QuestType_Main, false, true);
  slime->TitleUI()->OnUnitTitle(true);
  slime->TitleUI()->OnQuestMonsterMark(TBL::QuestType_Main, true);
  const auto longest = [](std::string_view piece) {
    std::string line;
    while (Utf16Length(line) < Chatting::kMaxInputLength) line += piece;
    return Utf16Substring(line, 0, Chatting::kMaxInputLength);
  };
  const std::string sentence =
      longest("Anyone for the crypt tonight? I have potions to spare and a map of the lower halls. Meet by the gate. ");
  const std::pair<std::string, bool> cases[] = {
      {"Hello there", true}, {std::string(11, 'W'), true}, {"가나다라마바사아자차카", true}, {sentence, false},
      {longest("W"), false}, {longest("가"), false},       {longest("😀"), false},
  };
  for (const Ref<Unit2D>& speaker : {me, smith, slime}) {
    UnitTitleUI& bar = *speaker->TitleUI();
    float oneLine = 0;
    for (const auto& [line, onOneLine] : cases) {
      bar.AddTalk(line, 5);
      ui.Step(2);
      if (line == sentence && speaker == me) ui.Screenshot("a_said_line_of_the_inputs_full_length");
      Text& talk = *bar.Object().Find("Talk")->Get<Text>();
      const Rect balloon = RectTransform::Of(*bar.Object().Find("Balloon")).ScreenRect();
      EXPECT_FALSE(talk.IsTruncated()) << speaker->NickName << ": " << line;
      if (onOneLine) {
        EXPECT_EQ(talk.LineCount(), 1) << speaker->NickName << ": " << line;
        oneLine = std::max(oneLine, balloon.height);
      } else {
        EXPECT_GT(balloon.height, oneLine) << speaker->NickName << ": " << line << ": the balloon grows with its lines";
      }
      EXPECT_GE(balloon.y, PlateOnScreen(bar).Max().y) << speaker->NickName << ": " << line << ": over its name";
    }
  }
}

// A said line shows what it says: without the blank lines at its ends, a run of them inside it as one, and no balloon
// at all for a line with nothing to show. What shows nothing at a line's end takes no room, so a padded line's balloon
// is the bare line's, its letters where the bare line's stand; and a line of many short lines shows every one, whole.
TEST_F(FieldViewTest, ASaidLineShowsWhatItSaysAndItsBlanksTakeNoRoom) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  me->TitleUI()->OnUnitTitle(true);
  ui.Run(1);
  UnitTitleUI& bar = *me->TitleUI();
  const auto say = [&](const std::string& line) {
    ui.Run(6);  // the balloon before it is gone
    bar.AddTalk(line, 5);
    ui.Step(2);
  };
  say("a");  // the balloon is made as it first shows
  Text& talk = *bar.Object().Find("Talk")->Get<Text>();
  RectTransform& balloon = RectTransform::Of(*bar.Object().Find("Balloon"));
  // Where the balloon stands, and where its first letter starts in it.
  const auto look = [&] {
    const Rect around = balloon.ScreenRect();
    const float letter = RectTransform::Of(talk.Object()).ScreenRect().x + talk.CaretPosition(0).x * Canvas::Scale();
    return std::pair(around, letter - around.x);
  };
  const auto bare = look();
  std::string pieces = "a";
  for (int i = 1; i <= 45; ++i) pieces += std::string("\n") + static_cast<char>('a' + i % 26);
  struct Case {
    const char* name;
    std::string said;
    std::optional<std::string> shows;  // none: no balloon
    int lines = 1;
  };
  const Case cases[] = {
      {"line_feeds", std::string(12, '\n'), std::nullopt},
      {"spaces", std::string(30, ' '), std::nullopt},
      {"blank_lines", "\t\n\u3000\u3000\n\u200B\n \r\n", std::nullopt},
      {"blank_ends", "\n\n\nHello there\n \n\n", "Hello there"},
      {"a_run_inside", "Hello\n\n \n\u3000\n\nthere", "Hello\n\nthere", 3},
      {"trailing_spaces", "a" + std::string(99, ' '), "a" + std::string(99, ' ')},
      {"trailing_tabs", "a\t\t\t\t", "a\t\t\t\t"},
      {"trailing_ideographic_spaces", "a\u3000\u3000\u3000", "a\u3000\u3000\u3000"},
      {"trailing_zero_width", "a\u200B\u200C\u200D\u2060\uFEFF", "a\u200B\u200C\u200D\u2060\uFEFF"},
  };
  for (const Case& said : cases) {
    say(said.said);
    ui.Screenshot(std::string("balloon_of_") + said.name);
    EXPECT_EQ(balloon.IsShown(), said.shows.has_value()) << said.name;
    if (!said.shows || !balloon.IsShown()) continue;
    EXPECT_EQ(talk.GetText(), *said.shows) << said.name;
    EXPECT_EQ(talk.LineCount(), said.lines) << said.name;
    EXPECT_FALSE(talk.IsTruncated()) << said.name;
    const auto [around, letter] = look();
    EXPECT_GE(letter, 0) << said.name << ": its first letter within its balloon";
    if (said.shows->starts_with("a") && said.lines == 1) {
      EXPECT_EQ(around.Size(), bare.first.Size()) << said.name << ": the bare line's balloon";
      EXPECT_EQ(around.x, bare.first.x) << said.name << ": the bare line's balloon";
      EXPECT_EQ(letter, bare.second) << said.name << ": its letter where the bare line's stands";
    }
  }
  // Forty-six lines would stand taller than the screen: past the most that a balloon holds, its breaks read as spaces.
  say(pieces);
  ui.Screenshot("balloon_of_45_breaks");
  EXPECT_LE(talk.LineCount(), 8) << "no more than the longest line that the input takes fills";
  EXPECT_FALSE(talk.IsTruncated());
  EXPECT_LE(balloon.ScreenRect().Max().y, Screen::Size().y) << "the whole balloon on the screen";
  EXPECT_GE(balloon.ScreenRect().y, 0) << "the whole balloon on the screen";
  EXPECT_TRUE(talk.GetText().starts_with("a\nb\nc\nd\n")) << "its first breaks kept";
  std::string letters = talk.GetText();
  std::ranges::replace(letters, ' ', '\n');
  EXPECT_EQ(letters, pieces) << "every letter in its order";
  // Said while a balloon shows, a line of blanks leaves it as it is.
  bar.AddTalk("Hello there", 5);
  bar.AddTalk("\n\n", 5);
  ui.Step(2);
  EXPECT_TRUE(balloon.IsShown());
  EXPECT_EQ(talk.GetText(), "Hello there");
}

// An NPC's icon and quest mark stand over its name, where its bar puts them, under a head-up panel, which is drawn over
// them, and by the screen's top, which they leave as their place does.
TEST_F(FieldViewTest, ANameAndItsMarksStandWhereTheBarPutsThemUnderAPanel) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  // Over the titles, as the head-up display stands.
  SceneObject& hud = Canvas::Create("Hud", 10).Object();
  Template::Decode("<Box anchor='top-left' margin='126 0 0 8' size='340 200' look='flat' color='#30405090'/>",
                   "tracker")
      ->Instantiate(&hud);
  ui.Run(1);
  std::vector<Vec2> spots;
  for (float y = 560; y <= 760; y += 40) spots.emplace_back(640, y);
  for (float x = 120; x <= 520; x += 80) spots.emplace_back(x, 360);
  int32_t id = 20;
  for (const Vec2& spot : spots) {
    const Ref<Unit2D> npc = SpawnNpc(id++, kMerchant, GroundAt(spot));
    ui.Run(0.2);
    UnitTitleUI& bar = *npc->TitleUI();
    bar.ShowQuestMark(true, *npc, TBL::QuestType_Main, false, true);
    ui.Step(2);
    if (spot == Vec2(360, 360)) ui.Screenshot("marks_by_the_tracker");
    RectTransform& plate = RectTransform::Of(*bar.Object().Find("Plate"));
    const std::optional<PlateFootprint> unmoved = bar.Footprint();
    if (!bar.Anchor()) continue;
    ASSERT_TRUE(plate.IsShown() && unmoved) << spot.x << " " << spot.y;
    // On whole pixels.
    EXPECT_LE(glm::distance(plate.ScreenRect().Min(), unmoved->Name.Min()), 0.5f) << spot.x << " " << spot.y;
    for (const char* part : {"NpcMark", "QuestMark"}) {
      RectTransform& mark = RectTransform::Of(*bar.Object().Find(part));
      EXPECT_TRUE(mark.IsShown()) << part << " at " << spot.x << " " << spot.y;
      EXPECT_GE(mark.ScreenRect().y, plate.ScreenRect().Max().y - 1) << part << ": over the name";
    }
    Entities().DeleteEntity(npc->EntityId);
  }
}

}  // namespace
}  // namespace farland
