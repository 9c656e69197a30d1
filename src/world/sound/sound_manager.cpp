/*
 * Plays sounds as voices, where an admitted voice has an audio source on an object of its own and
 * a place in `_sounds`. A request by name looks among clips already held and otherwise loads the
 * clip asynchronously, starting the sound when it arrives. Both ways meet in `AddVoice`, which
 * enforces the total limit and applies volume and mute from the settings. A voice leaves the list
 * through `Stop`, called for finished voices by the frame update or by the stop methods.
 */
#include "world/sound/sound_manager.h"

#include "assets/bundle_asset_loader.h"
#include "assets/vessa_addressable_manager.h"
#include "data/state/power_saving.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/table_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "world/sound/sound_manager_settings.h"

namespace farland {
namespace {

constexpr size_t kMostSounds = 17;
constexpr int kMostOfOneName = 9;

// Both spellings mean that there is no sound, so such a request ends before a load is tried.
bool NamesNoSound(const std::string& name) { return name.empty() || name == "0"; }

void Begin(AudioSource& source, AudioClipPtr clip) {
  source.Clip = std::move(clip);
  source.Play();
}

}  // namespace

FARLAND_COMPONENT(SoundManager);

void SoundManager::OnAwake() {
  Object().MakePersistent();
  _settings = Object().GetOrAdd<SoundManagerSettings>();
  // The settings have to be loaded before the rest of the class reads volume, mute or pause mode
  // from them.
  _settings->LoadSettings();
  // The loader keeps an effect's bundle until the map changes, and so does this its clip.
  Hear<PreviousSceneUnloaded>(this, [this] { _effectClips.clear(); });
  for (const std::string& key : _settings->PreloadedLoadedClips) {
    // Clips are kept under the last part of their key: "Menu/Click" becomes "Click". Without a
    // slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole key is kept.
    if (const auto clip = Resources::Load<AudioClip>(key)) _preloadedClips[key.substr(key.rfind('/') + 1)] = {clip, 1};
  }
}

void SoundManager::OnFrame() {
  // One a frame keeps the cost flat.
  const auto finished = std::find_if(_sounds.begin(), _sounds.end(), [](auto& voice) { return voice->IsFinished(); });
  if (finished != _sounds.end()) Stop(**finished);
  // In this mode the listener's pause follows the clock on each update: a time scale of 0.05
  // pauses it, 0.1 does not.
  if (_settings->AutoPause) AudioListener::SetPaused(Clock::Scale() < 0.1f);
  FadeMusic();
}

void SoundManager::OnLateFrame() {
  // The manager moves first, since voices may be its children; attached voices are then put at
  // their own targets.
  if (_parent) Object().SetPosition(_parent->Position());
  for (const SoundVoicePtr& voice : _sounds) {
    if (voice->Attach) voice->SetPosition(voice->Attach->Position());
  }
}

void SoundManager::PlayUISound(const std::string& bundleName, const std::string& fileName) {
  if (!bundleName.empty()) PlaySound(bundleName, fileName);
}

void SoundManager::PlaySound(const std::string& bundleName, const std::string& fileName, float playSpeed) {
  if (NamesNoSound(fileName) || !IsValid()) return;
  SoundManager& self = *Instance();
  // The cache tells equal file names of different bundles apart: "ui" and "tap" give "ui_tap". The
  // preloaded clips and the loader are asked by the file name alone.
  const std::string cacheKey = bundleName + "_" + fileName;
  if (const AudioClipPtr clip = self.Preloaded(fileName)) {
    PlaySound(clip, playSpeed);
  } else if (const auto cached = self.clipList.find(cacheKey); cached != self.clipList.end()) {
    PlaySound(cached->second, playSpeed);
  } else {
    self.LoadClip(&self, fileName, [&self, cacheKey, playSpeed](AudioClipPtr clip) {
      // The clip is cached and played in one step; a failed load leaves no entry, so a later
      // request tries again.
      if (clip) PlaySound(self.clipList[cacheKey] = std::move(clip), playSpeed);
    });
  }
}

// The menus' sounds, which stay quiet while the power-saving screen shows.
void SoundManager::PlaySoundByKey(const std::string& key) {
  if (key.empty() || !IsValid() || PowerSaving::IsOn()) return;
  // A preloaded clip of that name takes precedence over the row in the sound table.
  if (const AudioClipPtr clip = Instance()->Preloaded(key)) {
    PlaySound(clip);
  } else if (const auto row = TableManager::GetSound(key)) {
    PlaySound(row->BundleName, row->SoundFile);
  }
}

void SoundManager::PlaySound(SceneObject* parent, const std::string&, const std::string& fileName, float playSpeed,
                             bool loop) {
  // The bundle name is not used here; the clip is found by its file name alone.
  if (!NamesNoSound(fileName)) PlayEffectSound(fileName, parent, playSpeed, loop);
}

void SoundManager::PlayEffectSound(const std::string& soundName, SceneObject* parent, float playSpeed, bool loop) {
  if (soundName.empty() || !IsValid()) return;
  SoundManager& self = *Instance();
  const Playback playback{.speed = playSpeed, .loop = loop};
  if (const auto kept = self._effectClips.find(soundName); kept != self._effectClips.end()) {
    self.PlayClip(kept->second, playback, parent);
    return;
  }
  // The callback uses the raw `parent`, so the parent owns the request when there is one, and the
  // result is dropped if it has gone by then. Otherwise the manager owns it.
  self.LoadClip(parent ? Owner(parent) : Owner(&self), soundName, [=, &self](AudioClipPtr clip) {
    // Two requests for one sound may be under way together; the first clip to arrive stays in the
    // cache, and both sounds still play.
    if (clip) self._effectClips.try_emplace(soundName, clip);
    self.PlayClip(std::move(clip), playback, parent);
  });
}

SoundVoicePtr SoundManager::PlaySound(AudioClipPtr clip, float playSpeed) {
  return Instance()->PlayClip(std::move(clip), {.speed = playSpeed}, &Instance()->Object());
}

SoundVoicePtr SoundManager::PlaySoundUI(AudioClipPtr clip, float playSpeed) {
  return Instance()->PlayClip(std::move(clip), {.speed = playSpeed, .pausable = false}, &Instance()->Object());
}

SoundVoicePtr SoundManager::PlaySound(const std::string& name, float playSpeed, bool enableSavingMode) {
  // Refusal by power saving gives null, unlike the sound limits, which give a voice that is not
  // valid. Callers have to allow for both.
  if (!enableSavingMode && PowerSaving::IsOn()) return nullptr;
  return Instance()->PlaySoundInternal(name, {.speed = playSpeed});
}

SoundVoicePtr SoundManager::PlaySoundUI(const std::string& name, float playSpeed) {
  return Instance()->PlaySoundInternal(name, {.speed = playSpeed, .pausable = false});
}

SoundVoicePtr SoundManager::PlaySoundLoop(const std::string& name, float playSpeed) {
  return Instance()->PlaySoundInternal(name, {.speed = playSpeed, .loop = true});
}

void SoundManager::PlaySoundWithDelay(std::string name, float delay, bool pausable) {
  const auto play = [name = std::move(name), pausable] { Instance()->PlaySoundInternal(name, {.pausable = pausable}); };
  if (delay <= 0) return play();
  // The delay of a pausable sound runs on scaled time and so stands still with the game; that of
  // the others runs on.
  After(Instance(), delay, play, pausable ? TimeKind::Scaled : TimeKind::Unscaled);
}

void SoundManager::Stop(SoundVoice& smSound) {
  smSound._Valid = false;
  smSound.IsLoading = false;
  if (smSound.Source) smSound.Source->Object().DestroyNow();
  // Erasing may drop the last owner of `smSound`, so the voice must not be touched after this. Its
  // flags and source are dealt with first for that reason.
  std::erase_if(Instance()->_sounds, [voice = &smSound](const SoundVoicePtr& live) { return live.get() == voice; });
}

void SoundManager::StopWhere(const std::function<bool(const SoundVoice&)>& test) {
  // Walks a copy, because `Stop` erases from `_sounds`. The copy also keeps the voices alive
  // during the walk.
  for (const SoundVoicePtr& voice : std::vector(_sounds)) {
    if (test(*voice)) Stop(*voice);
  }
}

void SoundManager::StopSound() {
  if (InstanceExists()) Instance()->StopWhere([](const SoundVoice&) { return true; });
}

void SoundManager::RemoveSound(std::string_view name) {
  if (!InstanceExists()) return;
  for (const SoundVoicePtr& voice : Instance()->_sounds) {
    // Stops the first match alone and returns at once, as the erase has invalidated the loop's
    // iterators.
    if (EqualsIgnoreCase(voice->Name(), name)) return Stop(*voice);
  }
}

void SoundManager::StopAllPausableSounds() {
  Instance()->StopWhere([](const SoundVoice& voice) { return voice.Source && !voice.Source->IgnoreListenerPause; });
}

void SoundManager::Clear() {
  StopSound();
  StopMusic();
}

void SoundManager::SetPaused(bool paused) {
  // With `AutoPause` on, the frame update would overwrite a pause set here, so the call is
  // ignored.
  if (!GetSettings().AutoPause) AudioListener::SetPaused(paused);
}

void SoundManager::SetSoundVolume(float volume) {
  GetSettings().SetSoundVolume(volume);
  // The voices' own volumes are applied again after the settings have changed, so that the new
  // volume reaches sounds already playing.
  for (const SoundVoicePtr& voice : Instance()->_sounds) voice->SetVolume(voice->SelfVolume);
}

void SoundManager::SetSoundMuted(bool muted) {
  GetSettings().SetSoundMuted(muted);
  for (const SoundVoicePtr& voice : Instance()->_sounds) {
    if (voice->Source) voice->Source->Mute = muted;
  }
}

float SoundManager::GetSoundVolume() { return GetSettings().GetSoundVolume(); }

bool SoundManager::GetSoundMuted() { return GetSettings().GetSoundMuted(); }

void SoundManager::LoadSound(const std::string& name) {
  AudioClipPtr clip = Resources::Load<AudioClip>("SoundManager/Sounds/" + name);
  if (!clip) return;
  PreloadedClip& entry = Instance()->_preloadedClips[name];
  // A repeated load raises the level. A clip at level 1 becomes 2, and from there `UnloadSound`
  // removes it only when forced.
  entry = {std::move(clip), entry.level + 1};
}

void SoundManager::ClearClipList() {
  SoundManager& self = *Instance();
  // Clips in `_preloadedClips` stay; they go one by one through `UnloadSound`.
  self.clipList.clear();
  self._effectClips.clear();
}

void SoundManager::UnloadSound(const std::string& name, bool force) {
  if (!IsValid()) return;
  Instance()->_effectClips.erase(name);
  auto& clips = Instance()->_preloadedClips;
  if (const auto found = clips.find(name); found != clips.end() && (force || found->second.level < 2)) {
    clips.erase(found);
  }
}

void SoundManager::LoadClip(Owner owner, const std::string& name, std::function<void(AudioClipPtr)> callback) {
  VessaAddressableManager::LoadAsset<AudioClip>(name, [owner, callback](AudioClipPtr clip) {
    // A clip is whole once it is decoded, so its holders need no claim on its bundle.
    // It stays until the map changes, or every blow would read and decode its sound anew.
    VessaAddressableManager::UnloadAsset(clip, true);
    // The owner may have gone while the clip was loading. Callers rely on this test, since their
    // callbacks hold plain references to the owner. A failed load still reaches the callback, with
    // a null clip.
    if (owner) callback(std::move(clip));
  });
}

AudioClipPtr SoundManager::Preloaded(const std::string& name) const {
  const auto found = _preloadedClips.find(name);
  return found == _preloadedClips.end() ? nullptr : found->second.clip;
}

SoundVoicePtr SoundManager::AddVoice(std::string name, Playback playback, SceneObject* parent) {
  const auto voice = std::make_shared<SoundVoice>();
  voice->_Name = std::move(name);
  // Beyond 17 voices the caller gets a voice that has no source and is not in the list, so it must
  // check `IsValid` before using the source.
  if (_sounds.size() >= kMostSounds) return voice;

  AudioSource& source = SceneObject::Create("Sound: " + voice->Name(), parent).Add<AudioSource>();
  source.Mute = _settings->GetSoundMuted();
  source.Volume = _settings->GetSoundVolumeCorrected();
  source.IgnoreListenerPause = !playback.pausable;
  source.Pitch = playback.speed;
  source.Loop = playback.loop;
  voice->Source = source;
  voice->_Valid = true;
  return _sounds.emplace_back(voice);
}

SoundVoicePtr SoundManager::PlayClip(AudioClipPtr clip, Playback playback, SceneObject* parent) {
  if (!clip) return nullptr;
  const SoundVoicePtr voice = AddVoice(clip->Name(), playback, parent);
  if (voice->IsValid()) Begin(*voice->Source, std::move(clip));
  return voice;
}

SoundVoicePtr SoundManager::PlaySoundInternal(const std::string& name, Playback playback) {
  // Voices still loading count too. With 8 of a name alive a ninth is admitted; with 9 the next is
  // refused.
  const auto sameName = std::count_if(_sounds.begin(), _sounds.end(), [&](auto& live) { return live->Name() == name; });
  if (name.empty() || sameName >= kMostOfOneName) return std::make_shared<SoundVoice>();
  // The voice takes its place before its clip is there, so it counts towards the limits and can be
  // stopped while loading.
  const SoundVoicePtr voice = AddVoice(name, playback, &Object());
  if (!voice->IsValid()) return voice;

  const auto begin = [&voice = *voice](AudioClipPtr clip) {
    voice.IsLoading = false;
    // A caller may still hold a voice that was stopped during the load, so its state is tested
    // before its source is used.
    if (voice.Audible()) Begin(*voice.Source, std::move(clip));
  };
  if (const AudioClipPtr clip = Preloaded(name)) {
    begin(clip);
  } else {
    // Set ahead of the request, so that `begin` has the last word even if the clip arrives at
    // once.
    voice->IsLoading = true;
    // The voice itself owns the request, because `begin` refers to it without keeping it alive.
    LoadClip(voice.get(), name, begin);
  }
  return voice;
}

}  // namespace farland
