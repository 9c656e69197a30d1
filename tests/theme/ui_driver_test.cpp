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
      <Button name="Away" anchor="left" offset="-500 0"/></Box>)");
  const std::pair<const char*, const char*> cases[] = {{"Covered", "lands on"},
                                                       {"Hidden", "not shown"},
                                                       {"Faded", "not shown"},
                                                       {"Away", "no room"},
                                                       {"Cover/Covered", "not shown"}};
  for (const auto& refusal : cases) {
    EXPECT_THAT([&] { ui.Tap(refusal.first); }, ThrowsMessage<DriverError>(HasSubstr(refusal.second)));
  }
}

TEST(UiDriver, FindsBlemishesOnlyWhereTheyShow) {
  UiDriver ui;
  ui.ShowXml(R"(
    <Column><Text text="Mail_Title"/><Text text="Level {0}"/><Button sprite="nowhere"/>
      <Text text="Hidden_Key" active="false"/><TextInput text="typed_name"/><Text text="Plain words"/></Column>)");
  EXPECT_THAT(ui.Blemishes(), testing::ElementsAre(HasSubstr("Mail_Title"), HasSubstr("{0}"), HasSubstr("nowhere")));
}

TEST(UiDriver, AWaitHoldsGameTimeWhileAnAnswerIsDue) {
  UiDriver ui;
  const int64_t answerFrame = Clock::Frame() + 3;
  ui.HoldTimeWhile([&] { return Clock::Frame() < answerFrame; });
  ui.WaitUntil([&] { return Clock::Frame() == answerFrame + 1; });
  EXPECT_DOUBLE_EQ(Clock::UnscaledNow(), UiDriver::kFrameSeconds);
}

}  // namespace
}  // namespace farland
