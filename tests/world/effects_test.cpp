/*
 * Runs effects, bullets, title bars, camera shakes, sheet animations, fades and chases in a field
 * scene and checks what they leave there. The fixture's helpers wrap the manager's callback calls
 * so that a test gets a Ref at once, and that Ref turns false when its object is destroyed. Tests
 * then advance time with ui.Step or ui.Run and look again. An effect handed to a callback is gone
 * after it ends, whereas one requested without a callback is hidden and used again, and two of the
 * tests compare these two kinds frame by frame.
 */
#include "data/state/character_info.h"
#include "data/state/power_saving.h"
#include "data/state/user_info.h"
#include "data/tables/groups/bullet_table.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "tests/harness/expected_errors.h"
#include "tests/world/field_fixture.h"
#include "world/camera/bullet_time.h"
#include "world/camera/camera_shake.h"
#include "world/effects/effect_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/visuals/fader.h"
#include "world/visuals/sheet_animation.h"
#include "world/visuals/trace_module.h"

namespace farland {
namespace {

class Effects : public FieldFixture {
 protected:
  static SceneObject& Build(std::string_view xml) { return Template(LayoutNode::Parse(xml, "test.xml")).Instantiate(); }

  // On a screen 720 pixels high, size 5.625 gives 720 / 11.25 = 64 pixels to a unit. Tests that
  // need Camera::Main or a place on the screen call this first.
  static void AddCamera() {
    Build(R"(<Camera name="Camera" main="true" rotation="30 45 0" size="5.625" background="#2C3A2A"/>)");
  }

  // Returns what the callback delivered before the call came back, so an effect that is refused,
  // or not yet made by then, reads as null.
  static Ref<Effect> Make(const std::string& name, Vec3 position, Ref<SceneObject> owner = nullptr, float height = 2) {
    Ref<Effect> made;
    EffectManager::CreateEffectAsync(name, position, owner, height, false, [&](Ref<Effect> effect) { made = effect; });
    return made;
  }

  // Asks for a hit that leaves the target at hpLeft. A null result means that no bullet flies, in
  // which case the tests expect the health to have changed already.
  static Ref<EffectBullet> Shoot(Unit2D& from, Unit2D& to, int32_t hpLeft, const std::string& remote = "bullet_bolt") {
    // A flying bullet keeps its row.
    static std::map<std::string, TBL::FLM_Bullet::Bullet> rows;
    // try_emplace builds a row once for each remote name, and a std::map never moves its elements,
    // so the pointer handed to the bullet stays good across later shots.
    const auto& row = rows.try_emplace(remote, TBL::FLM_Bullet::Bullet{1, remote, 5, "effect_hit"}).first->second;
    Ref<EffectBullet> made;
    EffectManager::CreateEffectBulletAsync(
        {.Row = &row, .From = from, .To = to, .Kind = DamageType::Normal, .Hp = hpLeft, .Damage = 5},
        [&](Ref<EffectBullet> bullet) { made = bullet; });
    return made;
  }

  // Gives each title a canvas of its own and places it once, since a test may look at it before
  // any frame has run.
  static UnitTitleUI& TitleFor(Unit2D& unit, const std::string& kind, const std::string& name) {
    auto& title = Instantiate<UnitTitleUI>("world/title_bar/" + kind, &Canvas::Create("Titles").Object());
    title.InitTitle(unit.Object(), name);
    title.UpdateTitlePos(1, 1.5f);
    return title;
  }
};

TEST_F(Effects, TheTemplateDecidesHeightOwnerAndLife) {
  SceneObject& owner = SceneObject::Create("Owner");
  // Both ask for a height of 9 and name the same owner, yet the results differ: the hit stands at
  // 1 without a parent, the stun at 2.25 under the owner.
  const auto spark = Make("effect_hit", {3, 9, 4}, owner), stars = Make("effect_stun", {3, 9, 4}, owner);
  EXPECT_EQ(spark->Object().Position(), Vec3(3, 1, 4));
  EXPECT_EQ(spark->Object().Parent(), nullptr);
  EXPECT_EQ(stars->Object().Position(), Vec3(3, 2.25f, 4));
  EXPECT_EQ(stars->Object().Parent(), &owner);
  EXPECT_FALSE(Make("0", Vec3(0)));
  ui.Run(2);
  EXPECT_FALSE(spark);
  EXPECT_TRUE(stars);

  for (const auto& [name, shown] : {std::pair{"effect_buff", false}, {"effect_aura", true}}) {
    // The optional tells a callback that never ran from one that ran with a null effect: for
    // effect_buff it must hold false, not be empty.
    std::optional<bool> came;
    EffectManager::CreateBuffEffectAsync(name, Vec3(0), owner, 2, true, [&](Ref<Effect> e) { came = bool(e); });
    EXPECT_EQ(came, shown) << name;
  }
}

TEST_F(Effects, NoneIsMadeWhilePowerSavingShows) {
  PowerSaving::Show(true);
  EXPECT_FALSE(Make("effect_hit", Vec3(0)));
  PowerSaving::Show(false);
  EXPECT_TRUE(Make("effect_hit", Vec3(0)));
}

TEST_F(Effects, ABillboardFacesTheCameraAlsoWhenItBecomesOneLater) {
  AddCamera();
  const Quat facing = Camera::Main()->Object().Rotation();
  const auto slash = Make("effect_slash", Vec3(0)), stars = Make("effect_stun", Vec3(0));
  ui.Step(2);
  EXPECT_EQ(slash->Object().Rotation(), facing);
  // The stun effect must start out turned differently, or the check after SetBillboard would pass
  // without that call doing anything.
  EXPECT_NE(stars->Object().Rotation(), facing);
  stars->SetBillboard(true);
  ui.Step();
  EXPECT_EQ(stars->Object().Rotation(), facing);
}

TEST_F(Effects, AHitLandsWhenItsBulletArrivesOrAtOnceWithoutOne) {
  const auto me = SpawnMe();
  const auto slime = SpawnNpc(2, kSlime, At(10.5f, 0.5f));
  const auto farArcher = SpawnNpc(3, kSkeleton, At(20.5f, 0.5f));
  ui.Run(2);

  const auto bullet = Shoot(*me, *slime, 35);
  // The distance along x divided by the row's speed of 5 gives the seconds in flight. The health
  // is read 0.1 s before that moment and 0.1 s after it.
  const float flight = (slime->position().x - bullet->startPos().x) / 5;
  ui.Run(flight - 0.1f);
  EXPECT_EQ(slime->Stat.CurHP, 40);
  ui.Run(0.2);
  EXPECT_EQ(slime->Stat.CurHP, 35);
  EXPECT_FALSE(bullet);

  // This shot gets no bullet, so its damage must not wait: the health is already 30 with no time
  // run in between.
  EXPECT_FALSE(Shoot(*farArcher, *slime, 30));
  EXPECT_EQ(slime->Stat.CurHP, 30);
  // Nor for a bullet whose asset is missing, or is no bullet.
  ExpectLoggedError("총알인데 총알 스크립트가 없다??? => effect_hit");
  for (const auto& [remote, hpLeft] : {std::pair{"bullet_nowhere", 25}, {"effect_hit", 20}}) {
    EXPECT_FALSE(Shoot(*me, *slime, hpLeft, remote)) << remote;
    EXPECT_EQ(slime->Stat.CurHP, hpLeft) << remote;
  }

  // The slime's object comes back from the pool as another before the bullet would have arrived.
  const auto late = Shoot(*me, *slime, 1);
  Entities().RemoveEnitiy(slime);
  // The newcomer stands where the old target stood. Had the bullet still delivered its hit, this
  // slime would drop to 1 instead of keeping its 40.
  const auto next = SpawnNpc(4, kSlime, At(10.5f, 0.5f));
  ui.Run(3);
  EXPECT_FALSE(late);
  EXPECT_EQ(next->Stat.CurHP, 40);
}

TEST_F(Effects, AnEffectPausesTheAnimatorOfItsObjectIfItHasOne) {
  SceneObject& animated = Build("<Object><Animator/><EffectAnyController/></Object>");
  animated.Send("StopEffect");
  EXPECT_EQ(animated.Get<Animator>()->Speed(), 0);
  animated.Send("ResumeEffect");
  EXPECT_EQ(animated.Get<Animator>()->Speed(), 1);

  // Without an Animator the same two messages must pass quietly, as the component cannot count on
  // finding one beside it.
  SceneObject& still = Build("<Object><EffectAnyController/></Object>");
  EXPECT_NO_THROW(still.Send("StopEffect"));
  EXPECT_NO_THROW(still.Send("ResumeEffect"));
}

TEST_F(Effects, EverySampleEffectPlaysAndNumbersShareOneBatch) {
  AddCamera();
  const View view = Camera::Main()->CurrentView();
  // Lays out places in rows of eight, 157 pixels apart and 160 down: place 10 is column 2, row 1,
  // at (404, 380). The ray through that pixel is then cut where its height is 0, so everything
  // stands on the ground.
  const auto spot = [&](int i) {
    const Ray ray = view.RayThrough({90 + 157 * (i % 8), 540 - 160 * (i / 8)});
    return ray.At(-ray.origin.y / ray.direction.y);
  };
  const auto damage = Template::Require("effects/damage");
  // 300 numbers share 32 places, so many overlap. Drawn one by one they would far exceed the two
  // batches allowed below.
  for (int i = 0; i < 300; ++i) EffectManager::CreateDamageEffect(damage, spot(i % 32), i, DamageType::Normal);
  ui.Step();
  EXPECT_LE(Screen::Compose().Batches().size(), 2u);
  ui.Run(1);

  int place = 0;
  for (const char* name :
       {"levelup", "teleport", "transform", "heal",         "mana",        "buff",          "debuff",
        "aura",    "poison",   "shield",    "stun",         "loot_glow",   "grave",         "attackarea",
        "search",  "backstep", "fire",      "frost",        "lightning",   "burst",         "slash",
        "hit",     "miss",     "nice",      "hit_critical", "emote_smile", "criticaldamage"}) {
    EXPECT_TRUE(Make(std::string("effect_") + name, spot(place++), nullptr, 1.6f)) << name;
    // The first sixteen get 0.3 s more than the rest, so the picture at the end shows them at
    // about 0.42 s and the later ones at 0.12 s.
    if (place == 16) ui.Run(0.3);
  }
  const auto critical =
      EffectManager::CreateDamageEffect(damage, spot(place++), 1234, DamageType::CriticalWithHarmDelay);
  const auto normal = EffectManager::CreateDamageEffect(damage, spot(place++), 87, DamageType::NormalWithHarmDelay);
  EXPECT_EQ(critical->Object().GetInChildren<TextRenderer>()->GetText(), "1234");
  EXPECT_NE(critical->Object().GetInChildren<TextRenderer>()->GetColor(), kWhite);
  EXPECT_EQ(normal->Object().GetInChildren<TextRenderer>()->GetColor(), kWhite);
  ui.Run(0.12);
  ui.Screenshot("effects");
}

// A blow's effect is shown without a callback; once it ends it waits, hidden, and comes back as a new one would.
TEST_F(Effects, AnEffectThatNobodyHoldsIsShownAgainAsANewOne) {
  AddCamera();
  // Collects place, turn, scale, visibility and colour of every object in the effect, so a value
  // left over from an earlier showing turns up as a difference in any part.
  const auto looks = [](const Effect& effect) {
    std::vector<std::tuple<Vec3, Quat, Vec3, bool, Color>> parts;
    for (SceneObject* object : effect.Object().Subtree()) {
      const Ref<SpriteRenderer> picture = object->Get<SpriteRenderer>();
      parts.emplace_back(object->LocalPosition(), object->LocalRotation(), object->LocalScale(), object->ActiveSelf(),
                         picture ? picture->GetColor() : kClear);
    }
    return parts;
  };
  // No callback means no reference comes back, so the effect has to be looked up in the scene by
  // its component.
  const auto blow = [](Vec3 at) {
    EffectManager::CreateEffectWithDirAsync("effect_hit", at, nullptr, 2, Direction::Right);
    return SceneObject::FindComponent<EffectHit>();
  };
  const Ref<EffectHit> first = blow({1, 0, 1});
  ASSERT_TRUE(first);
  ui.Run(1);
  // Still alive but inactive: an effect that nobody was handed is kept for the next blow.
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->ActiveInHierarchy());

