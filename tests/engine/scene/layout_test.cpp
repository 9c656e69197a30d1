/*
 * Checks how XML layouts become trees of objects: components are made by name and configured,
 * includes are merged in, and controls are bound to objects below their component. Each test
 * writes its layouts into a temporary folder that serves as the built-in one, then instantiates
 * them or loads them as scenes. Scene changes move on only as the engine ticks, so those tests
 * count ticks between asking and checking. Failures are checked for their message and for leaving
 * no half-built tree.
 */
#include "engine/scene/layout.h"

#include "engine/resources/resources.h"
#include "engine/scene/on_demand.h"
#include "engine/scene/scenes.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class TestBell : public Component {
 public:
  void Listen(Owner owner, std::function<void(int)> listener) { rung.Subscribe(std::move(owner), std::move(listener)); }
  void Configure(LayoutReader& reader) override {
    reader.Read("pitch", pitch);
    // Adds to what the attribute gave, so the result shows that both the attribute and the child
    // records were read.
    for (LayoutReader& note : reader.Records("Note")) pitch += note.Require<int>("value");
  }

  Subject<int> rung;
  int pitch = 0;
};
// Lets layouts name the class, as an element of its own or in a component attribute.
FARLAND_COMPONENT(TestBell);

class TestTower : public Component {
 public:
  void Hear(int strokes) { heard += strokes; }

  // Binding also passes the bell's strokes on to Hear, so rung.Emit(3) raises heard by 3.
  Control<TestBell> bell{this, "Bell", &TestTower::Hear};
  int heard = 0;
};
FARLAND_COMPONENT(TestTower);

class TestLamp : public Component {
 public:
  bool started = false;

 private:
  void OnStart() override { started = true; }
};
FARLAND_COMPONENT(TestLamp);

// Controls enough that they are bound from one walk of the tree.
class TestHall : public Component {
 public:
  Control<SceneObject> lamp{this, "Lamp"};
  Control<SceneObject> door{this, "Door"};
  Control<SceneObject> wingLamp{this, "Wing/Lamp"};
  Control<SceneObject> own{this, "Hall"};
  Control<TestBell> bell{this, "Bell"};
  // Optional, so a layout without a Cellar still builds and leaves this control empty; the others
  // must be found.
  Control<SceneObject> cellar{this, "Cellar", kOptional};
};
FARLAND_COMPONENT(TestHall);

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() { Resources::SetBuiltInFolder(folder.Path()); }
  void Write(const std::string& key, std::string_view xml) {
    // A failed ASSERT returns from this helper only; the test that called it runs on.
    ASSERT_TRUE(WriteFileAtomically(folder / (key + ".xml"), xml));
  }

  TempFolder folder;
  Engine engine;
};

TEST_F(LayoutTest, BuildsBindsIncludesAndClones) {
  Write("bell", R"(<TestBell name="Any" pitch="1"><Note value="10"/></TestBell>)");
  // The include's own attributes win over those of the included root: the name "Any" becomes
  // "Bell", which the control needs, and pitch 1 becomes 5. With the note's 10 that makes 15. The
  // bell sits under an inactive object, which must not keep it from being bound.
  Write("tower", R"(<Object component="TestTower" position="1 2 3">
                      <Object active="false"><Include layout="bell" name="Bell" pitch="5"/></Object>
                    </Object>)");
  TestTower& tower = Instantiate<TestTower>("tower");
  EXPECT_EQ(tower.bell->pitch, 15);
  EXPECT_EQ(tower.bell->Object().Position(), Vec3(1, 2, 3));
  EXPECT_FALSE(tower.bell->ActiveInHierarchy());

  // The copy's control must be bound to the copy's own bell. Were it still tied to the first one,
  // the stroke below would not reach the twin.
  const Ref<TestTower> twin = tower.Object().Clone(nullptr).Get<TestTower>();
  twin->bell->rung.Emit(3);
  EXPECT_EQ(twin->heard, 3);
  EXPECT_EQ(tower.heard, 0);
}

