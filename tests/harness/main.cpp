/*
 * Runs the tests and ties each result to what the test logged. The log listener hands each line to
 * the judge, which keeps the text and sorts error lines into announced and unexpected ones; the
 * end of a test turns the leftovers into failures and clears everything for the next. The free
 * functions reach the judge through a global pointer, so they may be called only once main has set
 * it.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "support/log.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

// Collects a test's log, fails it on unannounced errors, and prints the log only for a test that failed.
class LogJudge : public testing::EmptyTestEventListener {
 public:
  void Announce(std::string text, bool required) {
    const std::scoped_lock lock(_Mutex);
    _Announced.push_back({std::move(text), required});
  }

  std::string Text() {
    const std::scoped_lock lock(_Mutex);
    return _Text;
  }

 private:
  struct Announcement {
    std::string text;
    bool awaited;
  };

  void OnLine(LogLevel level, std::string_view line) {
    const std::scoped_lock lock(_Mutex);
    if (_Verbose) PrintLogLine(level, line);
    _Text.append(line).push_back('\n');
    if (level != LogLevel::Error) return;
    bool announced = false;
    // One line meets every announcement that it contains, so the loop runs on after a match: "too
    // long" would satisfy both "too" and "long".
    for (Announcement& announcement : _Announced) {
      if (line.find(announcement.text) == std::string_view::npos) continue;
      announcement.awaited = false;
      announced = true;
    }
    if (!announced && _Unexpected.size() < kMostReported) _Unexpected.emplace_back(line);
  }

  void OnTestEnd(const testing::TestInfo& test) override {
    const std::scoped_lock lock(_Mutex);
    for (const std::string& line : _Unexpected) ADD_FAILURE() << "Unexpected error in the log: " << line;
    for (const Announcement& announcement : _Announced) {
      if (announcement.awaited) ADD_FAILURE() << "No error was logged that contains: " << announcement.text;
    }
    // Asked only after the failures above are added, so that an unexpected error alone is enough
    // to print the log.
    if (test.result()->Failed() && !_Verbose) {
      // A log of 5000 bytes is printed from byte 3000, one of 800 bytes from its start.
      fmt::print("The log ended:\n{}", _Text.substr(_Text.size() - std::min(_Text.size(), kTailBytes)));
    }
    _Announced.clear();
    _Unexpected.clear();
    _Text.clear();
  }

  static constexpr size_t kMostReported = 10;
  static constexpr size_t kTailBytes = 2000;

  const bool _Verbose = std::getenv("FARLAND_TEST_LOG") != nullptr;
  std::mutex _Mutex;
  std::vector<Announcement> _Announced;
  std::vector<std::string> _Unexpected;
  std::string _Text;
  // Declared last, so that it starts listening after the members that OnLine uses exist and stops
  // before they go.
  LogListener _Listener{[this](LogLevel level, std::string_view line) { OnLine(level, line); }};
};

LogJudge* judge = nullptr;  // Owned by GoogleTest.

}  // namespace

void ExpectLoggedError(std::string text) { judge->Announce(std::move(text), true); }

void AllowLoggedError(std::string text) { judge->Announce(std::move(text), false); }

std::string LoggedText() { return judge->Text(); }

}  // namespace farland

int main(int argc, char** argv) {
  // The final 0 leaves a value that the environment already sets.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  // A name plate or any other kept drawing that a test shows is drawn afresh and compared with what it kept.
  setenv("FARLAND_CHECK_KEPT_DRAWINGS", "1", 0);
  testing::InitGoogleMock(&argc, argv);
  farland::judge = new farland::LogJudge;
  // GoogleTest calls the end-of-test listeners in reverse order, so an appended one adds its
  // failures before the default printer reports the result.
  testing::UnitTest::GetInstance()->listeners().Append(farland::judge);
  return RUN_ALL_TESTS();
}
