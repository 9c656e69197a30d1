/*
 * Gives engine tests a temporary resource folder and an engine with a fixed seed and clock, so
 * that dates and log names can be compared as exact text.
 */
#pragma once

#include "engine/resources/resources.h"
#include "engine/scene/component.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {

// A running engine at 2024-03-05 07:59:59.5 UTC, whose built-in resources are what the test writes.
class FoundationTest : public testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  FoundationTest() { Resources::SetBuiltInFolder(folder.Path()); }

  void Write(const std::string& path, std::string_view text) { ASSERT_TRUE(WriteFileAtomically(folder / path, text)); }
  void Pass(double seconds = kFrame) {
    // Rounds because 0.02 has no exact binary form: 1.2 seconds must give 60 frames even if the
    // quotient falls just below.
    for (long frame = 0; frame < std::lround(seconds / kFrame); ++frame) engine.Tick(kFrame);
  }
  template <class T>
  static T& Make() {
    return SceneObject::Create("Object").Add<T>();
  }

  TempFolder folder;
  Engine engine{{.seed = 1, .wallClock = Clock::WallTime(std::chrono::milliseconds(1709625599500))}};
};

}  // namespace farland
