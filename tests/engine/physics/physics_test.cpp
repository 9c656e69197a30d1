/*
 * Checks raycasts, contact events and falling bodies through the public scene calls. Tests place
 * colliders, change them and tick the engine; contacts are worked out in the tick, so a change
 * shows in the event strings only after it. Subscribers append to a string, which checks the
 * number and order of events together.
 */
#include "engine/physics/physics.h"

#include <functional>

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
    box.SetSize(size);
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

  // Turned by 90 degrees, the unit reaches 2 along z but only 0.5 along x, and the gate reaches
  // 1.5. So z = 1.8 meets the unit, x = 1 passes it, and x = 1.8 passes both.
  EXPECT_EQ(NameHit({0, 10, 1.8f}), "Unit");
  EXPECT_EQ(NameHit({1, 10, 0}), "Gate");
  EXPECT_EQ(NameHit({1.8f, 10, 0}), "Ground");
  EXPECT_EQ(NameHit({0, 10, 0}, 100, ~(1u << 5)), "Gate");
  // The unit's top is 8 below the origin. The ray's direction has length 2, so this also checks
  // that distance is in units, not in multiples of the direction.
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
  // The gate spans x from 4 to 6. A gap of 0.6 is out of the probe's reach and 0.4 is within it,
  // so the contact begins at 3.6, lasts through 5, ends at 6.6 and begins again.
  for (const float x : {3.4f, 3.6f, 5.f, 6.6f, 5.f}) {
    probe.Object().SetPosition({x, 3, 0});
    engine.Tick(0.1);
  }
  probe.SetEnabled(false);
  engine.Tick(0.1);
  EXPECT_EQ(events, "+Probe-+Probe-");
}

// The probe reads the boxes' bounds as they were when last told of a change, so each kind of change is told.
TEST_F(PhysicsTest, AProbeSeesABoxMoveWithItsParentAndChangeItsShape) {
  SceneObject& cart = SceneObject::Create("Cart");
  cart.SetPosition({5, 0, 0});
  SceneObject& crate = SceneObject::Create("Crate", &cart);
  auto& box = crate.Add<BoxCollider>();
  auto& lid = crate.Add<BoxCollider>();  // shares the object, so it hears of no move itself
  lid.SetCenter({0, 1, 0});
  SceneObject::Create("Probe").Add<CapsuleCollider>();
  std::string events;
  for (BoxCollider* part : {&box, &lid}) {
    const std::string name = part == &box ? "box" : "lid";
    part->ContactBegan.Subscribe(engine, [&events, name] { events += "+" + name + " "; });
    part->ContactEnded.Subscribe(engine, [&events, name] { events += "-" + name + " "; });
  }
  // Each step starts from what the one before left, so their order matters. The first shows that
  // nothing touches at the outset.
  const std::pair<std::function<void()>, std::string_view> steps[] = {
      {[] {}, ""},
      {[&] {
         cart.SetPosition({0.8f, 0, 0});
       },
       "+box +lid "},
      {[&] {
         crate.SetLocalScale({0.4f, 1, 1});
       },
       "-box -lid "},
      {[&] {
         crate.SetLocalScale({1, 1, 1});
       },
       "+box +lid "},
      {[&] {
         cart.SetPosition({5, 0, 0});
       },
       "-box -lid "},
      {[&] {
         // Twelve wide around x = 5, the box spans -1 to 11 and covers the probe at 0. Moving its
         // centre by 2 makes that 1 to 13, out of reach.
         box.SetSize({12, 1, 1});
       },
       "+box "},
      {[&] {
         box.SetCenter({2, 0, 0});
       },
       "-box "},
      {[&] {
         lid.SetSize({12, 1, 1});
       },
       "+lid "},
      {[&] { crate.SetParent(nullptr); }, "+box "},  // back to the origin
  };
  for (const auto& [change, expected] : steps) {
    events.clear();
    change();
    engine.Tick(0.1);
    EXPECT_EQ(events, expected);
  }
}

TEST_F(PhysicsTest, ContactsBeginInTheOrderTheBoxesStartedRunning) {
  BoxCollider& first = Box("A", {0, 0, 0}, Vec3(1));
  Box("B", {0, 0, 0}, Vec3(1));
  Box("C", {0, 0, 0}, Vec3(1));
  first.SetEnabled(false);
  Box("D", {0, 0, 0}, Vec3(1));  // takes the place that A left
  first.SetEnabled(true);
  auto& probe = SceneObject::Create("Probe").Add<CapsuleCollider>();
  probe.Object().SetPosition({9, 0, 0});
  std::string names;
  probe.ContactBegan.Subscribe(engine, [&](Ref<Collider> other) { names += other->Object().Name(); });
  // A tick with the probe away lets all four contacts begin together in the next one, so only the
  // boxes' order decides.
  engine.Tick(0.1);
  probe.Object().SetPosition({0, 0, 0});
  engine.Tick(0.1);
  EXPECT_EQ(names, "BCDA");
}

TEST_F(PhysicsTest, ABodyJumpsIntoWhatHangsAboveAndComesToRest) {
  Box("Obstacle", {0, 2, 9}, Vec3(1));
  auto& body = SceneObject::Create("Runner").Add<GravityBody>();
  int contacts = 0;
  body.ContactBegan.Subscribe(engine, [&] { ++contacts; });
  body.GravityScale = 3;
  body.Velocity = {0, 10};
  int steps = 0;
  // Unhindered flight lasts 2 * 10 / (3 * 9.81) = 0.68 seconds, or 34 steps, so touching the
  // obstacle must not cut the jump short. The cap ends the loop if the body never lands.
  for (; body.Velocity.y != 0 && steps < 100; ++steps) engine.Tick(0.02);
  EXPECT_NEAR(steps, 34, 1);
  EXPECT_EQ(body.Object().Position().y, 0);
  // The obstacle is 9 away along z and must still be met, since depth does not count here.
  EXPECT_EQ(contacts, 1);
}

}  // namespace
}  // namespace farland
