/*
 * Drives the sound settings and the vibration alerts from the options a player has set. The tests
 * write into OptionManager, let time run with Pass, and then read SoundManager's volumes or count
 * what Device::Vibrated tells. Alerts are reached in two ways: by calling OptionAlerts directly,
 * and by publishing the facts that the health bar and the player's unit give out. The option
 * values must be in place before the Pass or the check that is to use them.
 */
#include "ui/features/options/state/option_alerts.h"

#include "data/state/option_manager.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "field/hud_control_ui.h"
#include "foundation/facts.h"
#include "tests/data/state/store_test.h"
#include "tests/harness/paths.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

class OptionAlertsTest : public StoreTest {
 protected:
  OptionAlertsTest() { Resources::SetBuiltInFolder(BuildFolder() / "content" / "builtin"); }

  // Declared before the alerts, and so made before them, as members are initialised in the order
  // of declaration.
  OptionManager& options = Make<OptionManager>();
  OptionAlerts& alerts = Make<OptionAlerts>();
};

TEST_F(OptionAlertsTest, TheSettingsGiveTheVolumesAtTheStart) {
  // Set before the first Pass, because the volumes are looked at after a single one. Settings run
  // to 100 and volumes to 1, so 30 becomes 0.3.
  options.environmentOption.bgm = 30;
  options.environmentOption.wave = 70;
  Pass(1);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 0.7f);
}

TEST_F(OptionAlertsTest, AlertsKeepToTheirLevelsAndTheirSpacing) {
  options.noticeOption = {.hp_vibrate_on = 1, .weight_vibrate_on = 1, .pk_vibrate_on = 1};
  int vibrations = 0;
  Device::Vibrated().Subscribe(&engine, [&] { ++vibrations; });
  Pass(10);

  // Values below zero, at zero and just above ten give no alert, nor does a weight of exactly 90.
  for (const float harmless : {-1.0f, 0.0f, 10.5f}) alerts.CheckNotice_HPRate(harmless, true);
  alerts.CheckNotice_WeightRate(90, true);
  EXPECT_EQ(vibrations, 0);
  alerts.CheckNotice_HPRate(10, true);
  alerts.CheckNotice_HPRate(9, true);
  alerts.CheckNotice_HPRate(8, false);
  alerts.CheckNotice_WeightRate(91, false);
  // The four calls above give three vibrations, so one of them is held back. The exchange also
  // sets the counter to zero, and the next block counts from there.
  EXPECT_EQ(std::exchange(vibrations, 0), 3);

  // The waits add up: the checks come 0, 5 and 11 after this point, and two of the three vibrate.
  for (const int wait : {0, 5, 6}) {
    Pass(wait);
    alerts.CheckNotice_PvP();
  }
  EXPECT_EQ(vibrations, 2);
}

// The health bar and the player's unit tell what they show; neither names the alerts.
TEST_F(OptionAlertsTest, TheHealthBarAndAPlayersHitSoundTheirAlerts) {
  options.noticeOption = {.hp_vibrate_on = 1, .pk_vibrate_on = 1};
  int vibrations = 0;
  Device::Vibrated().Subscribe(&engine, [&] { ++vibrations; });
  Pass(10);

  // Nothing is called on the alerts here, so a vibration shows that they listen for the published
  // fact themselves.
  Publish(OwnHpRateShown{.percent = 50});
  EXPECT_EQ(vibrations, 0);
  Publish(OwnHpRateShown{.percent = 5});
  EXPECT_EQ(std::exchange(vibrations, 0), 1);
  Publish(OwnUnitHurtByPlayer{});
  EXPECT_EQ(vibrations, 1);
}

}  // namespace
}  // namespace farland
