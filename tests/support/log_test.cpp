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

// A file name of a megabyte from a server, at every attempt, made a line of a megabyte: a line keeps its head and its
// tail, whole characters each, and says how long it was.
TEST(Log, ALineKeepsABoundedShareOfOutsideTextAndTellsItsLength) {
  std::string name;
  for (int i = 0; i < (1 << 19); ++i) name += "\xc3\xa9";  // é, of two bytes
  const std::string text = "list names \"" + name + "\" at every attempt";
  std::vector<std::string> lines;
  {
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    WriteLog(LogLevel::Warning, text);
    WriteLog(LogLevel::Warning, std::string(kLogLineMostBytes, 'x'));
  }
  ASSERT_EQ(lines.size(), 2u);
  const std::string& cut = lines[0];
  EXPECT_LE(cut.size(), kLogLineMostBytes);
  EXPECT_THAT(cut, testing::StartsWith("list names \"\xc3\xa9"));
  EXPECT_THAT(cut, testing::EndsWith("\xc3\xa9\" at every attempt"));
  EXPECT_THAT(cut, testing::HasSubstr(fmt::format(" [... {} bytes in all ...] ", text.size())));
  for (size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] == '\xc3') EXPECT_EQ(cut[i + 1], '\xa9') << "a character cut at " << i;
    if (cut[i] == '\xa9') EXPECT_EQ(cut[i - 1], '\xc3') << "a character cut at " << i;
  }
  EXPECT_EQ(OneLogLine(cut), cut) << "a line already cut is not cut again";
  EXPECT_EQ(lines[1], std::string(kLogLineMostBytes, 'x'));
}

}  // namespace farland
