/*
 * Checks that a comment cannot break the log's one line per entry: newlines and null characters
 * are written as escapes, while quotes stay as they are.
 */
#include "foundation/server_log.h"

#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using namespace std::string_literals;
using ServerLogTest = FoundationTest;

TEST_F(ServerLogTest, ACommentFromOutsideStaysOnItsOwnLine) {
  {
    const ServerLog log(folder / "log");
    // The s suffix keeps the full length; without it the text would end at its null character.
    ServerLog::LogWrite(SERVER_LOG_TYPE::ERROR, "bad \"wolf\0\"\n[2024-03-05][00:00:00][0]forged"s);
    ServerLog::LogWrite(SERVER_LOG_TYPE::ERROR, "next");
  }
  EXPECT_EQ(ReadFile(folder / "log_20240305[ERROR].txt"),
            "[2024-03-05][07:59:59][5]bad \"wolf\\x00\"\\n[2024-03-05][00:00:00][0]forged\n"
            "[2024-03-05][07:59:59][5]next\n");
}

}  // namespace
}  // namespace farland