// Each control is the nearest object of its name below its component, a nearer one before one written earlier; a path
// narrows from the nearest of its first name; the component's own object answers to its name.
TEST_F(LayoutTest, ManyControlsAreEachTheNearestOfTheirName) {
  // The Lamp in Deep is written first but lies two levels down, so the plain name finds the near
  // one. "Wing/Lamp" first settles on Wing and then looks only inside it.
  Write("hall", R"(<Object name="Hall" component="TestHall">
                     <Object name="Deep"><Object name="Lamp" tag="deep"/></Object>
                     <Object name="Wing"><Object name="Door" tag="wing"/><Object name="Lamp" tag="wing"/></Object>
                     <Object name="Lamp" tag="near"/>
                     <Object name="Door" tag="near"/>
                     <TestBell name="Bell"/>
                   </Object>)");
  TestHall& hall = Instantiate<TestHall>("hall");
  EXPECT_EQ(hall.lamp->Tag(), "near");
  EXPECT_EQ(hall.door->Tag(), "near");
  EXPECT_EQ(hall.wingLamp->Tag(), "wing");
  EXPECT_EQ(hall.own.Get(), &hall.Object());
  EXPECT_TRUE(hall.bell);
  EXPECT_FALSE(hall.cellar);

  // Lamp and Door are there, so the first control that cannot be bound, in the order they are
  // declared, is the one with the path.
  Write("bare", R"(<Object component="TestHall"><Object name="Lamp"/><Object name="Door"/></Object>)");
  EXPECT_THAT([] { Instantiate("bare"); }, ThrowsMessage<LayoutError>(HasSubstr("lacks the control 'Wing/Lamp'")));
}

TEST_F(LayoutTest, ALayoutOnDemandWaitsInItsPlaceUntilItsComponentIsAskedFor) {
  Write("lamp", R"(<Object name="Lamp" onDemand="true" component="TestLamp"/>)");
  Write("hall", R"(<Object name="Hall"><Object name="Door"/><Include layout="lamp"/><Object name="Stair"/></Object>)");
  SceneObject& hall = Instantiate("hall");
  // Until it is built, a search through the children does not find the component, though its
  // layout is known to wait.
  EXPECT_FALSE(hall.GetInChildren<TestLamp>());
  EXPECT_TRUE(OnDemandLayout::Waits("TestLamp"));

  SceneObject* lamp = OnDemandLayout::Build("TestLamp");
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->Parent(), &hall);
  // Between Door at 0 and Stair, where the include was written, not at the end as a plain new
  // child would be.
  EXPECT_EQ(lamp->SiblingIndex(), 1);
  // Started within Build itself, as no tick has passed.
  EXPECT_TRUE(lamp->Get<TestLamp>()->started);
  EXPECT_FALSE(OnDemandLayout::Waits("TestLamp"));
  // It waits no more once built, so asking again gives null and makes no second lamp.
  EXPECT_EQ(OnDemandLayout::Build("TestLamp"), nullptr);
  // Built by itself, the file is whole at once.
  EXPECT_TRUE(Instantiate("lamp").Get<TestLamp>());
}

TEST_F(LayoutTest, MistakesNameFileAndLineAndLeaveNothingBehind) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Object colour='red'/>", "no attribute 'colour'"},
      {"<Objekt/>", "no element or component"},
      {"<Object component='Nobody'/>", "unknown component 'Nobody'"},
      {"<Object component='TestTower'/>", "lacks the control 'Bell'"},
      {"<Object component='TestTower'><Object name='Bell'/></Object>", "control 'Bell' that is no"},
      {"<TestBell pitch='high'/>", "pitch=\"high\""},
      {"<Object position='1 2'/>", "position"},
      {"<Object position='1 2 3 4'/>", "position"},
      {"<Include layout='absent'/>", "cannot load 'absent'"},
  };
  int count = 0;
  for (const auto& [xml, problem] : cases) {
    const std::string key = fmt::format("case{}", count++);
    // The faulty element stands on the second line, after the opening tag of Root, which is why
    // the message must hold ".xml:2".
    Write(key, fmt::format("<Object name='Root'>\n{}\n</Object>", xml));
    SceneObject& parent = SceneObject::Create("Parent");
    EXPECT_THAT([&] { Instantiate(key, &parent); },
                ThrowsMessage<LayoutError>(::testing::AllOf(HasSubstr(key + ".xml:2"), HasSubstr(problem))));
    // Root was opened before the fault was met, so a build that fails must also take away what it
    // had already hung on the parent.
    EXPECT_EQ(parent.ChildCount(), 0);
  }

  // A layout that includes itself has to end in an error, as following it would never end.
  Write("loop", "<Object><Include layout='loop'/></Object>");
  EXPECT_THROW(Instantiate("loop"), LayoutError);
  // Text that is not well-formed XML is reported in the log with its file and line, while the
  // caller gets a LayoutError.
  ExpectLoggedError("torn.xml:2");
  Write("torn", "<Object>\n<Object</Object>");
  EXPECT_THROW(Instantiate("torn"), LayoutError);
}

