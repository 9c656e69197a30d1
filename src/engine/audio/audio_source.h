#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace farland {

// Plays clips at its object. A clip is timed on the engine's unscaled clock, so it ends in the same frame with and
// without a sound card. The fields may change at any time; disabling the source stops it.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> Clip;
  float Volume = 1;
  float Pitch = 1;
  bool Loop = false;
  bool Mute = false;
  bool IgnoreListenerPause = false;
  // A spatial sound comes from its object's side, and fades from MinDistance to MaxDistance.
  bool Spatial = false;
  float MinDistance = 1;
  float MaxDistance = 500;

  void Configure(LayoutReader& layout) override;

  // Plays Clip from its start; nothing without one, or on a source that is not running.
  void Play();
  // Plays a clip once, on top of whatever else is playing.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);
  void Pause() { _Paused = true; }
  void Resume() { _Paused = false; }
  void Stop();
  // False while it or the listener is paused.
  bool IsPlaying() const { return !_Playbacks.empty() && !_IsHeld(); }

 protected:
  void OnDisable() override { Stop(); }
  void OnPause(bool) override { _AdjustVoices(); }

 private:
  struct Playback {
    bool OneShot;
    float Volume;
    double Remaining;  // seconds at pitch 1
    float Length;
    AudioDevice::Mix Mix;
    AudioDevice::Voice Voice;
  };

  void OnLateFrame() override;
  bool _IsHeld() const;
  AudioDevice::Mix _MixOf(bool oneShot, float volume) const;
  void _Begin(const std::shared_ptr<const AudioClip>& clip, bool oneShot, float volume);
  void _AdjustVoices();

  std::vector<Playback> _Playbacks;
  bool _Paused = false;
};

// Where spatial sounds are heard from: the one enabled last, or else the world's origin.
class AudioListener : public Component {
 public:
  // Holds every source that does not ignore it.
  static bool Paused();
  static void SetPaused(bool paused);

 protected:
  void OnEnable() override;
};

// Opens the sound card. Until this is called, and when there is none, sources play in silence.
void OpenAudioDevice();

}  // namespace farland
