/*
 * Runs the one current music track and the tracks fading out behind it. A request passes
 * ChangeMusic, which turns the old track over to the fade-out list and notes the new name; the
 * clip then starts at once if preloaded, or when its load ends. StartMusic begins in silence, and
 * each call of FadeMusic moves the volumes on by one step.
 */
#include "engine/audio/audio_source.h"
#include "support/log.h"
#include "world/sound/sound_manager.h"
#include "world/sound/sound_manager_settings.h"

namespace farland {

float SoundManager::MusicVoice::Advance() {
  Timer += Clock::UnscaledDelta();
  return Timer >= FadingTime ? 1 : Timer / FadingTime;
}

void SoundManager::PlayMusic(const std::string& name) {
  SoundManager& self = *Instance();
  if (!self.ChangeMusic(name)) return;
  if (AudioClipPtr clip = self.Preloaded(name)) return self.StartMusic(std::move(clip));
  self.LoadMusic(name, name);
}

void SoundManager::PlayMusic(const std::string& bundleName, const std::string& name) {
  if (Instance()->ChangeMusic(name)) Instance()->LoadMusic(bundleName, name);
}

void SoundManager::StopMusic() {
  if (!InstanceExists()) return;
  SoundManager& self = *Instance();
  self._currentMusicName.clear();
  // Emptying _music lets a later load start its track. The fade-out begins at the source's present
  // volume, so a track stopped halfway through its fade-in does not jump.
  const Ref<AudioSource> source = std::exchange(self._music, {}).Source;
  if (source) self._musicFadingsOut.push_back({source, 0, self._settings->MusicFadeTime, source->Volume});
}

void SoundManager::SetMusicVolume(float volume) {
  GetSettings().SetMusicVolume(volume);
  MusicVoice& music = Instance()->_music;
  if (!music.Source) return;
  // Ends a running fade-in, which would otherwise overwrite the new volume at its next step.
  // Tracks fading out keep their own course.
  music.FadingIn = false;
  music.Source->Volume = GetSettings().GetMusicVolumeCorrected();
}

void SoundManager::SetMusicMuted(bool muted) {
  GetSettings().SetMusicMuted(muted);
  if (const auto source = Instance()->_music.Source) source->Mute = muted;
}

float SoundManager::GetMusicVolume() { return GetSettings().GetMusicVolume(); }

bool SoundManager::GetMusicMuted() { return GetSettings().GetMusicMuted(); }

bool SoundManager::ChangeMusic(const std::string& name) {
  if (name.empty() || name == "0" || name == _currentMusicName) return false;
  // Must come before the name is set, because StopMusic clears it.
  StopMusic();
  _currentMusicName = name;
  return true;
}

void SoundManager::LoadMusic(const std::string& bundleName, const std::string& name) {
  // The names are captured by copy, since the callback may run after the caller's strings are
  // gone.
  LoadClip(this, name, [=, this](AudioClipPtr clip) {
    if (!clip) return LogError("[SoundManager] Cannot found clip Bundle[{0}], Name[{1}]", bundleName, name);
    // Another track may have been asked for meanwhile.
    if (name == _currentMusicName && !_music.Source) StartMusic(std::move(clip));
  });
}

void SoundManager::StartMusic(AudioClipPtr clip) {
  AudioSource& source = SceneObject::Create("Music: " + clip->Name(), &Object()).Add<AudioSource>();
  source.Clip = std::move(clip);
  source.Loop = true;
  source.Mute = _settings->GetMusicMuted();
  source.IgnoreListenerPause = true;
  source.Volume = 0;
  source.Play();
  _music = {source, 0, _settings->MusicFadeTime, _settings->GetMusicVolumeCorrected()};
}

void SoundManager::FadeMusic() {
  if (_music.Source && _music.FadingIn) {
    const float progress = _music.Advance();
    _music.Source->Volume = _music.Volume * progress;
    _music.FadingIn = progress < 1;
  }
  for (MusicVoice& fading : _musicFadingsOut) {
    if (!fading.Source) continue;
    const float progress = fading.Advance();
    fading.Source->Volume = fading.Volume * (1 - progress);
    // Advance returns exactly 1 at the end, so the comparison is sound. Destroying the object
    // empties the reference, by which the entry is dropped below.
    if (progress == 1) fading.Source->Object().DestroyNow();
  }
  std::erase_if(_musicFadingsOut, [](const MusicVoice& fading) { return !fading.Source; });
}

}  // namespace farland
