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

class RowCopiesTest : public testing::Test {
 protected:
  UiDriver ui;
  SceneObject& list = Canvas::Create("List").Object();
};

// Copied or built, the rows of a layout are the rows that it builds, each on its own, and nothing else is left in the
// list.
TEST_F(RowCopiesTest, RowsAreWhatTheirLayoutBuildsAndTheListHoldsNothingElse) {
  struct Case {
    const char* component;
    const char* active;
  };
  for (const Case& shape :
       {Case{"CopiedRow", "true"}, Case{"BuiltRow", "true"}, Case{"CopiedRow", "false"}, Case{"BuiltRow", "false"}}) {
    SCOPED_TRACE(fmt::format("{}, active {}", shape.component, shape.active));
    const auto layout = std::make_shared<const Template>(LayoutNode::Parse(
        fmt::format(R"(<Row name="Line" component="{}" active="{}" gap="4"><Text name="Name" text="Ann"/></Row>)",
                    shape.component, shape.active),
        "line.xml"));
    list.DestroyChildren();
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

}  // namespace
}  // namespace farland