TEST_F(LayoutTest, ReadsNumbersBetweenRunsOfSpacesAndKeepsTrackOfManyRecords) {
  Write("spaced", "<Object position='  1  2 3 ' scale=' 2 '/>");
  SceneObject& spaced = Instantiate("spaced");
  EXPECT_EQ(spaced.LocalPosition(), Vec3(1, 2, 3));
  // A single number stands for all three axes of a scale; a position with two or four numbers is a
  // mistake, as the cases above show.
  EXPECT_EQ(spaced.LocalScale(), Vec3(2));

  // More children than fit in a word of marks: each record is still seen as read, and a stray one beyond is not.
  std::string notes;
  for (int i = 0; i < 70; ++i) notes += "<Note value='1'/>";
  Write("chorus", "<TestBell>" + notes + "</TestBell>");
  EXPECT_EQ(Instantiate<TestBell>("chorus").pitch, 70);
  // The stray element is the 71st child. It must be reported by name, although the 70 before it
  // were read.
  Write("stray", "<TestBell>" + notes + "<Chime/></TestBell>");
  EXPECT_THAT([&] { Instantiate("stray"); }, ThrowsMessage<LayoutError>(HasSubstr("<Chime> is no element")));
}

TEST_F(LayoutTest, ScenesReplaceAddAndKeepWhatIsPersistent) {
  Write("scenes/One", "<Scene><Object name='Old'/><Object name='Kept'/></Scene>");
  // Names no layout itself, but takes in those of the folder, here parts/new.
  Write("scenes/Two", "<Scene><IncludeAll folder='parts'/></Scene>");
  Write("scenes/Extra", "<Scene><Object name='Extra'/></Scene>");
  Write("parts/new", "<Object name='New'/>");
  Scenes::Load("One");
  engine.Tick(0.01);
  // Must come before the next single load, which removes "Old" from the same scene.
  SceneObject::FindAnywhere("Kept")->MakePersistent();

  const SceneChange second = Scenes::Load("Two");
  // Set before any tick, since an unheld load such as that of "One" can be done after a single
  // one.
  second.SetHeld(true);
  Scenes::Load("Extra", SceneMode::Additive);
  for (int i = 0; i < 3; ++i) engine.Tick(0.01);
  // A held change stops at 0.9 however often the engine ticks, and the old scene stays until it is
  // let go.
  EXPECT_EQ(second.Progress(), 0.9f);
  EXPECT_TRUE(SceneObject::FindAnywhere("Old"));

  second.SetHeld(false);
  for (int i = 0; i < 2; ++i) engine.Tick(0.01);
  EXPECT_EQ(Scenes::Active(), "Two");
  EXPECT_FALSE(SceneObject::FindAnywhere("Old"));
  // "Extra" was asked for after "Two" and added to it, so the replacement does not sweep it away.
  for (const char* name : {"Kept", "New", "Extra"}) EXPECT_TRUE(SceneObject::FindAnywhere(name)) << name;

  ExpectLoggedError("Absent");
  const SceneChange absent = Scenes::Load("Absent");
  Scenes::Unload("Extra");
  for (int i = 0; i < 2; ++i) engine.Tick(0.01);
  // A scene that cannot be loaded still ends its change, done but without a result, so whoever
  // waits for it is not left hanging; the scene that stands is kept.
  EXPECT_TRUE(absent.IsDone() && !absent.Result());
  EXPECT_FALSE(SceneObject::FindAnywhere("Extra"));
  EXPECT_TRUE(SceneObject::FindAnywhere("New"));
}

// While refused, a single load ends unmade at once and leaves the scene that stands; an additive one is made.
TEST_F(LayoutTest, ASingleLoadIsRefusedWhileItsRefusalLives) {
  Write("scenes/One", "<Scene><Object name='Old'/></Scene>");
  Write("scenes/Two", "<Scene><Object name='New'/></Scene>");
  Write("scenes/Extra", "<Scene><Object name='Extra'/></Scene>");
  Scenes::Load("One");
  engine.Tick(0.01);

  Scope refusal;
  // The refusal is tied to the scope and lasts until that is reset.
  Scenes::RefuseSingleLoads(refusal);
  const SceneChange refused = Scenes::Load("Two");
  // Checked before any tick: the refusal is known as soon as Load returns, and no change is left
  // under way.
  EXPECT_TRUE(refused.IsDone() && !refused.Result());
  EXPECT_FALSE(Scenes::IsChanging());
  Scenes::Load("Extra", SceneMode::Additive);
  for (int i = 0; i < 2; ++i) engine.Tick(0.01);
  EXPECT_EQ(Scenes::Active(), "One");
  for (const char* name : {"Old", "Extra"}) EXPECT_TRUE(SceneObject::FindAnywhere(name)) << name;
  EXPECT_FALSE(SceneObject::FindAnywhere("New"));

  // Lifts the refusal for later loads. The refused one was not put off, so "Two" has to be asked
  // for again.
  refusal.Reset();
  const SceneChange made = Scenes::Load("Two");
  for (int i = 0; i < 2; ++i) engine.Tick(0.01);
  EXPECT_TRUE(made.Result());
  EXPECT_EQ(Scenes::Active(), "Two");
  EXPECT_FALSE(SceneObject::FindAnywhere("Old"));
}

}  // namespace
}  // namespace farland
