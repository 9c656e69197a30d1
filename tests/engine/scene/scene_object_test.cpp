#include "engine/scene/component.h"
#include "support/absent_error.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Journal = std::vector<std::string>;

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
  Journal Drain() { return std::exchange(journal, {}); }

  Journal journal;
  Engine engine;
};

TEST_F(SceneObjectTest, ComponentsWaitForActivationAndAllAreCreatedBeforeAnyIsEnabled) {
  SceneObject& parent = SceneObject::Create("Parent", nullptr, false);
  parent.Add<Witness>(journal, "a");
  SceneObject::Create("Child", &parent).Add<Witness>(journal, "b");
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), ElementsAre());

  parent.SetActive(true);
  engine.Tick(0.01);
  EXPECT_THAT(Drain(),
              ElementsAre("a create", "b create", "a enable", "b enable", "a start", "b start", "a frame", "b frame"));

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
  Drain();

  engine.Tick(0.01);
  EXPECT_THAT(Drain(), ElementsAre("a start", "a frame", "a disable", "a destroy"));
  EXPECT_FALSE(witness);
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
  EXPECT_THAT(Drain(), ElementsAre());
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), UnorderedElementsAre("b freed", "d freed"));

  SceneObject& e = make("e");
  SceneObject& f = make("f");
  a.Destroy();
  e.Destroy();
  engine.Tick(0.01);
  EXPECT_THAT(Drain(), UnorderedElementsAre("a freed", "e freed"));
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
    b.DestroyNow();
    c.DestroyNow();
  };
  c.Add<Witness>(journal, "c");
  SceneObject::Create("D").Add<Witness>(journal, "d");

  engine.Tick(0.01);
  EXPECT_THAT(journal, ::testing::Contains("d frame"));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("c frame")));
}

TEST_F(SceneObjectTest, TransformsComposeAndSurviveReparenting) {
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& child = SceneObject::Create("Child", &parent);
  child.SetLocalPosition({0, 0, 1});
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(FromEuler({0, 90, 0}));
  parent.SetLocalScale(Vec3(2));
  EXPECT_LT(glm::distance(child.Position(), Vec3(12, 0, 0)), 1e-4);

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
  EXPECT_EQ(middle.Position(), Vec3(5, 0, 0));
  root.SetLocalPosition({6, 0, 0});
  middle.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(leaf.Position(), Vec3(6, 1, 1));
  root.SetLocalPosition({7, 0, 0});
  EXPECT_EQ(leaf.Position(), Vec3(7, 1, 1));
  EXPECT_EQ(twin.Position(), Vec3(8, 1, 0));

  middle.SetLocalScale(Vec3(2));
  EXPECT_EQ(leaf.Scale(), Vec3(2));
  root.SetLocalRotation(FromEuler({0, 90, 0}));
  EXPECT_LT(glm::distance(leaf.Position(), Vec3(9, 1, 0)), 1e-5);
  EXPECT_LT(glm::distance(leaf.ToWorld({0, 0, 1}), Vec3(11, 1, 0)), 1e-5);

  SceneObject& other = SceneObject::Create("Other");
  other.SetLocalPosition({0, 3, 0});
  middle.SetParent(&other);
  EXPECT_EQ(leaf.Position(), Vec3(0, 4, 2));
  other.SetLocalPosition({0, 5, 0});
  other.SetLocalPosition({0, 4, 0});
  EXPECT_EQ(leaf.Position(), Vec3(0, 5, 2));
  EXPECT_EQ(twin.Position(), Vec3(2, 5, 0));
}

class MoveCounter : public Component {
 public:
  int moves = 0;

 private:
  void OnMoved() override { ++moves; }
};

TEST_F(SceneObjectTest, OnlyTheMoveListenerHearsLocalChangesAndOnlyThoseThatChangeSomething) {
  SceneObject& object = SceneObject::Create("Moving");
  auto& counter = object.Add<MoveCounter>();
  object.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(counter.moves, 0);

  object.SetMoveListener(&counter);
  object.SetLocalPosition({2, 0, 0});
  object.SetLocalPosition({2, 0, 0});
  object.SetLocalRotation(FromEuler({0, 0, 30}));
  object.SetLocalScale(Vec3(2));
  object.SetPosition({2, 0, 0});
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
  EXPECT_EQ(first.SiblingIndex(), 1);
}

}  // namespace
}  // namespace farland
