/*
 * Exercises the resource picker along two paths: opened by the bag's slot expansion button and
 * really paid, then opened directly with hand-made choices whose answer a callback captures. Both
 * read the picker's state from its single instance and what the player sees from the widgets, and
 * hold these against the item counts taken beforehand.
 */
#include "ui/features/items/view/resource_inputer.h"

#include "engine/canvas/widgets.h"
#include "rules/number_texts.h"
#include "tests/scenarios/item_scenario.h"

namespace farland {
namespace {

TEST_F(ItemScenario, PayingForMoreSlotsWithAChosenResource) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenBag();
  const int32_t slots = Items().MaxSlot().Get();
  ui.Tap("SlotExpansionBtn");
  ui.Run(0.2);
  ResourceInputer& inputer = *ResourceInputer::Instance();
  ASSERT_TRUE(inputer.Opened());
  const SelectResource choice = inputer.Selected();
  ASSERT_GT(choice.SelectResourceItemIndex, 0);
  const int64_t held = Items().GetItemCountByIndex(choice.SelectResourceItemIndex);
  EXPECT_EQ(ui.Find("Ok").Get<Button>()->Interactable(), held >= choice.SelectResourceCount);
  EXPECT_EQ(ui.TextOf("Have"), Helpers::DrawNumber(held));
  ui.Screenshot("resource_inputer");

  // A second call while it is open changes nothing.
  inputer.CallResourceInputer(&Bag(), {}, "other", {1}, {1});
  EXPECT_EQ(inputer.Selected().SelectResourceItemIndex, choice.SelectResourceItemIndex);

  ASSERT_GE(held, choice.SelectResourceCount) << "a new character can pay for its first expansion";
  ui.Tap("Ok");
  // The item checks below need the expansion to have gone through, so they wait for the slot count
  // to pass the one read before the window opened.
  ui.WaitUntil([&] { return Items().MaxSlot().Get() > slots; }, "the expansion");
  EXPECT_FALSE(inputer.Opened());
  EXPECT_EQ(Items().GetItemCountByIndex(choice.SelectResourceItemIndex), held - choice.SelectResourceCount);
  ExpectSameItems(anna);
}

TEST_F(ItemScenario, ResourceChoicesThatCannotPay) {
  PlayAs(kFighter);
  WaitUntilFree();
  constexpr int32_t kDiamond = 11040102;
  const int64_t held = Items().GetItemCountByIndex(kDiamond);
  ResourceInputer& inputer = *ResourceInputer::Instance();
  SelectResource answered;
  // Items and prices pair up by position: with 500 held, the choices cost 500, 501, and 1 of item
  // 0. The callback writes to a local by reference, so the answer has to come before the test
  // returns.
  inputer.CallResourceInputer(&Bag(), [&](const SelectResource& choice) { answered = choice; }, "Pay",
                              {kDiamond, kDiamond, 0}, {held, held + 1, 1});
  ui.Run(0.1);
  const Button& ok = *ui.Find("Ok").Get<Button>();
  EXPECT_TRUE(ok.Interactable()) << "exactly enough";
  auto& choices = *ui.Find("Choices").Get<Dropdown>();
  choices.SetValue(1);
  EXPECT_FALSE(ok.Interactable()) << "one short";
  EXPECT_EQ(ui.Find("Have").Get<Text>()->GetColor(), (Color{1, 0, 0, 1}));
  choices.SetValue(2);
  EXPECT_FALSE(ok.Interactable()) << "no item";
  // Option0 tapped below is thus already selected, so the list has to close even when the pick
  // changes nothing.
  choices.SetValue(0);

  // Its arrow points up while the list is open, and down again once a choice closes it.
  const Image& arrow = *choices.Object().Find(".arrow")->Get<Image>();
  const char32_t down = arrow.IconCode();
  ui.Tap("Choices");
  ui.Run(0.05);
  ASSERT_TRUE(choices.IsOpen());
  EXPECT_NE(arrow.IconCode(), down) << "the open list's arrow still points down";
  ui.Screenshot("resource_inputer_open");
  ui.Tap("Option0");
  ui.Run(0.05);
  EXPECT_EQ(arrow.IconCode(), down) << "the closed list's arrow still points up";
  ui.Tap("Ok");
  // The count tells the choices apart: the second would have answered held + 1.
  EXPECT_EQ(answered.SelectResourceCount, held);
  EXPECT_FALSE(inputer.Opened());
}

}  // namespace
}  // namespace farland
