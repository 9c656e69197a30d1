#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/control.h"
#include "world/sound/sound_voice.h"

namespace farland {

// A plain player beside the sound manager, for clips that layouts name: one source for effects, one for music. It
// keeps volumes of its own. The play calls give the clip's length, or 0 when they do nothing.
class SoundEffectModule : public Component {
 public:
  using OnCallbackBGMFinished = std::function<void()>;

  struct Switches {
    bool EnableBGM = true;
    bool EnableEffectSound = true;
    bool ENABLE_SFX = true;  // `forcePlay` overrides this one
    float MaxBGVolume = 1;
    float MaxEffectVolume = 1;
    Ref<SoundEffectModule> instance;
  };
  static Switches& Shared() { return EngineLocal<Switches>(); }

  // At most `maxSoundInstance` copies of a clip overlap; with 0 a play is not counted.
  static float PlayEffect(AudioClipPtr clip, float delay, int maxSoundInstance, bool forcePlay);
  static float PlayEffect(const std::string& name, float delay, int maxSoundInstance, bool forcePlay);
  // Replays the clip of the last faded change.
  static void PlayBGM();
  // A faded change always loops, and drops the callback.
  static float PlayBGM(AudioClipPtr clip, bool bFade, bool bLoop, OnCallbackBGMFinished callback);
  static void StopBGM();
  // Steps 0 to 4 are fifths; any other is full volume.
  static void BGVolumeSet(int Value);
  static void EffectVolumeSet(int Value);
  static float GetMaxEffectVolume() { return Shared().MaxEffectVolume; }
  static SoundEffectModule& CheckValidateModule();

  bool EnableToPlay(const AudioClipPtr& clip, int maxSoundInstance) const;

 private:
  enum class Fade { In, Out, None };

  void OnFrame() override;
  void _PlayOneShot(const AudioClipPtr& clip, int maxSoundInstance);
  void _PlayBGM(AudioClipPtr clip, bool bFade, bool bLoop, OnCallbackBGMFinished callback);
  void AudioClipFinished(const AudioClipPtr& clip);

  Control<AudioSource> EffectSource{this, "Effects"};
  Control<AudioSource> BgmSource{this, "Music"};
  AudioClipPtr NextBGM;
  Fade mFade = Fade::None;
  std::map<AudioClipPtr, int> managedClip;
  OnCallbackBGMFinished mCallbackBGMFinished;
};

}  // namespace farland
