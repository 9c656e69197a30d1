#include "support/log.h"

#include <gtest/gtest.h>

#include "support/absent_error.h"
#include "tests/harness/expected_errors.h"

namespace farland {

TEST(Log, AFailingCallbackIsLoggedUnderItsName) {
  ExpectLoggedError("Frame: no such row");
  EXPECT_FALSE(Guarded("Frame", [] { throw AbsentError("no such row"); }));
}

}  // namespace farland