  // Beside one that its caller holds, which is made afresh, it stands and changes alike, and ends alike.
  EXPECT_EQ(blow({4, 0, 2}), first);
  // Made in the same frame as the second blow, so both have the same age in each comparison of the
  // loop.
  const Ref<Effect> held = Make("effect_hit", {4, 0, 2});
  ASSERT_TRUE(held);
  EXPECT_NE(held, first);
  EXPECT_EQ(first->Object().Position(), Vec3(4, 1, 2));
  for (int frame = 0; frame < 12; ++frame) {
    EXPECT_EQ(looks(*first), looks(*held)) << frame;
    ui.Step();
  }
  ui.Run(1);
  EXPECT_FALSE(held);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->ActiveInHierarchy());
}

// As a tapped control's tap effect: it ends under its control, which may go, and shows again under the next one.
TEST_F(Effects, AnInterfaceEffectThatEndedUnderItsControlIsShownAgainUnderAnother) {
  SceneObject& canvas = Canvas::Create("Controls").Object();
  const auto control = [&canvas](std::string_view xml) -> SceneObject& {
    SceneObject& made = Build(xml);
    made.SetParent(&canvas);
    return made;
  };
  SceneObject& first = control(R"(<Box name="First" size="120 40" anchor="top-left"/>)");
  SceneObject& second = control(R"(<Box name="Second" size="120 40" anchor="bottom-right"/>)");
  // Compares the centre on the screen rather than the local position, so a wrong anchor or offset
  // under the new control shows up too.
  const auto looks = [](SceneObject& effect) {
    std::vector<std::tuple<Vec3, Vec2, bool, Color>> parts;
    for (SceneObject* object : effect.Subtree()) {
      const Ref<Image> picture = object->Get<Image>();
      parts.emplace_back(object->LocalScale(), RectTransform::Of(*object).ScreenRect().Center(), object->ActiveSelf(),
                         picture ? picture->GetColor() : kClear);
    }
    return parts;
  };
  // Without a callback the effect is found as the control's last child, and an empty control
  // yields null.
  const auto tap = [](SceneObject& on) {
    EffectManager::CreateEffectAsync("effect_ui_tap_touch", on.Position(), on);
    return on.Children().empty() ? nullptr : Ref<SceneObject>(on.Children().back());
  };

  const Ref<SceneObject> shown = tap(first);
  ASSERT_TRUE(shown);
  ui.Run(1);
  ASSERT_TRUE(shown) << "kept when it ends";
  EXPECT_TRUE(first.Children().empty()) << "taken off its control";
  EXPECT_FALSE(shown->ActiveInHierarchy());
  first.Destroy();
  ui.Step();
  ASSERT_TRUE(shown) << "so the control's going does not take it along";

  // Beside one that its caller holds, which is made afresh, it stands and changes alike, and ends alike. Both are
  // asked for as a tap asks, as the frame begins.
  Ref<SceneObject> again;
  Ref<Effect> held;
  {
    Scope asking;
    Engine::Current().On(Phase::BeginFrame).Subscribe(&asking, [&] {
      // The phase may come round again while the subscription lives; this keeps it to one pair of
      // effects. The subscription ends with the scope, before the comparison starts.
      if (again) return;
      again = tap(second);
      held = Make("effect_ui_tap_touch", second.Position(), second);
    });
    ui.Step();
  }
  EXPECT_EQ(again, shown);
  ASSERT_TRUE(held);
  ASSERT_NE(&held->Object(), shown.Get());
  int frame = 0;
  // Runs until the fresh effect ends, with 60 frames as a bound so that one that never ends fails
  // the check below instead of hanging the test.
  for (; held && frame < 60; ++frame) {
    ASSERT_EQ(looks(*shown), looks(held->Object())) << frame;
    ui.Step();
  }
  EXPECT_FALSE(held);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->ActiveInHierarchy())
      << "it lasts longer than the new one, which ended after " << frame << " frames";
  EXPECT_TRUE(second.Children().empty());
}

