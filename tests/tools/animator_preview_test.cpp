/*
 * Checks the preview tools that turn figures through eight facings and switch their animation
 * states. The tests of the first fixture work on two animators made from one small controller,
 * mostly by calling a state group directly; the last test fills a sheet with eleven figures from
 * content bundles and drives it by keys. A group keeps its facing and time factor between calls
 * and hands them to the animators when it is stepped, so parameters are read after a step.
 */
#include "tools/animator_preview.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/bundle.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

// One state is enough, as the tests on this controller read parameters and flags and never the
// state being played.
constexpr const char* kControllerXml = R"(<Animator>
  <Parameter name="PositionX"/> <Parameter name="PositionY"/> <Parameter name="ActionType"/>
  <Parameter name="MoveSpeed"/> <Parameter name="DamagedTime"/>
  <Trigger name="Idle"/> <Trigger name="UseSkill"/> <Trigger name="SpecialMotion"/> <Trigger name="Death"/>
  <State name="idle"/>
</Animator>)";

class AnimatorPreviewTest : public testing::Test {
 protected:
  Animator& Make(const char* name) {
    SceneObject& object = SceneObject::Create(name);
    object.Add<SpriteRenderer>();
    Animator& animator = object.Add<Animator>();
    animator.SetController(AnimatorController::Decode(kControllerXml, std::string(name) + ".animator"));
    return animator;
  }

  // Members are built in the order written, so the engine is up before Make creates the first
  // scene object for unit and pet.
  Engine engine;
  Animator& unit = Make("Unit");
  Animator& pet = Make("Pet");
  AnimatorStateGroup group;
};

TEST_F(AnimatorPreviewTest, TurnsThroughEightFacings) {
  // The facing starts at 4: three turns to the right give 7, a fourth wraps round to 0, and one to
  // the left goes from 0 back to 7.
  for (int i = 0; i < 3; ++i) group.RightButtonRotation();
  EXPECT_EQ(group.CurrentDirection, 7);
  group.RightButtonRotation();
  EXPECT_EQ(group.CurrentDirection, 0);
  group.LeftButtonRotation();
  EXPECT_EQ(group.CurrentDirection, 7);
  // Facing 7 becomes X -1 and Y 1. Reading one from the unit and the other from the pet shows that
  // the step writes to both.
  group.Step(0.1f, &unit, &pet);
  EXPECT_EQ(unit.GetFloat("PositionX"), -1);
  EXPECT_EQ(pet.GetFloat("PositionY"), 1);
}

TEST_F(AnimatorPreviewTest, SwitchesStatesOnTheUnitAndThePet) {
  // Asking for Move again goes on from 1 to 2, while asking for Idle again switches its flag back
  // off.
  group.EnableUnitAnim("Move", unit);
  EXPECT_EQ(unit.GetFloat("ActionType"), 1);
  group.EnableUnitAnim("Move", unit);
  EXPECT_EQ(unit.GetFloat("ActionType"), 2);
  group.EnableUnitAnim("Idle", unit);
  EXPECT_EQ(unit.GetFloat("ActionType"), 1);
  EXPECT_TRUE(unit.GetBool("Idle"));
  group.EnableUnitAnim("Idle", unit);
  EXPECT_FALSE(unit.GetBool("Idle"));

  group.EnableUnitAnim("Move", unit);
  // On a unit this leaves ActionType at 1 and raises no flag; the same name given to the pet does
  // raise it.
  group.EnableUnitAnim("SpecialMotion", unit);
  EXPECT_EQ(unit.GetFloat("ActionType"), 1);
  EXPECT_FALSE(unit.GetBool("SpecialMotion")) << "units have no special motion";
  group.EnablePetAnim("SpecialMotion", pet);
  EXPECT_TRUE(pet.GetBool("SpecialMotion"));
  group.EnablePetAnim("Death", pet);
  EXPECT_FALSE(pet.GetBool("Death")) << "pets do not die in the preview";
}

