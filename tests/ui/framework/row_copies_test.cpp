#include "ui/framework/row_copies.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_node.h"
#include "engine/scene/layout_registry.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

// A row's own component, which says how it is copied, and one that does not.
class CopiedRow : public Component {
 public:
  Control<Text> Name{this, "Name"};
  int Created = 0;

 protected:
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<CopiedRow>(); }
  void OnCreate() override { ++Created; }
};
FARLAND_COMPONENT(CopiedRow);

class BuiltRow : public CopiedRow {
 protected:
  std::unique_ptr<Component> MakeCopy() const override { return nullptr; }
};
FARLAND_COMPONENT(BuiltRow);

// A row that counts how often a layout is read for it.
class ReadRow : public CopiedRow {
 public:
  static inline int Read = 0;
  void Configure(LayoutReader&) override { ++Read; }

 protected:
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<ReadRow>(); }
};
FARLAND_COMPONENT(ReadRow);

class RowCopiesTest : public testing::Test {
 protected:
  UiDriver ui;
  SceneObject& list = Canvas::Create("List").Object();
};

// Copied or built, with the original made ahead or not, the rows of a layout are the rows that it builds, each on its
// own, and nothing else is left in the list.
TEST_F(RowCopiesTest, RowsAreWhatTheirLayoutBuildsAndTheListHoldsNothingElse) {
  struct Case {
    const char* component;
    const char* active;
    bool ahead = false;
  };
  for (const Case& shape :
       {Case{"CopiedRow", "true"}, Case{"BuiltRow", "true"}, Case{"CopiedRow", "false"}, Case{"BuiltRow", "false"},
        Case{"CopiedRow", "true", true}, Case{"BuiltRow", "false", true}}) {
    SCOPED_TRACE(fmt::format("{}, active {}, ahead {}", shape.component, shape.active, shape.ahead));
    const auto layout = std::make_shared<const Template>(LayoutNode::Parse(
        fmt::format(R"(<Row name="Line" component="{}" active="{}" gap="4"><Text name="Name" text="Ann"/></Row>)",
                    shape.component, shape.active),
        "line.xml"));
    list.DestroyChildren();
    if (shape.ahead) RowCopies::MakeOriginal(layout, list);
    std::vector<Ref<CopiedRow>> rows;
    for (int made = 0; made < 3; ++made) {
      SceneObject& row = RowCopies::Make(layout, list);
      EXPECT_EQ(row.Parent(), &list);
      EXPECT_EQ(row.ActiveSelf(), shape.active == std::string_view("true"));
      rows.push_back(row.Get<CopiedRow>());
    }
    ASSERT_EQ(list.ChildCount(), 3);
    for (int index = 0; index < 3; ++index) {
      ASSERT_TRUE(rows[index]);
      EXPECT_EQ(&rows[index]->Object(), list.Children()[index]);
      EXPECT_TRUE(rows[index]->Name->Object().IsWithin(rows[index]->Object()));
    }
    rows[1]->Name->SetText("Bob");
    EXPECT_EQ(rows[0]->Name->GetText(), "Ann");
    EXPECT_EQ(rows[2]->Name->GetText(), "Ann");
    for (const Ref<CopiedRow>& row : rows) row->Object().SetActive(true);
    for (const Ref<CopiedRow>& row : rows) EXPECT_EQ(row->Created, 1);
  }
}

// An original made ahead stands apart from the list, and the rows are copies of it: the layout is read once.
TEST_F(RowCopiesTest, AnOriginalMadeAheadIsCopiedWithoutReadingTheLayoutAgain) {
  const auto layout = std::make_shared<const Template>(
      LayoutNode::Parse(R"(<Row name="Line" component="ReadRow"><Text name="Name" text="Ann"/></Row>)", "line.xml"));
  ReadRow::Read = 0;
  RowCopies::MakeOriginal(layout, list);
  RowCopies::MakeOriginal(layout, list);
  EXPECT_EQ(list.ChildCount(), 0);
  EXPECT_EQ(ReadRow::Read, 1);
  for (int made = 0; made < 3; ++made) EXPECT_EQ(RowCopies::Make(layout, list).Get<ReadRow>()->Name->GetText(), "Ann");
  EXPECT_EQ(list.ChildCount(), 3);
  EXPECT_EQ(ReadRow::Read, 1);
}

}  // namespace
}  // namespace farland