TEST_F(Effects, ATitleBarShowsWhatItShouldAndForgetsItsLastUnit) {
  AddCamera();
  const auto ann = SpawnMe();
  UnitTitleUI& title = TitleFor(*ann, "player", "Ann");
  EXPECT_FALSE(ui.IsShown("Ann/Base"));
  title.UpdateBitValue(2);
  EXPECT_TRUE(ui.IsShown("Wanted"));
  // Follows the wanted mark on purpose: once the party state is set the mark must be gone, and the
  // number 2 shows as "2P" before the name.
  title.SetPartyState();
  title.SetPartyNumber(2);
  title.UpdateHpMp(30, 100, 0, 0);
  title.UpdateTitlePos(1, 1.5f);
  EXPECT_FALSE(ui.IsShown("Wanted"));
  EXPECT_EQ(ui.TextOf("Ann/Base"), "2P Ann");
  title.OnAttacked(true);
  // The tag is left unclosed, so the talk bubble has to cope with markup that a player could type
  // by hand.
  title.AddTalk("Anyone for the crypt? I have <b>potions to spare.", 5);
  title.PlayEmotion(10100101);
  EXPECT_TRUE(title.Object().Find("effect_emote_smile"));

  const auto elder = SpawnNpc(2, kElder, At(3.5f, -2.5f));
  UnitTitleUI& npc = TitleFor(*elder, "npc", "Elder");
  npc.OnUnitTitle(true);
  // A story quest counts as a sub mark here and brings no alarm.
  npc.ShowQuestMark(true, *elder, TBL::QuestType_Story, false, false);
  EXPECT_TRUE(npc.IsShowSubQuestMark());
  EXPECT_FALSE(ui.IsShown("effect_ui_quest_alarm"));
  npc.ShowQuestMark(true, *elder, TBL::QuestType_Main, false, true);
  // Asked for after the main quest's mark, the sub quest must not take its place, so the sub mark
  // stays off.
  npc.ShowQuestMark(true, *elder, TBL::QuestType_Sub, true, true);
  EXPECT_FALSE(npc.IsShowSubQuestMark());
  const auto alarm = npc.Object().Find("effect_ui_quest_alarm");
  ASSERT_TRUE(alarm);
  EXPECT_EQ(alarm->LocalPosition(), Vec3(1)) << "where the alarm stands on its quest's mark";

  UnitTitleUI& monster = TitleFor(*SpawnNpc(3, kSlime, At(-2.5f, 3.5f)), "monster", "Slime");
  monster.SetTargetNumber(3);
  monster.OnQuestMonsterMark(TBL::QuestType_Main, true);
  ui.Run(1.5);
  ui.Screenshot("title_bars");
  // Number 0 takes the target mark away, and the bar goes with it although the quest mark was
  // never switched off.
  monster.SetTargetNumber(0);
  EXPECT_FALSE(ui.IsShown("Slime/Base"));

  // The same bar is used again for another name. The text must be "Bob" without the earlier "2P",
  // and the health bars, selection and emotion of the last use must not reappear.
  title.Release();
  title.InitTitle(ann->Object(), "Bob");
  title.OnUnitTitle(true);
  ui.Step();
  EXPECT_EQ(ui.TextOf("Bob"), "Bob");
  EXPECT_FALSE(ui.IsShown("Bob/Bars") || ui.IsShown("Bob/Selection") || title.Object().Find("effect_emote_smile"));
}

