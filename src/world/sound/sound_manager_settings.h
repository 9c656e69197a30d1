/*
 * Joins the tuning values, which are open fields, with the player's choices, which change through
 * Store. The plain getters return a choice as it was set; the corrected ones multiply it by its
 * tuning factor, for use on an audio source.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace farland {

// The player's volumes and mutes, kept in the device's plain preferences. Every setter saves.
class SoundManagerSettings : public Component {
 public:
  // Pausable sounds stand still with the game's time.
  bool AutoPause = true;
  // With a correction of 0.5, a player's volume of 0.8 plays at 0.4.
  float MusicVolumeCorrection = 1;
  float SoundVolumeCorrection = 1;
  float MusicFadeTime = 2;
  std::vector<std::string> PreloadedLoadedClips;

  void LoadSettings();
  void SaveSettings() const;

  void SetMusicVolume(float volume) { Store(_volumeMusic, volume); }
  void SetSoundVolume(float volume) { Store(_volumeSound, volume); }
  void SetMusicMuted(bool muted) { Store(_mutedMusic, muted); }
  void SetSoundMuted(bool muted) { Store(_mutedSound, muted); }
  float GetMusicVolume() const { return _volumeMusic; }
  float GetSoundVolume() const { return _volumeSound; }
  bool GetMusicMuted() const { return _mutedMusic; }
  bool GetSoundMuted() const { return _mutedSound; }
  float GetMusicVolumeCorrected() const { return _volumeMusic * MusicVolumeCorrection; }
  float GetSoundVolumeCorrected() const { return _volumeSound * SoundVolumeCorrection; }

  void Configure(LayoutReader& reader) override;

 private:
  // Saves all four choices, not just the changed one, so LoadSettings has to run before the first
  // setter, or defaults replace what was stored.
  template <class T>
  void Store(T& field, T value) {
    field = value;
    SaveSettings();
  }

  float _volumeMusic = 1;
  float _volumeSound = 1;
  bool _mutedMusic = false;
  bool _mutedSound = false;
};

}  // namespace farland
