/*
 * Checks how the player's options pass between OptionManager and the stored preferences, one JSON
 * text under each key. Making the manager already loads what is stored, so a test that needs
 * earlier records or a weak device sets them up before Make.
 */
#include "data/state/option_manager.h"

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/resources/resources.h"
#include "tests/data/state/store_test.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

class OptionManagerTest : public StoreTest {
 protected:
  OptionManagerTest() { Resources::SetBuiltInFolder(BuildFolder() / "content" / "builtin"); }
};

TEST_F(OptionManagerTest, RecordsAreStoredAsCompactJson) {
  auto& options = Make<OptionManager>();
  EXPECT_FALSE(Preferences::HasKey("environmentOption"));
  options.eventOption = {true, DateTime(2024, 3, 10)};
  options.SaveEnvironmentOption();
  options.SaveEventOption();
  options.SaveAccountOption();
  EXPECT_EQ(Preferences::GetString("environmentOption"),
            R"({"bgm":50,"wave":50,"frame":30,"energy":0,"postEffect":1})");
  EXPECT_EQ(Preferences::GetString("eventOption"), R"({"eventpopup_off":true,"eventtime":"2024-03-10T00:00:00"})");
  EXPECT_EQ(Preferences::GetString("accountOption"), "{}");

  // Clearing the option first proves that the date comes back from the stored text and not from
  // memory.
  options.eventOption = {};
  options.LoadOption();
  EXPECT_EQ(options.eventOption.eventtime, DateTime(2024, 3, 10));
}

TEST_F(OptionManagerTest, ADamagedOrOlderRecordKeepsItsDefaults) {
  Preferences::SetString("autoOption", R"({"autoDistance":3,)");
  Preferences::SetString("itemOption", "[7]");
  // The frame rate of 90 comes back as 60, not as the default of 30, so it is limited and not
  // discarded. The unknown key is skipped, and the missing bgm keeps its 50.
  Preferences::SetString("environmentOption", R"({"frame":90,"gone":1})");
  Preferences::SetString("outputOption", R"({"npcName":0})");
  auto& options = Make<OptionManager>();

  EXPECT_EQ(options.autoOption.autoDistance, 1);
  EXPECT_EQ(options.environmentOption.bgm, 50);
  EXPECT_EQ(options.environmentOption.frame, 60);
  EXPECT_TRUE(options.UnitTitleSetting.Get());
  EXPECT_FALSE(options.NpcTitleSetting.Get());
}

TEST_F(OptionManagerTest, AWeakPhoneStartsWithoutPostEffectsUntilThePlayerChooses) {
  Device::Facts().MemoryMegabytes = 512;
  auto& options = Make<OptionManager>();
  EXPECT_EQ(options.environmentOption.postEffect, 0);
  // The stored choice must win over the device's starting value when the options are loaded again.
  options.environmentOption.postEffect = 1;
  options.SaveEnvironmentOption();
  options.LoadOption();
  EXPECT_EQ(options.environmentOption.postEffect, 1);
}

}  // namespace
}  // namespace farland
