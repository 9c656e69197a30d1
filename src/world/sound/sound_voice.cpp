/*
 * Passes a voice's settings on to its audio source while the voice is valid and the source lives.
 * Setters return the voice either way, so calls can be chained without a check.
 */
#include "world/sound/sound_voice.h"

#include "engine/audio/audio_source.h"
#include "world/sound/sound_manager.h"
#include "world/sound/sound_manager_settings.h"

namespace farland {

AudioClipPtr SoundVoice::GetClip() const { return Source ? Source->Clip : nullptr; }

SoundVoice& SoundVoice::SetVolume(float volume) {
  // Kept even when nothing is audible, so GetVolume returns it.
  SelfVolume = volume;
  if (Audible()) Source->Volume = SoundManager::GetSettings().GetSoundVolumeCorrected() * volume;
  return *this;
}

SoundVoice& SoundVoice::SetLooped(bool looped) {
  if (Audible()) Source->Loop = looped;
  return *this;
}

SoundVoice& SoundVoice::SetPausable(bool pausable) {
  if (Audible()) Source->IgnoreListenerPause = !pausable;
  return *this;
}

SoundVoice& SoundVoice::Set3D(bool spatial) {
  if (Audible()) Source->Spatial = spatial;
  return *this;
}

SoundVoice& SoundVoice::Set3DDistance(float min, float max) {
  if (Audible()) std::tie(Source->MinDistance, Source->MaxDistance) = std::pair(min, max);
  return *this;
}

SoundVoice& SoundVoice::AttachToObject(SceneObject& object) {
  Attach = object;
  return SetPosition(object.Position());
}

SoundVoice& SoundVoice::SetPosition(Vec3 point) {
  if (Audible()) Source->Object().SetPosition(point);
  return *this;
}

void SoundVoice::Stop() {
  if (_Valid) SoundManager::Stop(*this);
}

// A source that is silent only because the listener is paused has not finished; one that ignores
// the pause has. Loading is tested first, as a voice may have no clip until then.
bool SoundVoice::IsFinished() const {
  if (!Source) return true;
  if (IsLoading || Source->IsPlaying()) return false;
  return !Source->Clip || Source->IgnoreListenerPause || !AudioListener::Paused();
}

}  // namespace farland
