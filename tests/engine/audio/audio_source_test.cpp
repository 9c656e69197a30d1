/*
 * Plays a clip of 8000 samples at 8000 a second while the engine is stepped by hand in frames of
 * 0.05 s, and checks when the source stops playing, both with a sound device opened and without.
 */
#include "engine/audio/audio_source.h"

namespace farland {
namespace {

// Runs in silence and on the sound driver alike.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  AudioSourceTest() {
    if (GetParam()) OpenAudioDevice();
    source.Clip = std::make_shared<AudioClip>("second", 1, 8000, std::vector<int16_t>(8000));
  }
  bool PlaysAfter(double seconds) {
    for (int i = 0; i < std::lround(seconds / 0.05); ++i) engine.Tick(0.05);
    return source.IsPlaying();
  }

  Engine engine;
  AudioSource& source = SceneObject::Create("Sound").Add<AudioSource>();
};

TEST_P(AudioSourceTest, AClipLastsItsLengthOverThePitchAndALoopUntilDisabled) {
  source.Pitch = 2;
  source.Play();
  // One second at twice the pitch lasts 0.5 s: 9 frames reach 0.45, and two more reach 0.55.
  EXPECT_TRUE(PlaysAfter(0.45));
  EXPECT_FALSE(PlaysAfter(0.1));

  source.Loop = source.Spatial = true;
  source.Play();
  EXPECT_TRUE(PlaysAfter(3));
  source.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, TheListenersPauseHoldsOnlySourcesThatHeedIt) {
  source.PlayOneShot(source.Clip);
  AudioListener::SetPaused(true);
  EXPECT_FALSE(PlaysAfter(5));
  source.IgnoreListenerPause = true;
  // The 5 s spent paused used up none of the clip, so 0.9 s still falls within its one second.
  EXPECT_TRUE(PlaysAfter(0.9));
  EXPECT_FALSE(PlaysAfter(0.2));
}

INSTANTIATE_TEST_SUITE_P(Device, AudioSourceTest, testing::Bool());

}  // namespace
}  // namespace farland
