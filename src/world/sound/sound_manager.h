#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/singleton.h"
#include "world/sound/sound_voice.h"

namespace farland {

class SoundManagerSettings;

// The one sound service. A name of "0" is the tables' way to say "no sound". At most 17 sounds live at once; one
// more is refused. Pausable sounds stand still with the game; the "UI" forms that give a voice, and music, do not.
class SoundManager : public MonoSingletonPrefab<SoundManager> {
 public:
  static constexpr std::string_view kTemplate = "SoundManager/SoundManager";

  // These keep the clip for the next time.
  static void PlayUISound(const std::string& bundleName, const std::string& fileName);
  static void PlaySound(const std::string& bundleName, const std::string& fileName, float playSpeed = 1);
  // A preloaded clip, or a row of the sound table.
  static void PlaySoundByKey(const std::string& key);

  // These play on an object of their own below `parent`, and end with it.
  static void PlaySound(SceneObject* parent, const std::string& bundleName, const std::string& fileName,
                        float playSpeed, bool loop);
  static void PlayEffectSound(const std::string& soundName, SceneObject* parent, float playSpeed, bool loop);

  // Null without a clip.
  static SoundVoicePtr PlaySound(AudioClipPtr clip, float playSpeed = 1);
  static SoundVoicePtr PlaySoundUI(AudioClipPtr clip, float playSpeed = 1);

  // By name; at most 9 of one name at once.
  static SoundVoicePtr PlaySound(const std::string& name, float playSpeed = 1, bool enableSavingMode = true);
  static SoundVoicePtr PlaySoundUI(const std::string& name, float playSpeed = 1);
  static SoundVoicePtr PlaySoundLoop(const std::string& name, float playSpeed = 1);
  static void PlaySoundWithDelay(std::string name, float delay, bool pausable);

  static void Stop(SoundVoice& smSound);
  static void StopSound();
  // The first sound of that name, in any letter case.
  static void RemoveSound(std::string_view name);
  static void StopAllPausableSounds();
  static void Clear();
  static void ClearClipList();
  // Only while AutoPause is off.
  static void Pause() { SetPaused(true); }
  static void UnPause() { SetPaused(false); }

  // Fades over from the present track, unless that is the one asked for.
  static void PlayMusic(const std::string& name);
  static void PlayMusic(const std::string& bundleName, const std::string& name);
  static void StopMusic();

  static SoundManagerSettings& GetSettings() { return *Instance()->_settings; }
  static void SetMusicVolume(float volume);
  static void SetSoundVolume(float volume);
  static void SetMusicMuted(bool muted);
  static void SetSoundMuted(bool muted);
  static float GetMusicVolume();
  static float GetSoundVolume();
  static bool GetMusicMuted();
  static bool GetSoundMuted();

  // Plain sounds come from where this object is.
  static void SetSoundParent(Ref<SceneObject> object) { Instance()->_parent = std::move(object); }
  static void ResetPosition() { Instance()->Object().SetLocalPosition(Vec3(0)); }

  // Keeps a built-in clip ready. One that was loaded twice goes only by force.
  static void LoadSound(const std::string& name);
  static void UnloadSound(const std::string& name, bool force);
  // False once the process is ending.
  static bool IsValid() { return !Engine::Current().IsQuitting(); }

  static int LiveSounds() { return static_cast<int>(Instance()->_sounds.size()); }

 private:
  struct PreloadedClip {
    AudioClipPtr clip;
    int level = 0;
  };
  struct MusicVoice {
    Ref<AudioSource> Source;
    float Timer = 0;
    float FadingTime = 0;
    float Volume = 0;  // where a fade-in ends, or a fade-out began
    bool FadingIn = true;

    // How far the fade has come after this frame, from 0 to 1.
    float Advance();
  };
  struct Playback {
    float speed = 1;
    bool pausable = true;
    bool loop = false;
  };

  void OnAwake() override;
  void OnFrame() override;
  void OnLateFrame() override;

  static void SetPaused(bool paused);
  void LoadClip(Owner owner, const std::string& name, std::function<void(AudioClipPtr)> callback);
  AudioClipPtr Preloaded(const std::string& name) const;
  SoundVoicePtr AddVoice(std::string name, Playback playback, SceneObject* parent);
  SoundVoicePtr PlayClip(AudioClipPtr clip, Playback playback, SceneObject* parent);
  SoundVoicePtr PlaySoundInternal(const std::string& name, Playback playback);
  void StopWhere(const std::function<bool(const SoundVoice&)>& test);

  bool ChangeMusic(const std::string& name);
  void LoadMusic(const std::string& bundleName, const std::string& name);
  void StartMusic(AudioClipPtr clip);
  void FadeMusic();

  Ref<SoundManagerSettings> _settings;
  std::vector<SoundVoicePtr> _sounds;  // oldest first
  std::unordered_map<std::string, AudioClipPtr> clipList;
  std::unordered_map<std::string, PreloadedClip> _preloadedClips;
  // The clips of the sounds played below an object, by name, as a blow plays one at each hit.
  std::unordered_map<std::string, AudioClipPtr> _effectClips;
  Ref<SceneObject> _parent;

  MusicVoice _music;
  std::string _currentMusicName;
  std::vector<MusicVoice> _musicFadingsOut;
};

}  // namespace farland
