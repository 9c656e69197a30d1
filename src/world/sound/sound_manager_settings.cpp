/*
 * Fills the settings from two places: Configure takes the tuning values from the layout,
 * LoadSettings the player's choices from the preferences. SaveSettings writes back only the
 * choices, under the same four keys.
 */
#include "world/sound/sound_manager_settings.h"

#include "engine/device/preferences.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

// Changing a key loses the choice already stored under it on a device.
constexpr const char* kMusicVolume = "Farland.SM_MusicVolume";
constexpr const char* kSoundVolume = "Farland.SM_SoundVolume";
constexpr const char* kMusicMute = "Farland.SM_MusicMute";
constexpr const char* kSoundMute = "Farland.SM_SoundMute";

}  // namespace

FARLAND_COMPONENT(SoundManagerSettings);

void SoundManagerSettings::Configure(LayoutReader& reader) {
  reader.Read("autoPause", AutoPause);
  reader.Read("musicCorrection", MusicVolumeCorrection);
  reader.Read("soundCorrection", SoundVolumeCorrection);
  reader.Read("musicFadeTime", MusicFadeTime);
  reader.Read("preloaded", PreloadedLoadedClips);
}

void SoundManagerSettings::LoadSettings() {
  _volumeMusic = Preferences::GetFloat(kMusicVolume, 1);
  _volumeSound = Preferences::GetFloat(kSoundVolume, 1);
  // Mutes are stored as 0 or 1, and only 1 reads as muted.
  _mutedMusic = Preferences::GetInt(kMusicMute) == 1;
  _mutedSound = Preferences::GetInt(kSoundMute) == 1;
}

void SoundManagerSettings::SaveSettings() const {
  Preferences::SetFloat(kMusicVolume, _volumeMusic);
  Preferences::SetFloat(kSoundVolume, _volumeSound);
  Preferences::SetInt(kMusicMute, _mutedMusic);
  Preferences::SetInt(kSoundMute, _mutedSound);
}

}  // namespace farland
