/*
 * Checks the order in which SoundTest changes the volumes: sound at the first step, music only
 * after the burst. Both start at 1, a value that neither ends with, so each change shows.
 */
#include "tools/sound_test.h"

#include <gtest/gtest.h>

#include "tests/assets/sample_content.h"
#include "tests/driver/ui_driver.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

TEST(SoundTest, PlaysItsBurstThenTheMusicAndLeavesTheVolumesSet) {
  UiDriver ui;
  InstallSampleContent();
  SoundManager::SetSoundVolume(1);
  SoundManager::SetMusicVolume(1);
  SceneObject::Create("Sounds").Add<SoundTest>();
  ui.Step();
  EXPECT_EQ(SoundManager::GetSoundVolume(), 0.1f);
  EXPECT_EQ(SoundManager::GetMusicVolume(), 1) << "the music waits for the end of the burst";
  ui.Run(0.4);
  EXPECT_EQ(SoundManager::GetMusicVolume(), 0.5f);
}

}  // namespace
}  // namespace farland
