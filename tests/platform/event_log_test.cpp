/*
 * Checks how events are shared out between the platform analytics and the social network, by
 * putting a recorder in place of each service and comparing the lines they collect.
 */
#include "platform/phone/phone_services.h"
#include "platform/services/service_manager.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

// Writes to a vector that the test owns and that must outlive this object.
struct RecordedAnalytics : DesktopAnalytics {
  explicit RecordedAnalytics(std::vector<std::string>& lines) : DesktopAnalytics(""), lines(lines) {}
  void LogEvent(const std::string& name, const Parameters& parameters) override {
    lines.push_back(name);
    for (const auto& [key, value] : parameters) lines.back() += " " + key + "=" + value;
  }
  std::vector<std::string>& lines;
};

TEST(EventLogTest, EventsReachBothServicesButAnEmptyOneOnlyTheSocialNetwork) {
  Engine engine;
  std::vector<std::string> platform, social;
  Phone().PlatformAnalytics = std::make_unique<RecordedAnalytics>(platform);
  Phone().FacebookAppEvents = std::make_unique<RecordedAnalytics>(social);
  EventLog& log = ServiceManager::Instance()->EventLog();

  EventLog::LogProcessor::AddLog("levelUp", {{"level", 15}});
  EventLog::LogProcessor::AddLog("later", {});
  log.Log("plain");
  log.Log("empty", {});
  // One update sends one queued event: "later" would otherwise reach the social network, as
  // "empty" does.
  EventLog::LogProcessor::LogQueueUpdate();
  // A repeated key throws before either service hears of the event.
  EXPECT_THROW(log.Log("twice", {{"a", 1}, {"a", 2}}), std::invalid_argument);
  EXPECT_THAT(platform, ElementsAre("plain default=0", "levelUp level=15"));
  EXPECT_THAT(social, ElementsAre("plain default=0", "empty", "levelUp level=15"));
}

}  // namespace
}  // namespace farland
