#include <gmock/gmock.h>

#include "engine/canvas/widgets.h"
#include "engine/render/bitmap.h"
#include "engine/scene/hidden_parts.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_node.h"
#include "engine/scene/layout_registry.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

// A bar's own component: it names its parts, hears its button, and can be copied.
class TestPlate : public Component {
 public:
  Control<Text> Name{this, "Name"};
  Control<SceneObject> Mark{this, "Mark"};
  Control<Image> Missing{this, "Missing", kOptional};
  Control<Button> Tap{this, "Tap", &TestPlate::OnTap};
  int Taps = 0;
  std::shared_ptr<HiddenParts> Hidden;

 protected:
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<TestPlate>(); }
  void TakeCopy(const Component&, const ObjectCopies& copies) override { Hidden = copies.Hidden(); }

 private:
  void OnTap() { ++Taps; }
};
FARLAND_COMPONENT(TestPlate);

// One that does not say how it is copied.
class TestBadge : public Component {};
FARLAND_COMPONENT(TestBadge);

// Every kind of part that a title bar holds: boxes and rows laid out, a bar filled, an icon shown and one hidden, a
// faded group, a stage, an outlined name and a button with its label.
constexpr std::string_view kPlate = R"(
<Box name="Plate" component="TestPlate" keepDrawing="true" anchor="bottom-left" size="0" offset="300 200">
  <Column anchor="center" align="center" gap="2">
    <Box look="flat" color="#05070CD8" size="72 9"><Image look="flat" color="hp" fill="left" amount="0.4" anchor="fill" margin="1.5"/></Box>
    <Row gap="4" alpha="0.6">
      <Icon name="Mark" icon="flag" size="20" color="red"/>
      <Icon icon="sword" size="18" color="bad" active="false"/>
      <Text name="Name" text="Hero7" outline="#000000" fontSize="15" bold="true" wrap="false"/>
      <Stage size="20" unit="32"/>
    </Row>
    <Button name="Tap" text="Look" size="80 30"/>
  </Column>
</Box>)";

class CopiedLayout : public testing::Test {
 protected:
  Bitmap Drawn() { return ui.Capture(); }

  // An inactive original of the layout and a copy of it, checked to draw as the layout builds.
  struct Copied {
    SceneObject& original;
    SceneObject* copy;
  };
  Copied CopyDrawnAsBuilt(const Template& layout) {
    SceneObject& built = layout.Instantiate(&layer);
    ui.Step();
    const Bitmap expected = Drawn();
    built.Destroy();
    ui.Step();
    SceneObject& original = layout.InstantiateInactive(&layer);
    SceneObject* copy = original.CopyBuilt(&layer);
    if (!copy) return {original, nullptr};
    ui.Step();
    EXPECT_EQ(Drawn().pixels, expected.pixels);
    return {original, copy};
  }

  UiDriver ui;
  SceneObject& layer = Canvas::Create("Plates").Object();
  Template plate{LayoutNode::Parse(kPlate, "plate.xml")};
};

TEST_F(CopiedLayout, ACopyDrawsAsItsLayoutBuildsAndHasPartsOfItsOwn) {
  const auto [original, copy] = CopyDrawnAsBuilt(plate);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(original.ActiveSelf());

  TestPlate& own = *copy->Get<TestPlate>();
  const TestPlate& first = *original.Get<TestPlate>();
  EXPECT_TRUE(own.Name->Object().IsWithin(*copy));
  EXPECT_TRUE(own.Mark->IsWithin(*copy));
  EXPECT_FALSE(own.Missing);
  EXPECT_TRUE(own.Name->IsActiveAndEnabled());
  EXPECT_FALSE(first.Name->IsActiveAndEnabled());

  own.Name->SetText("Hero8");
  ui.Tap("Tap");
  EXPECT_EQ(own.Taps, 1);
  EXPECT_EQ(first.Taps, 0);
  EXPECT_EQ(first.Name->GetText(), "Hero7");
  EXPECT_EQ(copy->Find("Tap")->Get<Button>()->Label().GetText(), "Look");

  // A second copy is made as the first was, whatever became of that one; like a built one, it takes the layer of
  // the parent that it is made under.
  SceneObject& held = SceneObject::Create("Held", &layer);
  held.SetLayer(7);
  SceneObject* second = original.CopyBuilt(&held);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Get<TestPlate>()->Name->GetText(), "Hero7");
  EXPECT_EQ(second->Parent(), &held);
  EXPECT_EQ(second->Layer(), 7);
  EXPECT_EQ(second->Get<TestPlate>()->Name->Object().Layer(), 7);
}

