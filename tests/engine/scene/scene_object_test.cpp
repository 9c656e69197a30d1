/*
 * Checks scene objects against a running engine: the order of their components' lifecycle calls,
 * when destruction takes effect and memory is freed, how poses follow parents, and which listeners
 * and lookups see a change. Small components write what happens to them into the fixture's journal
 * or count it, and the tests tick the engine and compare. Pose tests mostly need no tick, since
 * positions are right whenever they are read; what matters there is which object was read between
 * two moves.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/stage.h"
#include "engine/scene/component.h"
#include "support/absent_error.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Journal = std::vector<std::string>;

// Writes its name and the event for each lifecycle call, so that a test can compare the exact
// order across several components. The journal is held by reference and must outlive the
// component.
class Witness : public Component {
 public:
  Witness(Journal& journal, std::string name) : _Journal(journal), _Name(std::move(name)) {}

  std::function<void()> eachFrame;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnFrame() override {
    // Noted before the callback runs, so a callback that throws still leaves its frame in the
    // journal.
    Note("frame");
    if (eachFrame) eachFrame();
  }
  void Note(const std::string& event) { _Journal.push_back(_Name + " " + event); }

  Journal& _Journal;
  std::string _Name;
};

// Notes when its memory goes.
class Mortal : public Component {
 public:
  Mortal(Journal& journal, std::string name) : _Journal(journal), _Name(std::move(name)) {}
  ~Mortal() override { _Journal.push_back(_Name + " freed"); }

 private:
  Journal& _Journal;
  std::string _Name;
};

class SceneObjectTest : public ::testing::Test {
 protected:
  // Hands over the notes so far and leaves the journal empty, so each expectation covers what came
  // since the last one.
  Journal Drain() { return std::exchange(journal, {}); }

  // Declared before the engine and therefore destroyed after it, so whatever is noted while the
  // engine goes still has a journal to go to.
  Journal journal;
  Engine engine;
};

TEST_F(SceneObjectTest, ComponentsWaitForActivationAndAllAreCreatedBeforeAnyIsEnabled) {
  // The last argument makes the parent inactive, which holds back the child's component as well,
  // though the child itself is created active.
  SceneObject& parent = SceneObject::Create("Parent", nullptr, false);
  parent.Add<Witness>(journal, "a");
  SceneObject::Create("Child", &parent).Add<Witness>(journal, "b");
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), ElementsAre());

  parent.SetActive(true);
  engine.Tick(0.01);
  EXPECT_THAT(Drain(),
              ElementsAre("a create", "b create", "a enable", "b enable", "a start", "b start", "a frame", "b frame"));

  // Creation and start come once in a component's life, so switching off and on brings back just
  // disable and enable.
  parent.SetActive(false);
  parent.SetActive(true);
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), ElementsAre("a disable", "b disable", "a enable", "b enable", "a frame", "b frame"));
}

TEST_F(SceneObjectTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesReferences) {
  SceneObject& object = SceneObject::Create("Doomed");
  const Ref<Witness> witness = object.Add<Witness>(journal, "a");
  object.Destroy();
  EXPECT_TRUE(witness);
  // Throws away the notes of creation and enabling, which came with Add because the object is
  // active.
  Drain();

  engine.Tick(0.01);
  // An object marked by Destroy still starts and has its frame; disable and destroy follow at the
  // end of the same tick.
  EXPECT_THAT(Drain(), ElementsAre("a start", "a frame", "a disable", "a destroy"));
  EXPECT_FALSE(witness);
  // Going through an emptied reference throws instead of reaching freed memory.
  EXPECT_THROW(witness->Enabled(), AbsentError);
}

TEST_F(SceneObjectTest, ObjectsAreFreedAtTheEndOfTheFrameAndOthersTakeTheirPlaces) {
  const auto make = [&](const std::string& name) -> SceneObject& {
    SceneObject& object = SceneObject::Create(name);
    object.Add<Mortal>(journal, name);
    return object;
  };
  SceneObject& a = make("a");
  SceneObject& b = make("b");
  SceneObject& c = make("c");
  make("d").DestroyNow();
  b.Destroy();
  // DestroyNow does not free the memory at once either: d waits for the end of the frame just as b
  // does.
  EXPECT_THAT(Drain(), ElementsAre());
  engine.Tick(0.01);
  // The order in which objects are freed within one frame is left open.
  EXPECT_THAT(Drain(), UnorderedElementsAre("b freed", "d freed"));

  SceneObject& e = make("e");
  SceneObject& f = make("f");
  a.Destroy();
  e.Destroy();
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), UnorderedElementsAre("a freed", "e freed"));
  // The survivors are read through references taken earlier, one from before the first freeing and
  // one from after it. Neither may have been moved or overwritten.
  EXPECT_EQ(c.Name() + f.Name(), "cf");
  make("g");
  f.DestroyNow();
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), ElementsAre("f freed"));
}

TEST_F(SceneObjectTest, AFrameSurvivesFailingAndSelfDestroyingComponents) {
  ExpectLoggedError("broken");
  SceneObject::Create("A").Add<Witness>(journal, "a").eachFrame = [] { throw std::runtime_error("broken"); };
  SceneObject& b = SceneObject::Create("B");
  SceneObject& c = SceneObject::Create("C");
  b.Add<Witness>(journal, "b").eachFrame = [&] {
    // The callback lives in a component of b and goes on to use its captures after this call,
    // which works because the memory stays until the frame ends.
    b.DestroyNow();
    c.DestroyNow();
  };
  c.Add<Witness>(journal, "c");
  SceneObject::Create("D").Add<Witness>(journal, "d");

  engine.Tick(0.01);
  EXPECT_THAT(journal, ::testing::Contains("d frame"));
  // C would have had its turn after B in this same tick, so its frame must be skipped, while D
  // behind it still gets one.
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("c frame")));
}

TEST_F(SceneObjectTest, TransformsComposeAndSurviveReparenting) {
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& child = SceneObject::Create("Child", &parent);
  child.SetLocalPosition({0, 0, 1});
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(FromEuler({0, 90, 0}));
  parent.SetLocalScale(Vec3(2));
  // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
  // parent's (10, 0, 0).
  EXPECT_LT(glm::distance(child.Position(), Vec3(12, 0, 0)), 1e-4);

  // Passing true keeps the world pose, so the former world position and scale become the local
  // ones.
  child.SetParent(nullptr, true);
  EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(12, 0, 0)), 1e-4);
  EXPECT_EQ(child.LocalScale(), Vec3(2));
}

// Poses are kept and worked out again when read or when a parent moves; whatever was read in between, a move above
// must reach every one of them.
TEST_F(SceneObjectTest, AWorldPoseFollowsMovesAboveWhateverWasReadInBetween) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& middle = SceneObject::Create("Middle", &root);
  SceneObject& leaf = SceneObject::Create("Leaf", &middle);
  SceneObject& twin = SceneObject::Create("Twin", &middle);
  leaf.SetLocalPosition({0, 0, 1});
  twin.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(leaf.Position(), Vec3(0, 0, 1));
  EXPECT_EQ(twin.Position(), Vec3(1, 0, 0));

  root.SetLocalPosition({5, 0, 0});
  // Reads the middle alone: leaf and twin have not been read since the move, and the next one must
  // reach them all the same.
  EXPECT_EQ(middle.Position(), Vec3(5, 0, 0));
  root.SetLocalPosition({6, 0, 0});
  middle.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(leaf.Position(), Vec3(6, 1, 1));
  root.SetLocalPosition({7, 0, 0});
  EXPECT_EQ(leaf.Position(), Vec3(7, 1, 1));
  // The twin was last read while the root stood at zero, the leaf just now. Both must follow: 7 +
  // 0 + 1 = 8 along x.
  EXPECT_EQ(twin.Position(), Vec3(8, 1, 0));

  middle.SetLocalScale(Vec3(2));
  EXPECT_EQ(leaf.Scale(), Vec3(2));
  root.SetLocalRotation(FromEuler({0, 90, 0}));
  // Scaled by 2 and raised by the middle, the leaf lies at (0, 1, 2) below the root. The turn
  // makes that (2, 1, 0), and the root adds 7. The leaf's own unit step along z becomes 2 along x
  // in the next check.
  EXPECT_LT(glm::distance(leaf.Position(), Vec3(9, 1, 0)), 1e-5);
  EXPECT_LT(glm::distance(leaf.ToWorld({0, 0, 1}), Vec3(11, 1, 0)), 1e-5);

  SceneObject& other = SceneObject::Create("Other");
  other.SetLocalPosition({0, 3, 0});
  // Without the second argument the local pose is kept, so the subtree jumps to its place under
  // the new parent and loses the old root's turn.
  middle.SetParent(&other);
  EXPECT_EQ(leaf.Position(), Vec3(0, 4, 2));
  other.SetLocalPosition({0, 5, 0});
  other.SetLocalPosition({0, 4, 0});
  EXPECT_EQ(leaf.Position(), Vec3(0, 5, 2));
  EXPECT_EQ(twin.Position(), Vec3(2, 5, 0));
}

// Under a parent whose world pose is the identity the local and the world pose are one; each change above must part
// them again before anything reads or sets either.
TEST_F(SceneObjectTest, ALocalPoseUnderAnIdentityParentSurvivesEveryChangeAbove) {
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& unit = SceneObject::Create("Unit", &holder);
  SceneObject& body = SceneObject::Create("Body", &unit);
  unit.SetLocalPosition({1, 2, 3});
  unit.SetLocalScale({2, 2, 1});
  body.SetLocalPosition({0, 1, 0});
  // The body's offset (0, 1, 0) is doubled by the unit's scale and added to (1, 2, 3).
  EXPECT_EQ(body.Position(), Vec3(1, 4, 3));

  holder.SetLocalPosition({10, 0, 0});
  EXPECT_EQ(unit.LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(unit.LocalScale(), Vec3(2, 2, 1));
  EXPECT_EQ(body.Position(), Vec3(11, 4, 3));
  unit.SetPosition({12, 2, 3});
  // Setting a world position under a moved parent works back to the local one: 12 - 10 = 2.
  EXPECT_EQ(unit.LocalPosition(), Vec3(2, 2, 3));

  // Back at the identity, then moved twice with nobody reading in between.
  holder.SetLocalPosition(Vec3(0));
  // This read matters: it brings the unit back to the case where both poses are one, from which
  // the following changes must part them.
  EXPECT_EQ(unit.Position(), Vec3(2, 2, 3));
  unit.SetPosition({4, 2, 3});
  holder.SetLocalScale(Vec3(3));
  holder.SetLocalPosition({0, 0, 1});
  EXPECT_EQ(unit.LocalPosition(), Vec3(4, 2, 3));
  // (4, 2, 3) * 3 gives (12, 6, 9), and the holder's own move adds 1 along z.
  EXPECT_EQ(unit.Position(), Vec3(12, 6, 10));
  EXPECT_EQ(body.Scale(), Vec3(6, 6, 3));

  // A new parent, with and without keeping the world pose.
  holder.SetLocalScale(Vec3(1));
  holder.SetLocalPosition(Vec3(0));
  EXPECT_EQ(unit.Position(), Vec3(4, 2, 3));
  SceneObject& mover = SceneObject::Create("Mover");
  mover.SetLocalPosition({0, 5, 0});
  unit.SetParent(&mover);
  EXPECT_EQ(unit.LocalPosition(), Vec3(4, 2, 3));
  // The unit keeps its local (4, 2, 3) and so stands at (4, 7, 3); the body lies 2 above it.
  EXPECT_EQ(body.Position(), Vec3(4, 9, 3));
  unit.SetParent(&holder);
  EXPECT_EQ(body.Position(), Vec3(4, 4, 3));
  unit.SetParent(&mover, true);
  // Keeping the world height of 2 under a parent at height 5 needs a local height of -3, and the
  // body stays where it was.
  EXPECT_EQ(unit.LocalPosition(), Vec3(4, -3, 3));
  EXPECT_EQ(body.Position(), Vec3(4, 4, 3));

  // Turned under a turned parent.
  mover.SetLocalPosition(Vec3(0));
  EXPECT_EQ(unit.Position(), Vec3(4, -3, 3));
  unit.SetLocalRotation(FromEuler({0, 90, 0}));
  mover.SetLocalRotation(FromEuler({0, -90, 0}));
  EXPECT_EQ(unit.LocalRotation(), FromEuler({0, 90, 0}));
  // The turn of -90 takes the unit from (4, -3, 3) to (-3, -3, 4). The two turns cancel out, and
  // the body stays 2 above the unit either way.
  EXPECT_LT(glm::distance(body.Position(), Vec3(-3, -1, 4)), 1e-5);
}

TEST_F(SceneObjectTest, EveryChildFollowsAMoveAsChildrenComeGoAndChangePlaces) {
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& elsewhere = SceneObject::Create("Elsewhere");
  // Mirrors the order of the parent's children. A child's local y is its index here, so after an
  // erase or a swap the heights must be set again before the next check.
  std::vector<SceneObject*> children;
  float x = 0;
  const auto expectAllFollow = [&](const char* step) {
    SCOPED_TRACE(step);
    // Each check moves the parent to an x not used before, so a child that missed this move shows
    // an old x.
    parent.SetLocalPosition({++x, 0, 0});
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->Position(), Vec3(x, i, 0)) << i;
  };
  const auto add = [&] {
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.SetLocalPosition({0, static_cast<float>(children.size()), 0});
    children.push_back(&child);
  };
  add();
  expectAllFollow("one");
  add();
  add();
  expectAllFollow("three");
  children[0]->SetParent(&elsewhere);
  children.erase(children.begin());
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetLocalPosition({0, static_cast<float>(i), 0});
  expectAllFollow("two after one left");
  children[1]->MoveToFirst();
  std::swap(children[0], children[1]);
  children[0]->SetLocalPosition(Vec3(0));
  children[1]->SetLocalPosition({0, 1, 0});
  expectAllFollow("two swapped");
  // Destroys the first of two, so the remaining child must still be reached after its neighbour
  // has gone.
  children[0]->DestroyNow();
  children.erase(children.begin());
  children[0]->SetLocalPosition(Vec3(0));
  expectAllFollow("one after the other was destroyed");
}

class MoveCounter : public Component {
 public:
  int moves = 0;
  int worldMoves = 0;

 private:
  void OnMoved() override { ++moves; }
  void OnWorldMoved() override { ++worldMoves; }
};

// One object may have both listeners, set and cleared in any order; each hears only its own kind of change.
TEST_F(SceneObjectTest, AWorldAndAMoveListenerOfOneObjectEachHearTheirOwn) {
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& object = SceneObject::Create("Object", &parent);
  auto& mover = object.Add<MoveCounter>();
  auto& watcher = object.Add<MoveCounter>();
  // Makes one local change and one change of the parent, and reads the world pose after each so
  // that they do not pile up unread. A move listener should hear one of the two, a world listener
  // both.
  const auto moveBoth = [&] {
    object.SetLocalPosition(object.LocalPosition() + Vec3(1, 0, 0));
    object.Position();
    parent.SetLocalPosition(parent.LocalPosition() + Vec3(0, 1, 0));
    object.Position();
  };
  // Takes running totals since the start, not what a single round adds: with both listeners set, a
  // round adds 1 to moves and 2 to worldMoves.
  const auto expectHeard = [&](int moves, int worldMoves) {
    moveBoth();
    EXPECT_EQ(mover.moves, moves);
    EXPECT_EQ(mover.worldMoves, 0);
    EXPECT_EQ(watcher.moves, 0);
    EXPECT_EQ(watcher.worldMoves, worldMoves);
  };
  object.SetMoveListener(&mover);
  expectHeard(1, 0);
  object.SetWorldListener(&watcher);
  EXPECT_EQ(object.WorldListener(), &watcher);
  expectHeard(2, 2);
  object.SetMoveListener(nullptr);
  expectHeard(2, 4);
  object.SetMoveListener(&mover);
  expectHeard(3, 6);
  object.SetWorldListener(nullptr);
  EXPECT_EQ(object.WorldListener(), nullptr);
  expectHeard(4, 6);
  object.SetMoveListener(nullptr);
  expectHeard(4, 6);
}

TEST_F(SceneObjectTest, OnlyTheMoveListenerHearsLocalChangesAndOnlyThoseThatChangeSomething) {
  SceneObject& object = SceneObject::Create("Moving");
  auto& counter = object.Add<MoveCounter>();
  object.SetLocalPosition({1, 0, 0});
  // Belonging to the object is not enough to hear its moves; the component must be set as the
  // listener.
  EXPECT_EQ(counter.moves, 0);

  object.SetMoveListener(&counter);
  object.SetLocalPosition({2, 0, 0});
  object.SetLocalPosition({2, 0, 0});
  object.SetLocalRotation(FromEuler({0, 0, 30}));
  object.SetLocalScale(Vec3(2));
  object.SetPosition({2, 0, 0});
  // Position, rotation and scale count once each. The repeated position does not, nor does the
  // world position, which equals the local one for an object without a parent.
  EXPECT_EQ(counter.moves, 3);

  object.SetMoveListener(nullptr);
  object.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(counter.moves, 3);
}

TEST_F(SceneObjectTest, SiblingIndexClamps) {
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& first = SceneObject::Create("First", &parent);
  SceneObject::Create("Second", &parent);
  first.SetSiblingIndex(99);
  // With two children the last index is 1, so 99 ends there.
  EXPECT_EQ(first.SiblingIndex(), 1);
}

// Rectangles, groups and hosts of renderers are found without a cast, from what the object knows of its components: it
// must learn of each as it comes, and forget it as it goes.
TEST_F(SceneObjectTest, TheKindsLookedUpMostAreFoundAsTheyComeAndLostAsTheyGo) {
  // Both objects stay inactive throughout, so the lookup must rest on Add alone and not on a
  // component being created or enabled.
  SceneObject& host = SceneObject::Create("Host", nullptr, false);
  SceneObject& object = SceneObject::Create("Object", &host, false);
  object.Add<Witness>(journal, "a");
  EXPECT_EQ(object.Peek<RectTransform>(), nullptr);
  EXPECT_EQ(object.Peek<CanvasGroup>(), nullptr);
  EXPECT_EQ(host.Peek<RendererHost>(), nullptr);

  RectTransform& rect = object.Add<RectTransform>();
  CanvasGroup& group = object.Add<CanvasGroup>();
  Stage& stage = host.Add<Stage>();
  EXPECT_EQ(object.Peek<RectTransform>(), &rect);
  EXPECT_EQ(object.Peek<CanvasGroup>(), &group);
  // The parent has a host of renderers by now, but Peek looks at the object's own components and
  // not above it.
  EXPECT_EQ(object.Peek<RendererHost>(), nullptr);
  // Looked up by a base type, the result must point to that base part of the stage, whose address
  // may differ from the stage's own.
  EXPECT_EQ(host.Peek<RendererHost>(), static_cast<RendererHost*>(&stage));

  group.DestroyComponent();
  stage.DestroyComponent();
  engine.Tick(0.01);
  EXPECT_EQ(object.Peek<CanvasGroup>(), nullptr);
  EXPECT_EQ(object.Peek<RectTransform>(), &rect);
  EXPECT_EQ(host.Peek<RendererHost>(), nullptr);
  EXPECT_EQ(&object.GetOrAdd<CanvasGroup>(), object.Peek<CanvasGroup>());
}

}  // namespace
}  // namespace farland
