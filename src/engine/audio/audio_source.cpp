/*
 * Keeps a list of playbacks for each source, each with a voice on the device and a countdown of
 * its own. The countdown, not the card, decides when a clip ends. Play and PlayOneShot add
 * playbacks through _Begin; OnLateFrame then brings the voices up to date with the source's
 * fields, counts down and drops what has finished. The device, the listeners and the listener's
 * pause are shared by all sources of an engine.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

struct Audio : Lifetime {
  AudioDevice device;
  std::vector<Ref<AudioListener>> listeners;
  bool paused = false;

  Audio() {
    Engine::Current().On(Phase::EndOfFrame).Subscribe(this, [this] { device.Sweep(); });
  }

  Vec3 OffsetFromListener(Vec3 position) {
    // Listeners only add themselves; those that are gone or disabled are dropped here, when a
    // spatial sound next needs a position.
    std::erase_if(listeners, [](const auto& listener) { return !listener || !listener->IsActiveAndEnabled(); });
    if (listeners.empty()) return position;
    const SceneObject& ears = listeners.back()->Object();
    return glm::inverse(ears.Rotation()) * (position - ears.Position());
  }
};

AudioDevice& Device() { return EngineLocal<Audio>().device; }

}  // namespace

FARLAND_COMPONENT(AudioSource);
FARLAND_KEPT_COMPONENT(
    AudioListener,
    "a building block that a scene or a template may carry; the sound is heard where the sound manager stands");

void AudioSource::Configure(LayoutReader& layout) {
  layout.Read("volume", Volume);
  layout.Read("pitch", Pitch);
  layout.Read("loop", Loop);
  layout.Read("spatial", Spatial);
}

void AudioSource::Play() {
  // At most one playback is no one-shot, as Play removes the previous one before it begins
  // another. That one stops even if there is no clip to follow it.
  const auto previous = std::ranges::find(_Playbacks, false, &Playback::OneShot);
  if (previous != _Playbacks.end()) {
    Device().Release(previous->Voice, false);
    _Playbacks.erase(previous);
  }
  _Paused = false;
  _Begin(Clip, false, 1);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) { _Begin(clip, true, volume); }

void AudioSource::Stop() {
  for (const Playback& playback : _Playbacks) Device().Release(playback.Voice, false);
  _Playbacks.clear();
  _Paused = false;
}

void AudioSource::OnLateFrame() {
  // Comes before the countdown, which uses the pitch that this stores in each playback.
  _AdjustVoices();
  if (_IsHeld()) return;
  for (Playback& playback : _Playbacks) {
    // A clip of 2 seconds at pitch 2 loses 2 for each second of the clock and so ends after 1.
    playback.Remaining -= Clock::UnscaledDelta() * playback.Mix.Pitch;
    // Carries the overshoot into the next round: with a length of 2, a remainder of -0.5 becomes
    // 1.5. A clip of length 0 is left to end, since fmod by 0 gives NaN, which would never count
    // as finished.
    if (playback.Mix.Loop && playback.Remaining <= 0 && playback.Length > 0) {
      playback.Remaining = playback.Length + std::fmod(playback.Remaining, playback.Length);
    }
    if (playback.Remaining <= 0) Device().Release(playback.Voice, true);
  }
  std::erase_if(_Playbacks, [](const Playback& playback) { return playback.Remaining <= 0; });
}

bool AudioSource::_IsHeld() const { return _Paused || (AudioListener::Paused() && !IgnoreListenerPause); }

AudioDevice::Mix AudioSource::_MixOf(bool oneShot, float volume) const {
  constexpr float kLowestPitch = 0.01f;
  AudioDevice::Mix mix{.Gain = Mute ? 0 : Volume * volume,
                       .Pitch = std::max(kLowestPitch, Pitch),
                       .Loop = Loop && !oneShot,
                       .Paused = _IsHeld() || Engine::Current().IsPaused(),
                       .MinDistance = MinDistance,
                       .MaxDistance = MaxDistance};
  if (Spatial) mix.Offset = EngineLocal<Audio>().OffsetFromListener(Object().Position());
  return mix;
}

void AudioSource::_Begin(const std::shared_ptr<const AudioClip>& clip, bool oneShot, float volume) {
  if (!clip || !IsActiveAndEnabled()) return;
  // The voice stays paused until the end of this frame, so that fields set right after Play count from its first
  // sample.
  AudioDevice::Mix mix = _MixOf(oneShot, volume);
  mix.Paused = true;
  // The stored mix says paused too, so the next _AdjustVoices sees a difference and sets the voice
  // going.
  _Playbacks.push_back({oneShot, volume, clip->Length(), clip->Length(), mix, Device().Start(clip, mix)});
}

void AudioSource::_AdjustVoices() {
  for (Playback& playback : _Playbacks) {
    const AudioDevice::Mix mix = _MixOf(playback.OneShot, playback.Volume);
    // Stores the new mix and compares the old one, so the device hears only of changes.
    if (std::exchange(playback.Mix, mix) != mix) Device().Adjust(playback.Voice, mix);
  }
}

bool AudioListener::Paused() { return EngineLocal<Audio>().paused; }

void AudioListener::SetPaused(bool paused) { EngineLocal<Audio>().paused = paused; }

void AudioListener::OnEnable() { EngineLocal<Audio>().listeners.emplace_back(this); }

void OpenAudioDevice() { Device().Open(); }

}  // namespace farland
