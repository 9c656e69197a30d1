/*
 * Runs a routine at scene start that plays seven effects, the first two at once and the others
 * 0.05 seconds apart, and starts the music right after the last.
 */
#include "tools/sound_test.h"

#include "engine/scene/layout.h"
#include "world/sound/sound_manager.h"
#include "world/sound/sound_voice.h"

namespace farland {

FARLAND_KEPT_COMPONENT(SoundTest, "a developer's tool, put by hand on a scene of one's own");

namespace {

constexpr double kGap = 0.05;

}  // namespace

void SoundTest::OnStart() { StartRoutine(Burst()); }

void SoundTest::Play(const std::string& name) {
  // There may be no voice to adjust; the overall sound volume is set either way.
  if (const SoundVoicePtr voice = SoundManager::PlaySound(name, 1.0f)) voice->SetVolume(0.5f);
  SoundManager::SetSoundVolume(0.1f);
}

Routine SoundTest::Burst() {
  Play("sfx_190005");
  Play("sfx_110002");
  co_await Seconds(kGap);
  for (const char* name : {"sfx_110001", "sfx_110002", "sfx_110001", "sfx_110002"}) {
    Play(name);
    co_await Seconds(kGap);
  }
  Play("sfx_110001");
  SoundManager::PlayMusic("bgm_01");
  SoundManager::SetMusicVolume(0.5f);
  co_await Seconds(kGap);
}

}  // namespace farland
