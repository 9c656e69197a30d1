#include "field/first_entry_steps.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace farland {
namespace {

using enum FirstEntryWait;

// The order of the fetch and where it waits. The first three requests go out together and one wait follows them;
// the test feature's step stands among the game's.
TEST(FirstEntrySteps, RunInTheirPlacesAndWaitAfterTheListsThatTheFieldNeeds) {
  struct Expected {
    int place;
    std::string name;
    FirstEntryWait wait;
    bool operator==(const Expected&) const = default;
  };
  const std::vector<Expected> expected = {
      {10, "DataBegun", ThenGoOn},         {20, "EmotionList", ThenGoOn},         {30, "PvpTauntEmotion", ThenGoOn},
      {40, "AchievementList", ThenWait},   {50, "MissionList", ThenWait},         {60, "MissionsListed", ThenGoOn},
      {70, "GuideCompleteList", ThenWait}, {80, "EventTimeRewardInfo", ThenGoOn}, {90, "EventAttendanceList", ThenWait},
      {100, "DataAnswered", ThenGoOn},     {110, "EventQuestControls", ThenGoOn}, {120, "DataFinished", ThenGoOn},
      {125, "LanternLit", ThenGoOn},       {130, "PromotionWebView", ThenGoOn},
  };
  std::vector<Expected> registered;
  for (const FirstEntryStep& step : FirstEntrySteps()) {
    registered.push_back({step.place, std::string(step.name), step.wait});
  }
  EXPECT_EQ(registered, expected);
}

TEST(FirstEntrySteps, ATakenPlaceKeepsItsFirstStep) {
  EXPECT_FALSE(RegisterFirstEntryStep({.place = 10, .name = "Again", .run = [](Battle&) {}}));
  EXPECT_EQ(FirstEntrySteps().front().name, "DataBegun");
}

}  // namespace
}  // namespace farland
