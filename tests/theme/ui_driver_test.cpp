/*
 * Checks the driver that the interface tests press and read with. A tap that a player could not
 * make throws a DriverError whose message gives the cause, blemishes are reported only for what
 * shows, and game time stands still while an awaited answer is due. Each test builds its own
 * driver, so nothing carries over between them.
 */
#include "tests/driver/ui_driver.h"

#include <gmock/gmock.h>

#include "engine/canvas/widgets.h"

namespace farland {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(UiDriver, RefusesWhatAPlayerCouldNotTap) {
  UiDriver ui;
  ui.ShowXml(R"(
    <Box><Button name="Covered"/><Panel name="Cover"/><Button name="Hidden" active="false"/><Button name="Faded" alpha="0" size="9"/>
      <Button name="Away" anchor="left" offset="-500 0"/><Box name="Drawer" active="false"><Button name="Inside"/></Box></Box>)");
  // Each refusal says what stood in the way.
  const std::pair<const char*, const char*> cases[] = {
      {"Covered", "lands on"}, {"Hidden", "not shown: it is hidden"}, {"Faded", "not shown: it is not drawn there"},
      {"Away", "no room"},     {"Inside", "Drawer is hidden"},        {"Cover/Covered", "not shown: there is none"}};
  for (const auto& refusal : cases) {
    EXPECT_THAT([&] { ui.Tap(refusal.first); }, ThrowsMessage<DriverError>(HasSubstr(refusal.second)));
  }
}

TEST(UiDriver, TellsWhatThePlayerSawWithAFailure) {
  UiDriver ui;
  ui.ShowXml(R"(<Box><Button name="Shown"/></Box>)");
  {
    // The added words last as long as this scope: the tap inside the braces carries them in its
    // message, the same tap after them does not.
    Scope seeing;
    ui.TellWhatIsSeen(&seeing, [] { return "a talk says \"Hello\""; });
    EXPECT_THAT([&] { ui.Tap("Gone"); }, ThrowsMessage<DriverError>(HasSubstr("there is none. a talk says \"Hello\"")));
  }
  EXPECT_THAT([&] { ui.Tap("Gone"); }, ThrowsMessage<DriverError>(testing::Not(HasSubstr("Hello"))));
}

TEST(UiDriver, FindsBlemishesOnlyWhereTheyShow) {
  UiDriver ui;
  ui.ShowXml(R"(
    <Column><Text text="Mail_Title"/><Text text="Level {0}"/><Button sprite="nowhere"/>
      <Text text="Hidden_Key" active="false"/><TextInput text="typed_name"/><Text text="Plain words"/></Column>)");
  // The names come in layout order. Hidden_Key is inactive and typed_name stands in a field as
  // typed text, so neither is listed.
  EXPECT_THAT(ui.Blemishes(), testing::ElementsAre(HasSubstr("Mail_Title"), HasSubstr("{0}"), HasSubstr("nowhere")));
}

TEST(UiDriver, AWaitHoldsGameTimeWhileAnAnswerIsDue) {
  UiDriver ui;
  const int64_t answerFrame = Clock::Frame() + 3;
  ui.HoldTimeWhile([&] { return Clock::Frame() < answerFrame; });
  ui.WaitUntil([&] { return Clock::Frame() == answerFrame + 1; });
  // The wait runs four frames, to answerFrame + 1, but the first three are held and add no time,
  // so just one frame's worth has passed.
  EXPECT_DOUBLE_EQ(Clock::UnscaledNow(), UiDriver::kFrameSeconds);
}

}  // namespace
}  // namespace farland
