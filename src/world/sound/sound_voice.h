#pragma once

#include <memory>
#include <string>

#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace farland {

class AudioClip;
class AudioSource;
class SceneObject;

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One playing sound. Once it has ended, or if it was refused, it is not valid and its setters leave the audio alone.
class SoundVoice : public Lifetime {
 public:
  const std::string& Name() const { return _Name; }
  bool IsValid() const { return _Valid; }
  AudioClipPtr GetClip() const;
  float GetVolume() const { return SelfVolume; }

  // A factor on the player's sound volume.
  SoundVoice& SetVolume(float volume);
  SoundVoice& SetLooped(bool looped);
  SoundVoice& SetPausable(bool pausable);
  SoundVoice& Set3D(bool spatial);
  SoundVoice& Set3DDistance(float min, float max);
  SoundVoice& AttachToObject(SceneObject& object);
  SoundVoice& SetPosition(Vec3 point);
  void Stop();

 private:
  friend class SoundManager;

  bool Audible() const { return _Valid && Source; }
  bool IsFinished() const;

  std::string _Name;
  Ref<AudioSource> Source;
  Ref<SceneObject> Attach;
  float SelfVolume = 1;
  bool IsLoading = false;
  bool _Valid = false;
};

using SoundVoicePtr = std::shared_ptr<SoundVoice>;

}  // namespace farland
