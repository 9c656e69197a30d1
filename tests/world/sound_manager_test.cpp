/*
 * Checks how many sounds may live at once, which of them slowed time or power saving holds back,
 * how volumes combine, and how long a loaded clip is kept. The tests call the manager's static
 * methods, let the driver's frames carry the sounds on, and then read the live count, the returned
 * voice or the audio source in the scene.
 */
#include "world/sound/sound_manager.h"

#include "assets/bundle_asset_loader.h"
#include "data/state/power_saving.h"
#include "engine/audio/audio_source.h"
#include "foundation/facts.h"
#include "tests/assets/sample_content.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  static AudioSource& Source(const std::string& name) { return *SceneObject::FindAnywhere(name)->Get<AudioSource>(); }

  UiDriver ui;
  const AudioClipPtr second = std::make_shared<AudioClip>("second", 1, 8000, std::vector<int16_t>(8000));
};

TEST_F(SoundManagerTest, RefusesAnEighteenthSoundAndEndsOneFinishedSoundAFrame) {
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(SoundManager::PlaySound(second)->IsValid());
  EXPECT_FALSE(SoundManager::PlaySound(second)->SetVolume(0.5f).IsValid());

  // All seventeen run out together, but one is cleared per frame. The wait ends on the first drop,
  // at 16, and three more frames leave 13.
  ui.WaitUntil([] { return SoundManager::LiveSounds() < 17; });
  ui.Step(3);
  EXPECT_EQ(SoundManager::LiveSounds(), 13);
}

TEST_F(SoundManagerTest, OnlyPausableSoundsStandStillWithTheGame) {
  const SoundVoicePtr world = SoundManager::PlaySound(second);
  const SoundVoicePtr menu = SoundManager::PlaySoundUI(second);
  // At this scale two seconds of running are 0.1 s of game time, so the one-second world sound is
  // still going while the menu sound has run out.
  Clock::SetScale(0.05f);
  ui.Run(2);
  EXPECT_TRUE(world->IsValid());
  EXPECT_FALSE(menu->IsValid());
}

TEST_F(SoundManagerTest, VolumeReachesLiveSoundsAndOutlastsTheManager) {
  SoundManager::PlaySound(second)->SetVolume(0.5f);
  SoundManager::SetSoundVolume(0.5f);
  // The sound's own volume times the manager's: 0.5 * 0.5.
  EXPECT_EQ(Source("Sound: second").Volume, 0.25f);

  SoundManager::Instance()->Object().DestroyNow();
  EXPECT_EQ(SoundManager::GetSoundVolume(), 0.5f);
}

// The option store's alerts ask to be heard even so.
TEST_F(SoundManagerTest, OnlySoundsMarkedForItPlayWhilePowerSavingShows) {
  PowerSaving::Show(true);
  EXPECT_EQ(SoundManager::PlaySound("second", 1, false), nullptr);
  EXPECT_NE(SoundManager::PlaySound("second", 1, true), nullptr);
  PowerSaving::Show(false);
  EXPECT_NE(SoundManager::PlaySound("second", 1, false), nullptr);
}

// A blow plays its sound at each hit: its clip is read from its bundle once, and let go when the map changes, as the
// bundle is.
TEST_F(SoundManagerTest, KeepsTheClipOfASoundBelowAnObjectUntilTheMapChanges) {
  InstallSampleContent();
  SceneObject& unit = SceneObject::Create("Unit");
  const auto play = [&] {
    SoundManager::PlayEffectSound("unit_swing", &unit, 1, false);
    ui.Step();
    AudioClipPtr clip = unit.Children().back()->Get<AudioSource>()->Clip;
    EXPECT_NE(clip, nullptr);
    return clip;
  };
  // Compares ownership, not addresses: two pointers match only if they share one control block, so
  // a clip loaded anew counts as different.
  const auto shared = [](const AudioClipPtr& a, const AudioClipPtr& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  };
  const AudioClipPtr first = play();
  EXPECT_TRUE(shared(play(), first));

  Publish(PreviousSceneUnloaded{});
  EXPECT_FALSE(shared(play(), first));

  // It goes too where the other clips are let go.
  for (const auto& letGo : std::initializer_list<std::function<void()>>{
           [] { SoundManager::ClearClipList(); }, [] { SoundManager::UnloadSound("unit_swing", false); }}) {
    // The pass before left nothing cached, so this loads anew, and the second play proves the clip
    // is held again before it is let go.
    const AudioClipPtr kept = play();
    EXPECT_TRUE(shared(play(), kept));
    letGo();
    EXPECT_FALSE(shared(play(), kept));
  }
}

}  // namespace
}  // namespace farland
