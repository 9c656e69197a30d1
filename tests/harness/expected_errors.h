#pragma once

#include <string>

namespace farland {

// Every test fails on an error line that it did not announce. Announcements last to the end of the test.

// From now on error lines that contain `text` are fine, and at least one must come.
void ExpectLoggedError(std::string text);
// From now on error lines that contain `text` are fine.
void AllowLoggedError(std::string text);

// All lines of every level that the running test has logged so far.
std::string LoggedText();

}  // namespace farland
