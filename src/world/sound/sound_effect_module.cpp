/*
 * Plays effects and music through two sources on one persistent object, which is created on first
 * use. Effects are counted per clip so that copies beyond the caller's limit are refused. A faded
 * music change is only noted by the play call; the frame update then lowers the volume, swaps the
 * clip and raises the volume again. Switches and maximum volumes live in the shared record, apart
 * from the object.
 */
#include "world/sound/sound_effect_module.h"

#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

constexpr float kFadeTime = 0.5f;

// Step 2 gives 0.4 and step 4 gives 0.8, while 5 or -1 gives 1.
float VolumeOfStep(int step) { return step >= 0 && step <= 4 ? static_cast<float>(step) / 5 : 1; }

}  // namespace

FARLAND_COMPONENT(SoundEffectModule);

SoundEffectModule& SoundEffectModule::CheckValidateModule() {
  Switches& shared = Shared();
  if (!shared.instance) {
    shared.instance = Instantiate<SoundEffectModule>("Sound/SoundEffectModule");
    shared.instance->Object().MakePersistent();
    // A new object takes over the volumes from the shared record, which holds them independently
    // of the instance.
    shared.instance->EffectSource->Volume = shared.MaxEffectVolume;
    shared.instance->BgmSource->Volume = shared.MaxBGVolume;
  }
  return *shared.instance;
}

float SoundEffectModule::PlayEffect(AudioClipPtr clip, float delay, int maxSoundInstance, bool forcePlay) {
  if (!Shared().EnableEffectSound || !clip) return 0;
  SoundEffectModule& self = CheckValidateModule();
  if ((Shared().ENABLE_SFX || forcePlay) && self.EnableToPlay(clip, maxSoundInstance)) {
    const auto play = [=, &self] { self._PlayOneShot(clip, maxSoundInstance); };
    if (delay == 0) {
      play();
    } else {
      After(&self, delay, play);
    }
  }
  // The length is also returned when the switch or the copy limit has refused the play.
  return clip->Length();
}

float SoundEffectModule::PlayEffect(const std::string& name, float delay, int maxSoundInstance, bool forcePlay) {
  return PlayEffect(Resources::Load<AudioClip>(name), delay, maxSoundInstance, forcePlay);
}

bool SoundEffectModule::EnableToPlay(const AudioClipPtr& clip, int maxSoundInstance) const {
  const auto counted = managedClip.find(clip);
  // A clip without an entry has no counted copy playing and passes whatever the limit. With a
  // limit of 3, counts 1 and 2 pass and 3 is refused.
  return counted == managedClip.end() || counted->second < maxSoundInstance;
}

void SoundEffectModule::_PlayOneShot(const AudioClipPtr& clip, int maxSoundInstance) {
  // Checked again because other copies may have started during the delay.
  if (!EnableToPlay(clip, maxSoundInstance)) return;
  EffectSource->PlayOneShot(clip);
  if (maxSoundInstance == 0) return;
  ++managedClip[clip];
  After(this, clip->Length(), [this, clip] { AudioClipFinished(clip); });
}

void SoundEffectModule::AudioClipFinished(const AudioClipPtr& clip) {
  // Dropping the entry at zero also lets go of the clip that serves as its key.
  if (--managedClip[clip] <= 0) managedClip.erase(clip);
}

void SoundEffectModule::PlayBGM() {
  // Before a first faded change `NextBGM` is null, and the inner call then does nothing.
  if (Shared().EnableBGM) PlayBGM(CheckValidateModule().NextBGM, false, true, {});
}

float SoundEffectModule::PlayBGM(AudioClipPtr clip, bool bFade, bool bLoop, OnCallbackBGMFinished callback) {
  if (!Shared().EnableBGM || !clip) return 0;
  CheckValidateModule()._PlayBGM(clip, bFade, bLoop, std::move(callback));
  return clip->Length();
}

void SoundEffectModule::_PlayBGM(AudioClipPtr clip, bool bFade, bool bLoop, OnCallbackBGMFinished callback) {
  if (bFade) {
    // The fade-out starts from the full maximum; the new clip waits in `NextBGM` until silence is
    // reached.
    BgmSource->Volume = Shared().MaxBGVolume;
    mFade = Fade::Out;
    NextBGM = std::move(clip);
    return;
  }
  BgmSource->Stop();
  BgmSource->Clip = clip;
  BgmSource->Loop = bLoop;
  BgmSource->Play();
  if (!callback) return;
  mCallbackBGMFinished = std::move(callback);
  After(this, clip->Length() + 2, [this] {
    // The slot is emptied before the call, so a callback can start new music with a callback of
    // its own without losing it.
    if (const auto finished = std::exchange(mCallbackBGMFinished, nullptr)) finished();
  });
}

void SoundEffectModule::StopBGM() {
  AudioSource& music = *CheckValidateModule().BgmSource;
  music.Clip = nullptr;
  music.Volume = Shared().MaxBGVolume;
  music.Stop();
}

void SoundEffectModule::BGVolumeSet(int Value) {
  // The assignment runs from the right: the shared maximum is stored first, then the source takes
  // it.
  if (const auto self = Shared().instance) self->BgmSource->Volume = Shared().MaxBGVolume = VolumeOfStep(Value);
}

void SoundEffectModule::EffectVolumeSet(int Value) {
  if (const auto self = Shared().instance) self->EffectSource->Volume = Shared().MaxEffectVolume = VolumeOfStep(Value);
}

void SoundEffectModule::OnFrame() {
  if (mFade == Fade::None) return;
  AudioSource& music = *BgmSource;
  // A full swing from 0 to 1 takes half a second: a frame of 0.1 s moves the volume by 0.2. A
  // lower maximum is reached sooner, 0.4 in 0.2 s.
  const float step = Clock::Delta() / kFadeTime;
  music.Volume = std::clamp(music.Volume + (mFade == Fade::In ? step : -step), 0.f, Shared().MaxBGVolume);
  if (mFade == Fade::In) {
    if (music.Volume >= Shared().MaxBGVolume) mFade = Fade::None;
  } else if (music.Volume <= 0) {
    mFade = Fade::In;
    music.Clip = NextBGM;
    music.Loop = true;
    music.Play();
  }
}

// Plays its clip when its object starts, and each time the object is shown again.
class SoundClipPlayer : public Component {
 public:
  void Configure(LayoutReader& reader) override {
    const std::string key = reader.Require("clip");
    Clip = Resources::Load<AudioClip>(key);
    if (!Clip) reader.Fail("cannot load '" + key + "'");
    reader.Read("delay", Delay);
    reader.Read("maxInstance", MaxInstance);
  }

 private:
  void OnStart() override { Play(); }
  void OnEnable() override {
    // The flag is set by a preceding disable, so the first enabling stays silent and leaves the
    // play to `OnStart`.
    if (mEnableToPlay) Play();
  }
  void OnDisable() override { mEnableToPlay = true; }
  void Play() {
    SoundEffectModule::PlayEffect(Clip, Delay, MaxInstance, false);
    mEnableToPlay = false;
  }

  AudioClipPtr Clip;
  float Delay = 0;
  int MaxInstance = 3;
  bool mEnableToPlay = false;
};
FARLAND_KEPT_COMPONENT(SoundClipPlayer,
                       "a building block that a scene or a template may carry; none of the sample game's does");

}  // namespace farland