TEST_F(Effects, ThePlayersOwnBarFollowsTheCharacterUntilItIsReleased) {
  AddCamera();
  UserInfo::MakeInstance().SelectCharName = "Ann";
  auto& character = SceneObject::Create("Character").Add<CharacterInfo>();
  character.SetAblilityData(kFighter, 1, BuffDictionary());
  const int32_t maxHp = character.GetAbility(TBL::AbilityType_Hp);
  const auto ann = SpawnMe();
  UnitTitleUI& title = TitleFor(*ann, "player", "Ann");
  const Image& hp = *title.Object().Find("Hp")->Get<Image>();
  const Text& name = *title.Object().Find("Name")->Get<Text>();

  // This is an integer division, so the fill of exactly 0.5 expected below relies on an even
  // maximum.
  character.CharInfo.CharHp.Set(maxHp / 2);
  ann->Tend.Set(-20000);
  ui.Step();
  EXPECT_FLOAT_EQ(hp.FillAmount(), 0.5f);
  EXPECT_NE(name.GetColor(), kWhite);

  // Back in the pool, the bar hears nothing more of the character.
  title.Release();
  ann->Tend.Set(0);
  character.CharInfo.CharHp.Set(maxHp / 4);
  ui.Step();
  // Release leaves the fill at 1 and the name in its last colour. A bar that still listened would
  // show about a quarter here.
  EXPECT_FLOAT_EQ(hp.FillAmount(), 1);
  EXPECT_NE(name.GetColor(), kWhite);
}

