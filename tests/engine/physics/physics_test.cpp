#include "engine/physics/physics.h"

#include "engine/physics/gravity_body.h"

namespace farland {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  BoxCollider& Box(std::string name, Vec3 position, Vec3 size, int layer = 0) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetPosition(position);
    object.SetLayer(layer);
    auto& box = object.Add<BoxCollider>();
    box.Size = size;
    return box;
  }
  static std::string NameHit(Vec3 origin, float distance = 100, uint32_t mask = ~0u) {
    const auto hit = Physics::Raycast({origin, {0, -2, 0}}, distance, mask);
    return hit ? hit->Object->Name() : "";
  }

  Engine engine;
};

TEST_F(PhysicsTest, ARayHitsTheNearestRunningColliderOfItsLayers) {
  BoxCollider& unit = Box("Unit", {0, 1, 0}, {4, 2, 1}, 5);
  unit.Object().SetRotation(FromEuler({0, 90, 0}));
  Box("Gate", {0, 0, 0}, {3, 0, 3});
  SceneObject::Create("Ground").Add<GroundCollider>();

  EXPECT_EQ(NameHit({0, 10, 1.8f}), "Unit");
  EXPECT_EQ(NameHit({1, 10, 0}), "Gate");
  EXPECT_EQ(NameHit({1.8f, 10, 0}), "Ground");
  EXPECT_EQ(NameHit({0, 10, 0}, 100, ~(1u << 5)), "Gate");
  EXPECT_EQ(NameHit({0, 10, 0}, 7.9f), "");
  EXPECT_EQ(NameHit({0, -1, 0}), "");
  unit.SetEnabled(false);
  EXPECT_EQ(NameHit({0, 10, 0}), "Gate");
}

TEST_F(PhysicsTest, AProbeEntersAndLeavesAFlatBoxOnceWhateverItsHeight) {
  BoxCollider& gate = Box("Gate", {5, 0, 0}, {2, 0, 2});
  auto& probe = SceneObject::Create("Probe").Add<CapsuleCollider>();
  std::string events;
  gate.ContactBegan.Subscribe(engine, [&](Ref<Collider> other) { events += "+" + other->Object().Name(); });
  gate.ContactEnded.Subscribe(engine, [&] { events += "-"; });
  for (const float x : {3.4f, 3.6f, 5.f, 6.6f, 5.f}) {
    probe.Object().SetPosition({x, 3, 0});
    engine.Tick(0.1);
  }
  probe.SetEnabled(false);
  engine.Tick(0.1);
  EXPECT_EQ(events, "+Probe-+Probe-");
}

TEST_F(PhysicsTest, ABodyJumpsIntoWhatHangsAboveAndComesToRest) {
  Box("Obstacle", {0, 2, 9}, Vec3(1));
  auto& body = SceneObject::Create("Runner").Add<GravityBody>();
  int contacts = 0;
  body.ContactBegan.Subscribe(engine, [&] { ++contacts; });
  body.GravityScale = 3;
  body.Velocity = {0, 10};
  int steps = 0;
  for (; body.Velocity.y != 0 && steps < 100; ++steps) engine.Tick(0.02);
  EXPECT_NEAR(steps, 34, 1);
  EXPECT_EQ(body.Object().Position().y, 0);
  EXPECT_EQ(contacts, 1);
}

}  // namespace
}  // namespace farland
