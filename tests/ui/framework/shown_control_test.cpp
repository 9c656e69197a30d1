/*
 * Checks that asking which control shows a thing is answered by the window that offered that kind,
 * and by nothing before the offer or after the window is destroyed.
 */
#include "ui/framework/shown_control.h"

#include "engine/scene/scene_object.h"
#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using ShownControlTest = FoundationTest;

class Bag : public Component {};

TEST_F(ShownControlTest, EachKindIsAnsweredByItsOwnWindowWhileThatWindowLives) {
  EXPECT_FALSE(ControlShowing(Showing::BagItem, 7)) << "nothing answers before a window offers";

  Bag& bag = Make<Bag>();
  SceneObject& slot = SceneObject::Create("Slot");
  // Item 7 has a control and 8 gets a null reference, so an offered kind can still yield none.
  AnswerShowing(bag, Showing::BagItem, [&slot](int32_t item) { return item == 7 ? Ref<SceneObject>(slot) : nullptr; });
  EXPECT_EQ(ControlShowing(Showing::BagItem, 7).Get(), &slot);
  EXPECT_FALSE(ControlShowing(Showing::BagItem, 8)) << "a thing that the window does not show has no control";
  EXPECT_FALSE(ControlShowing(Showing::Skill, 7)) << "another kind is another window's";

  bag.Object().DestroyNow();
  EXPECT_FALSE(ControlShowing(Showing::BagItem, 7)) << "the answer ends with its window";
}

}  // namespace
}  // namespace farland