// A copied dropdown shows the options and value of its original, and opens, chooses and tells its choice on its own.
TEST_F(CopiedLayout, ACopiedDropdownShowsAndChoosesAsABuiltOne) {
  const Template picker(LayoutNode::Parse(
      R"(<Box name="Picker" anchor="center" size="220 44"><Dropdown name="Kind" options="Ann|Bob|Cid" value="1" anchor="fill"/></Box>)",
      "picker.xml"));
  const auto [original, copy] = CopyDrawnAsBuilt(picker);
  ASSERT_TRUE(copy);

  Dropdown& own = *copy->Find("Kind")->Get<Dropdown>();
  const Dropdown& first = *original.Find("Kind")->Get<Dropdown>();
  EXPECT_TRUE(own.Label().Object().IsWithin(*copy));
  EXPECT_EQ(own.Options().size(), 3U);
  std::vector<int> chosen;
  own.Changed.Subscribe(&own, [&](int option) { chosen.push_back(option); });
  ui.Choose("Kind", 2);
  EXPECT_EQ(chosen, std::vector{2});
  EXPECT_FALSE(own.IsOpen());
  EXPECT_EQ(ui.TextOf("Kind"), "Cid");
  EXPECT_EQ(first.Value(), 1);
  EXPECT_EQ(first.Label().GetText(), "Bob");
}

// A copy that leaves its hidden parts out draws as its layout builds, and makes each part as it is wanted: hidden, in
// its place among its siblings, with the controls that name what it holds bound to it.
TEST_F(CopiedLayout, ACopyWithoutItsHiddenPartsMakesEachWhenItIsWanted) {
  const Template hiding(LayoutNode::Parse(R"(
<Box name="Plate" component="TestPlate" keepDrawing="true" anchor="bottom-left" size="0" offset="300 200">
  <Row anchor="center" gap="4">
    <Icon name="Mark" icon="flag" size="20" color="red" active="false"/>
    <Icon name="Sword" icon="sword" size="18" color="bad" active="false"/>
    <Text name="Name" text="Hero7" fontSize="15" wrap="false"/>
    <Button name="Tap" text="Look" size="80 30" active="false"/>
  </Row>
</Box>)",
                                          "hiding.xml"));
  SceneObject& built = hiding.Instantiate(&layer);
  ui.Step();
  const Bitmap bare = Drawn();
  built.Find("Mark")->SetActive(true);
  built.Find("Tap")->SetActive(true);
  ui.Step();
  const Bitmap marked = Drawn();
  built.Destroy();

  const SceneObject& original = hiding.InstantiateInactive(&layer);
  SceneObject* copy = CopyBuilt(original, &layer, PartsCopied::Shown);
  ASSERT_TRUE(copy);
  ui.Step();
  EXPECT_EQ(Drawn().pixels, bare.pixels);
  TestPlate& own = *copy->Get<TestPlate>();
  const TestPlate& first = *original.Get<TestPlate>();
  EXPECT_FALSE(copy->Find("Mark") || copy->Find("Tap") || own.Mark || own.Tap);
  ASSERT_TRUE(own.Hidden);
  EXPECT_TRUE(own.Hidden->Left(*first.Mark));

  SceneObject* mark = own.Hidden->Make(*first.Mark);
  ASSERT_TRUE(mark);
  EXPECT_EQ(own.Mark.Get(), mark);
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_EQ(own.Hidden->Make(*first.Mark), mark) << "made once";
  EXPECT_EQ(own.Hidden->Make(first.Tap->Label().Object()), &own.Tap->Label().Object());
  mark->SetActive(true);
  own.Tap->Object().SetActive(true);
  ui.Step();
  EXPECT_EQ(Drawn().pixels, marked.pixels);
  ui.Tap("Tap");
  EXPECT_EQ(own.Taps, 1);
  EXPECT_EQ(first.Taps, 0);

  SceneObject* sword = own.Hidden->Make(*original.Find("Sword"));
  ASSERT_TRUE(sword);
  EXPECT_EQ(mark->SiblingIndex(), 0);
  EXPECT_EQ(sword->SiblingIndex(), 1);
  EXPECT_EQ(own.Name->Object().SiblingIndex(), 2);
  EXPECT_EQ(own.Tap->Object().SiblingIndex(), 3);
  EXPECT_FALSE(own.Hidden->Make(*copy)) << "not an object of the original";
}

TEST_F(CopiedLayout, ALayoutWithAPartThatCannotBeCopiedIsLeftToBeBuilt) {
  const Template badged(
      LayoutNode::Parse(R"(<Box name="Badged"><Box name="Inner" component="TestBadge"/></Box>)", "badged.xml"));
  SceneObject& original = badged.InstantiateInactive(&layer);
  const int children = layer.ChildCount();
  EXPECT_EQ(original.CopyBuilt(&layer), nullptr);
  EXPECT_EQ(layer.ChildCount(), children);
}

}  // namespace
}  // namespace farland
