#include "tools/animator_preview.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"

namespace farland {
namespace {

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

  Engine engine;
  Animator& unit = Make("Unit");
  Animator& pet = Make("Pet");
  AnimatorStateGroup group;
};

TEST_F(AnimatorPreviewTest, TurnsThroughEightFacings) {
  for (int i = 0; i < 3; ++i) group.RightButtonRotation();
  EXPECT_EQ(group.CurrentDirection, 7);
  group.RightButtonRotation();
  EXPECT_EQ(group.CurrentDirection, 0);
  group.LeftButtonRotation();
  EXPECT_EQ(group.CurrentDirection, 7);
  group.Step(0.1f, &unit, &pet);
  EXPECT_EQ(unit.GetFloat("PositionX"), -1);
  EXPECT_EQ(pet.GetFloat("PositionY"), 1);
}

TEST_F(AnimatorPreviewTest, SwitchesStatesOnTheUnitAndThePet) {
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
  group.EnableUnitAnim("SpecialMotion", unit);
  EXPECT_EQ(unit.GetFloat("ActionType"), 1);
  EXPECT_FALSE(unit.GetBool("SpecialMotion")) << "units have no special motion";
  group.EnablePetAnim("SpecialMotion", pet);
  EXPECT_TRUE(pet.GetBool("SpecialMotion"));
  group.EnablePetAnim("Death", pet);
  EXPECT_FALSE(pet.GetBool("Death")) << "pets do not die in the preview";
}

TEST_F(AnimatorPreviewTest, LoopsTheTimeFactor) {
  for (int i = 0; i < 4; ++i) group.Step(0.25f, &unit, nullptr);
  EXPECT_FLOAT_EQ(group.factor, 1);
  EXPECT_FLOAT_EQ(unit.GetFloat("MoveSpeed"), 1);
  group.Step(0.25f, &unit, nullptr);
  EXPECT_FLOAT_EQ(group.factor, 0.25f) << "it starts again from 0 on the frame after it reaches 1";
  EXPECT_FLOAT_EQ(unit.GetFloat("DamagedTime"), 0.25f);

  AnimatorManager& manager = SceneObject::Create("Preview").Add<AnimatorManager>();
  manager.unitAnimator = &unit;
  EXPECT_EQ(AnimatorManager::Instance().Get(), &manager);
  manager.LeftRotation();
  engine.Tick(0.1f);
  EXPECT_EQ(unit.GetFloat("PositionX"), 1);
  EXPECT_EQ(unit.GetFloat("PositionY"), -1);
}

}  // namespace
}  // namespace farland
