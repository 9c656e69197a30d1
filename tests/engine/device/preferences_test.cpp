#include "engine/device/preferences.h"

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

TEST(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
  const TempFolder folder;
  {
    Engine engine;
    Device::SetDataFolder(folder.Path());
    Preferences::SetString("name", "용사");
    Preferences::SetInt("gone", 1);
    engine.Tick(0.02);
    EXPECT_THAT(ReadFile(folder / "preferences.json").value_or(""), testing::HasSubstr("용사"));
    Preferences::SetFloat("volume", 1);
    Preferences::DeleteKey("gone");
  }
  Engine engine;
  Device::SetDataFolder(folder.Path());
  EXPECT_EQ(Preferences::GetString("name"), "용사");
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST(PreferencesTest, ADamagedFileCountsAsEmpty) {
  Engine engine;
  ASSERT_TRUE(WriteFileAtomically(Device::DataFolder() / "preferences.json", R"({"level": 3)"));
  ExpectLoggedError("preferences.json");
  EXPECT_EQ(Preferences::GetInt("level", 1), 1);
}

}  // namespace
}  // namespace farland
