#include "engine/device/preferences.h"

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/json.h"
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
  EXPECT_FALSE(Preferences::WasDamaged());
}

// A damaged file still holds what matters most, such as the id of a guest account: it is never written over.
TEST(PreferencesTest, ADamagedFileIsKeptAsideAndWhatCanBeReadCarriesOn) {
  const TempFolder folder;
  const std::filesystem::path file = folder / "preferences.json";
  std::string whole;
  {
    Engine engine;
    Device::SetDataFolder(folder.Path());
    Preferences::SetString("guest", "g-1234");
    Preferences::SetInt("level", 3);
    Preferences::SetString("name", "용사");
    Preferences::SetFloat("volume", 0.5f);
    engine.Tick(0.02);
    whole = ReadFile(file).value();
  }
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
  } cases[] = {
      {"truncated", whole.substr(0, whole.find("name") + 2), {"guest", "level"}},
      {"a line damaged",
       std::string(whole).replace(whole.find("level") - 1, 3, "\x01\xff"),
       {"guest", "name", "volume"}},
      {"not an object", "[1, 2]", {}},
  };
  for (const auto& [name, text, kept] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteFileAtomically(file, text));
    Engine engine;
    Device::SetDataFolder(folder.Path());
    ExpectLoggedError("preferences.json: damaged");
    EXPECT_TRUE(Preferences::WasDamaged());
    for (const char* key : {"guest", "level", "name", "volume"}) {
      EXPECT_EQ(Preferences::HasKey(key), std::ranges::count(kept, key) == 1) << key;
    }
    if (!kept.empty()) EXPECT_EQ(Preferences::GetString("guest"), "g-1234");
    EXPECT_EQ(ReadFile(folder / "preferences.json.damaged"), text);
    engine.Tick(0.02);
    const std::optional<Json> rewritten = ParseJson(ReadFile(file).value_or(""));
    ASSERT_TRUE(rewritten && rewritten->is_object());
    EXPECT_EQ(rewritten->size(), kept.size());
  }
}

// A damaged file that cannot be moved aside for now (a folder stands where it would go) is still not written over, and
// the saves say so; once it can be moved, the next save moves it and writes what was kept and set since.
TEST(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsMovedAtALaterSave) {
  const TempFolder folder;
  const std::filesystem::path file = folder / "preferences.json";
  const std::filesystem::path aside = folder / "preferences.json.damaged";
  const std::string damaged = "{\n  \"guest\": \"g-1234\",\n  \"lev";
  ASSERT_TRUE(WriteFileAtomically(file, damaged));
  std::filesystem::create_directories(aside / "in the way");
  Engine engine;
  Device::SetDataFolder(folder.Path());
  ExpectLoggedError("damaged, and cannot be moved aside");
  Preferences::SetString("name", "Anna");
  EXPECT_FALSE(Preferences::Save());
  engine.Tick(0.02);
  EXPECT_EQ(ReadFile(file), damaged);

  std::filesystem::remove_all(aside);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_EQ(ReadFile(aside), damaged);
  const std::optional<Json> written = ParseJson(ReadFile(file).value_or(""));
  ASSERT_TRUE(written && written->is_object());
  EXPECT_EQ(written->value("guest", ""), "g-1234");
  EXPECT_EQ(written->value("name", ""), "Anna");
}

// Memory alone says nothing of the disk: a file that went away since it was written is written again, and one that
// cannot be is not taken as kept.
TEST(PreferencesTest, AValueKeptIsReadBackFromTheDisk) {
  const TempFolder folder;
  const std::filesystem::path file = folder / "data" / "preferences.json";
  Engine engine;
  Device::SetDataFolder(folder / "data");
  Preferences::SetString("guest", "g-1234");
  EXPECT_TRUE(Preferences::Keep("guest"));
  std::filesystem::rename(folder / "data", folder / "moved");
  EXPECT_TRUE(Preferences::Save()) << "nothing changed, so nothing is written";
  EXPECT_FALSE(std::filesystem::exists(file));

  EXPECT_TRUE(Preferences::Keep("guest"));
  EXPECT_EQ(ParseJson(ReadFile(file).value_or("")).value_or(Json()).value("guest", ""), "g-1234");
  Preferences::DeleteKey("guest");
  EXPECT_TRUE(Preferences::Keep("guest"));
  EXPECT_FALSE(ParseJson(ReadFile(file).value_or("")).value_or(Json()).contains("guest"));

  Preferences::SetString("guest", "g-5678");
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "in the way");
  ExpectLoggedError("Cannot write");
  EXPECT_FALSE(Preferences::Keep("guest"));
  std::filesystem::remove_all(file);
}

}  // namespace
}  // namespace farland