TEST_F(Effects, ShakesObeyTheOptionAndEndAtRest) {
  auto& shake = SceneObject::Create("Rig").Add<CameraShake>();
  // Samples the rig 0.04 s into a shake, then gives it 1.2 s to end, and in either case demands
  // that it is back at zero.
  const auto moves = [&] {
    ui.Run(0.04);
    const bool moved = shake.Object().LocalPosition() != Vec3(0);
    ui.Run(1.2);
    EXPECT_EQ(shake.Object().LocalPosition(), Vec3(0));
    return moved;
  };
  shake.Shake();
  ui.Step();
  // Starts while the first shake has the rig displaced. If it took that place for its resting
  // place, the rig would not return to zero.
  shake.WeakShake();
  EXPECT_TRUE(moves());
  OptionManager::Instance()->outputOption.cameraShake = 0;
  shake.Shake();
  EXPECT_FALSE(moves());
  // The option is still 0 at this point, and the delayed shake is nevertheless expected to move
  // the rig.
  shake.StartRoutine(shake.DelayShake());
  EXPECT_TRUE(moves());

  BulletTime::Instance()->StartBulletTime(0.5f, 0.3f, 0.5f);
  // The waits add up, so the scale is read at 0.2, 0.7, 1.4 and 1.9 s, and must have returned to 1
  // by the last.
  for (const auto& [seconds, scale] : {std::pair{0.2, 2.f}, {0.5, 0.3f}, {0.7, 1.5f}, {0.5, 1.f}}) {
    ui.Run(seconds);
    EXPECT_EQ(Clock::Scale(), scale);
  }
}

