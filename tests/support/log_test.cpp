#include "support/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/absent_error.h"
#include "tests/harness/expected_errors.h"

namespace farland {

using namespace std::string_literals;

TEST(Log, AFailingCallbackIsLoggedUnderItsName) {
  ExpectLoggedError("Frame: no such row");
  EXPECT_FALSE(Guarded("Frame", [] { throw AbsentError("no such row"); }));
}

// Such as a file name that a server sent: it neither cuts its line short nor starts a line of its own.
TEST(Log, TextFromOutsideKeepsEachLineWhole) {
  std::vector<std::string> lines;
  {
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    WriteLog(LogLevel::Warning, "list names \"wolf\0.bundle\"\r\n[error] forged"s);
    WriteLog(LogLevel::Warning, "next\tline");
  }
  EXPECT_THAT(lines, testing::ElementsAre(R"(list names "wolf\x00.bundle"\r\n[error] forged)", "next\tline"));

  testing::internal::CaptureStderr();
  PrintLogLine(LogLevel::Info, "a\0b"s);
  PrintLogLine(LogLevel::Error, "c\x1b[2J\x7f");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] a\\x00b\n[error] c\\x1b[2J\\x7f\n");
}

}  // namespace farland
