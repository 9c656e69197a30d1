/*
 * Loads the built figures and shows them in ways that a person and a few checks can judge: as
 * contact sheets, in a window, as one combatant under orders and as a crowd. The fixture mounts
 * installed bundles when they are asked for. For the sheets, Pin collects pictures in a list that
 * the overlay draws on the next frames, and SaveSheet takes the screenshot and empties the list.
 * The other tests leave that list empty and work with live animators.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/bundle.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

const std::vector<std::string> kClasses = {"fighter", "dancer", "doctor", "gunner", "police", "engineer"};
// The order matters to the contact sheets, which are saved after npc_guard, mob_demon and the last
// entry. A name moved across these lands on another sheet and can overfill it.
const std::vector<std::string> kFigures = {"pc_fighter",   "pc_dancer",   "pc_doctor",    "pc_gunner",    "pc_police",
                                           "pc_engineer",  "npc_guard",   "mob_goblin",   "mob_skeleton", "mob_slime",
                                           "mob_wolf",     "mob_demon",   "npc_merchant", "npc_elder",    "pet_fox",
                                           "pet_slimepup", "pet_wolfcub", "pet_imp"};

class Figures : public testing::Test {
 protected:
  Figures() {
    Resources::BundleWanted().Subscribe(Engine::Current(), [this](const std::string& name) {
      // A bundle that cannot be opened is simply not mounted; the missing figure then shows when
      // Load throws.
      if (auto bundle = Bundle::Open(name, BuildFolder() / "content/installed" / (name + ".bundle"))) {
        Resources::Mount(_Bundles.emplace_back(std::move(bundle)));
      }
    });
    Screen::DrawingOverlay().Subscribe(Engine::Current(), [this](DrawList* list) {
      // The background goes in first so that the pictures lie on top of it. With an empty sheet
      // nothing is drawn, which keeps it out of the other tests' screenshots.
      if (!_Sheet.empty()) list->AddRect({}, {0, 0, Screen::Size().x, Screen::Size().y}, Color::Hex(0x55694A));
      for (const auto& [sprite, area] : _Sheet) list->AddRect({sprite.get()}, area);
    });
  }

  static AnimatorControllerPtr Load(const std::string& key) {
    AnimatorControllerPtr controller = Resources::Load<AnimatorController>(key);
    // A missing figure ends the test here with its key, before a null controller can be used.
    if (!controller) throw std::runtime_error("no figure " + key);
    return controller;
  }

  // Puts one page on the contact sheet, pixel for pixel, with its feet at `feet`. False without such a state.
  bool Pin(const std::string& key, std::string_view state, Facing facing, float progress, Vec2 feet) {
    const AnimatorControllerPtr controller = Load(key);
    const std::optional<size_t> index = controller->FindState(state);
    if (!index) return false;
    const SpritePtr& sprite = controller->states[*index].book.At(facing, progress).page->Picture();
    // The bounds are scaled to pixels to find the corner's distance from the feet. A picture of
    // 100 by 120 pixels with bounds of 1 by 1.2 and a minimum of (-0.5, -0.1) starts 50 pixels to
    // the left and 10 below. Rounding keeps that offset on whole pixels, so the picture is not
    // blurred.
    const Vec2 corner = feet + glm::round(sprite->Bounds().Min() * sprite->Size() / sprite->Bounds().Size());
    _Sheet.emplace_back(sprite, Rect{corner.x, corner.y, sprite->Size().x, sprite->Size().y});
    return true;
  }

  void SaveSheet(std::string_view name, int width) {
    // The height of 880 is the y from which ContactSheets lays out its rows, so the two have to
    // change together.
    Screen::SetSize(width, 880);
    ui.Screenshot(name);
    // Cleared only after the screenshot, and needed so that the next sheet starts blank.
    _Sheet.clear();
  }

  UiDriver ui;

 private:
  std::vector<std::shared_ptr<Bundle>> _Bundles;
  std::vector<std::pair<SpritePtr, Rect>> _Sheet;
};

// A damaged frame is logged, and so fails these; the rest is for the eye.
TEST_F(Figures, ContactSheets) {
  constexpr std::tuple<std::string_view, Facing, float> kShots[] = {{"idle", Facing::Down, 0},
                                                                    {"idle", Facing::DownRight, 0},
                                                                    {"idle", Facing::Right, 0},
                                                                    {"idle", Facing::UpRight, 0},
                                                                    {"idle", Facing::Up, 0},
                                                                    {"walk", Facing::Right, 0},
                                                                    {"walk", Facing::DownRight, .3f},
                                                                    {"attack1", Facing::DownRight, .4f},
                                                                    {"attack1", Facing::Right, .55f},
                                                                    {"attack2", Facing::Down, .55f},
                                                                    {"skill", Facing::DownRight, .55f},
                                                                    {"greet", Facing::Down, .3f},
                                                                    {"hit", Facing::DownRight, 0},
                                                                    {"death", Facing::DownRight, 1}};
  float y = 880;
  for (const std::string& key : kFigures) {
    // The rows go from 880 towards 0. The fullest sheet has seven plain rows, which take 854 and
    // leave 26, so an eighth would not fit.
    y -= key == "mob_demon" ? 250 : 122;
    float x = -20;
    for (const auto& [state, facing, progress] : kShots) {
      const float width = key == "mob_demon" ? 215 : 115;
      // x moves on only when the figure has the state, so missing ones leave no gap. A plain
      // figure with all 14 shots ends at -20 + 14 * 115 = 1590, inside the width of 1600.
      if (x < 1500 && Pin(key, state, facing, progress, {x + width, y})) x += width;
    }
    if (key != "npc_guard" && key != "mob_demon" && key != kFigures.back()) continue;
    SaveSheet("figures_to_" + key, 1600);
    y = 880;
  }

  for (size_t i = 0; i < kClasses.size(); ++i) {
    // The first and fourth class are shown in the lobby state and the others idle, so both kinds
    // are on the sheet. The last column stands at 170 + 310 * 5 = 1720 of 1920.
    ASSERT_TRUE(Pin("portrait_" + kClasses[i], i % 3 ? "idle" : "lobby", Facing::Down, 0.3f, {170 + 310 * i, 300}));
    ASSERT_TRUE(Pin("ui_pc_" + kClasses[i], "idle", Facing::Down, 0, {170 + 310 * i, 30}));
  }
  SaveSheet("figures_portraits", 1920);
}

TEST_F(Figures, PortraitsPlayInAWindowAndEveryFigureHasAFace) {
  std::string faces;
  // No check looks at these faces one by one; they are there to be loaded and seen in the
  // screenshots.
  for (const std::string& key : kFigures) faces += fmt::format(R"(<Slot><Image sprite="atlas_poly/{}"/></Slot>)", key);
  SceneObject& window = ui.ShowXml(R"(<Panel><Row><Include layout="portrait_fighter"/><Include layout="portrait_demon"/>
                                      </Row><Row>)" +
                                   faces + "</Row></Panel>");
  Animator& fighter = *window.GetInChildren<Animator>();
  for (const char* state : {"action", "lobby"}) {
    ASSERT_TRUE(fighter.Play(state));
    // The picture is taken while the state still plays. After 1.35 seconds in all, it must have
    // gone back to idle by itself.
    ui.Run(0.75);
    ui.Screenshot(std::string("figures_") + state);
    ui.Run(0.6);
    EXPECT_EQ(fighter.StateName(), "idle");
  }
}

TEST_F(Figures, ACombatantFollowsTheUnitsOrders) {
  AllowLoggedError("unknown behaviour");  // they are the game's
  Animator& animator = Instantiate<Animator>("figures/body");
  animator.SetController(Load("pc_fighter"));
  // Sets one trigger, runs a moment and returns the state reached. The default of 0.04 seconds is
  // short, so a state must give way promptly and not play to its end first.
  const auto after = [&](std::string_view trigger, double seconds = 0.04) {
    animator.SetTrigger(trigger);
    ui.Run(seconds);
    return animator.StateName();
  };

  EXPECT_EQ(after("UseAttack"), "attack1");
  animator.SetInteger("AttackType", 1);
  EXPECT_EQ(after("UseAttack"), "attack2");
  EXPECT_EQ(after("UseSkill"), "skill");
  animator.SetFloat("ActionType", 2);
  // No order is given here; the second lets the skill end, and ActionType 2 then leads to walk
  // instead of idle.
  EXPECT_EQ(after("", 1), "walk");
  EXPECT_EQ(after("Damaged"), "hit");
  EXPECT_EQ(after("Death"), "death");
  // A blow must not rouse the dead, even over three seconds.
  EXPECT_EQ(after("Damaged", 3), "death");
  // The blow had no effect in death, so its trigger is cleared lest it should act once the unit is
  // revived.
  animator.ResetTrigger("Damaged");
  animator.SetFloat("ActionType", 1);
  EXPECT_EQ(after("Revive"), "idle");
}

TEST_F(Figures, ACrowdOfEveryKindIsOneBatch) {
  // The camera stands about 28.3 from the origin on the ground, and 28.3 times the tangent of 30
  // degrees is 16.3, its height. So it looks at the origin, round which the crowd is laid out.
  SceneObject& scene = Template::Decode(R"(
    <Object><Camera name="Camera" position="-20 16.3 -20" rotation="30 45 0" size="5.625" background="#55694A"/></Object>)",
                                        "crowd.xml")
                           ->Instantiate();
  for (int i = 0; i < 90; ++i) {
    Animator& animator = Instantiate<Animator>("figures/body", &scene);
    // 90 bodies over 18 figures make five of each.
    animator.SetController(Load(kFigures[i % kFigures.size()]));
    animator.SetFloat("PositionX", i % 3 - 1);
    animator.SetFloat("PositionY", i / 7 % 3 - 1);
    animator.Object().SetPosition(Vec3(i % 10 - 4.5f, 0, i / 10 - 4) * 1.5f);
    animator.Object().SetLocalScale(Vec3(kFigures[i % kFigures.size()].starts_with("pc_") ? 1.6f : 1.2f));
    SpriteRenderer& body = *animator.Object().Get<SpriteRenderer>();
    // The four effects fall on different remainders of 20, so no body has two. They are mixed into
    // the crowd to show that an effect does not split the batch.
    body.SetFlash(i % 20 == 3);
    body.SetDissolve(i % 20 == 8 ? 0.4f : 0);
    body.SetOutline(i % 20 == 12 ? Color{1, 0, 0, 0.44f} : kClear);
    body.SetMaterial({.shade = i % 20 == 17 ? Shade::Grey : Shade::Normal});
  }
  ui.Step();

  // Once their pictures have been made off the frame.
  EngineLocal<Atlas>().FinishRasterising();
  // One batch for ninety bodies means that neither the figure nor its effect forces a separate
  // draw.
  EXPECT_EQ(Screen::Compose().Batches().size(), 1u);
  ui.Screenshot("figures_crowd");
}

}  // namespace
}  // namespace farland