TEST_F(AnimatorPreviewTest, LoopsTheTimeFactor) {
  // Four steps of 0.25 reach 1 exactly, and that value is held for one frame before the fifth step
  // gives 0 + 0.25. The pet may be null.
  for (int i = 0; i < 4; ++i) group.Step(0.25f, &unit, nullptr);
  EXPECT_FLOAT_EQ(group.factor, 1);
  EXPECT_FLOAT_EQ(unit.GetFloat("MoveSpeed"), 1);
  group.Step(0.25f, &unit, nullptr);
  EXPECT_FLOAT_EQ(group.factor, 0.25f) << "it starts again from 0 on the frame after it reaches 1";
  EXPECT_FLOAT_EQ(unit.GetFloat("DamagedTime"), 0.25f);

  AnimatorManager& manager = SceneObject::Create("Preview").Add<AnimatorManager>();
  manager.unitAnimator = &unit;
  EXPECT_EQ(AnimatorManager::Instance().Get(), &manager);
  // No group is stepped here: the manager passes its facing on during the engine's tick, so the
  // turn has to come before it.
  manager.LeftRotation();
  engine.Tick(0.1f);
  EXPECT_EQ(unit.GetFloat("PositionX"), 1);
  EXPECT_EQ(unit.GetFloat("PositionY"), -1);
}

}  // namespace
}  // namespace farland

namespace farland {
namespace {

// Every class and every monster, as one contact sheet driven by keys.
class AnimatorPreviewScene : public testing::Test {
 protected:
  // The driver is a member and so is built before this body runs, which gives the subscription a
  // current engine. Bundles are opened when asked for by name, and a name for which none opens is
  // passed over.
  AnimatorPreviewScene() {
    Resources::BundleWanted().Subscribe(Engine::Current(), [this](const std::string& name) {
      if (auto bundle = Bundle::Open(name, BuildFolder() / "content/installed" / (name + ".bundle"))) {
        Resources::Mount(_Bundles.emplace_back(std::move(bundle)));
      }
    });
  }

  UiDriver ui;

 private:
  // Keeps a share in each mounted bundle.
  std::vector<std::shared_ptr<Bundle>> _Bundles;
};

TEST_F(AnimatorPreviewScene, StepsEveryFiguresStatesByKeys) {
  const std::vector<std::string> kinds = {"pc_fighter", "pc_dancer",   "pc_doctor",  "pc_gunner",
                                          "pc_police",  "pc_engineer", "mob_goblin", "mob_skeleton",
                                          "mob_slime",  "mob_wolf",    "mob_demon"};
  SceneObject& scene = Template::Decode(R"(
    <Object><Camera name="Camera" position="-20 16.3 -20" rotation="30 45 0" size="4" background="#55694A"/></Object>)",
                                        "preview.xml")
                           ->Instantiate();
  // Turned with the camera, so that the rows run across the screen, and centred on the origin.
  SceneObject& sheetObject = SceneObject::Create("Sheet", &scene);
  sheetObject.SetRotation(FromEuler({0, 45, 0}));
  // The offset is meant along the sheet's own axes: ToWorld turns it by the rotation set just
  // before, and taking off the position leaves the turned offset alone. Six columns have five gaps
  // of 2.2, 11 in all, so -5.5 puts the middle of a full row at 0.
  sheetObject.SetPosition(sheetObject.ToWorld(Vec3(-5.5f, 0, 3.4f)) - sheetObject.Position());
  AnimatorPreviewSheet& sheet = sheetObject.Add<AnimatorPreviewSheet>();
  // Eleven kinds at six to a row make one row of six and one of five.
  sheet.columns = 6;
  sheet.spacing = 2.2f;
  sheet.rowSpacing = 5.5f;
  sheet.Show(kinds);
  ASSERT_EQ(sheet.figures.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    const float height = kinds[i] == "mob_demon" ? 2.6f : kinds[i].starts_with("pc_") ? 1.6f : 1.3f;
    sheet.figures[i]->Object().SetLocalScale(Vec3(height));
  }

  // The keys act on the whole sheet, so the loop below expects the same facing and the same state
  // of each figure.
  ui.PressKey(Key::Right);
  ui.PressKey(Key{'1'});
  ui.Run(0.6);
  for (const Ref<Animator>& figure : sheet.figures) {
    EXPECT_EQ(figure->GetFloat("ActionType"), 2) << "all walk";
    EXPECT_EQ(figure->GetFloat("PositionX"), -1);
    EXPECT_EQ(figure->GetFloat("PositionY"), -1);
    EXPECT_EQ(figure->StateName(), "walk");
  }
  ui.Screenshot("animator_preview");

  ui.PressKey(Key{'3'});
  // The state is read after only 0.2 seconds, while the skill is still playing.
  ui.Run(0.2);
  EXPECT_EQ(sheet.figures[0]->StateName(), "skill");
}

}  // namespace
}  // namespace farland