TEST_F(Effects, ASheetThatIsNotSquareShowsWholeTiles) {
  const auto quad = Build(R"(<Object><QuadRenderer/><SheetUVAnimation tiles="4 2" frames="8" loop="false"/></Object>)")
                        .Get<QuadRenderer>();
  ui.Run(0.7);
  // A tile is 1/4 wide and 1/2 high. Counting from 0 at the top left, frame 5 is column 1 of the
  // lower row, hence (0.25, 0).
  EXPECT_EQ(quad->Uv(), (Rect{0.25f, 0, 0.25f, 0.5f}));
  ui.Run(3);
  // Without looping the sheet stops on its last frame, 7, at column 3 of the lower row, however
  // long it runs on.
  EXPECT_EQ(quad->Uv(), (Rect{0.75f, 0, 0.25f, 0.5f}));
}

TEST_F(Effects, AFadeReachesEveryRendererAndAChaseEndsOnArrival) {
  SceneObject& ghost = Build(R"(<Object><Fader/><QuadRenderer name="Body" color="#FF0000"/></Object>)");
  ghost.Get<Fader>()->SetFadeOut(1);
  bool arrived = false;
  // The target is a function and not a fixed point, so the chase can ask for it anew. Here it
  // stays 4 units away, and arrival must fall between 0.5 and 1.1 s.
  ghost.Add<TraceModule>().TraceTo([] { return Vec3(4, 0, 0); }, [&] { arrived = true; }, {}, 10, 3, 0.5f);
  ui.Run(0.5);
  EXPECT_NEAR(ghost.GetInChildren<QuadRenderer>()->Alpha(), 0.5f, 0.03f);
  EXPECT_FALSE(arrived);
  ui.Run(0.6);
  EXPECT_TRUE(arrived);
  // By 1.1 s the fade of one second is over, and the chase has removed its own component from the
  // object.
  EXPECT_FALSE(ghost.Get<TraceModule>() || ghost.Get<Fader>()->IsFading());
}

}  // namespace
}  // namespace farland
