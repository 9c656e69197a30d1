/*
 * Keeps the player's option records in memory, reads them from the device's preferences and writes
 * each one back under its own key. OnCreate loads the records and applies the frame rate and
 * name-tag settings; OnStart hands the stored volumes to the sound manager. The notice checks take
 * health and weight rates from callers, compare them with the notice record and give an alert
 * through a shared helper. OnFrame feeds the last reported rates back into the same checks, so a
 * lasting danger keeps alerting at the repeat interval.
 */
#include "ui/features/options/state/option_manager.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "field/battle.h"
#include "foundation/settings.h"
#include "rules/device_rules.h"
#include "ui/features/options/state/option_text.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr uint8_t kMinFrameRate = 15;
constexpr uint8_t kMaxFrameRate = 60;

template <class Record>
void Load(const char* key, Record& record) {
  // Without a saved key the record keeps the values it already has, so the defaults survive a
  // first start.
  if (Preferences::HasKey(key)) record = ReadOption<Record>(Preferences::GetString(key));
}

template <class Record>
void Save(const char* key, const Record& record) {
  Preferences::SetString(key, WriteOption(record));
  Preferences::Save();
}

// Each kind of alert passes its own time, so a health alert never delays a weight or PvP alert.
bool IsDue(double lastAlert) { return Clock::Now() >= lastAlert + OptionManager::OPTION_REPEAT_SOUND_VIBE; }

// An alert that is switched off does not restart its clock.
void Alert(bool vibrate, std::string_view soundPrefix, uint8_t soundType, double& lastAlert) {
  if (vibrate) Device::Vibrate();
  // Sound type 0 means no sound; any other number ends the clip's name, so "sfx_notice_pvp_" with
  // 2 plays "sfx_notice_pvp_2".
  if (soundType != 0) SoundManager::PlaySound(fmt::format("{}{}", soundPrefix, soundType), 1, true);
  if (vibrate || soundType != 0) lastAlert = Clock::Now();
}

}  // namespace

void OptionManager::OnCreate() {
  // The base class settles first which object is the instance; a second one stops here and loads
  // nothing.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  const auto host = Settings::Get<std::string>("options.contentHost", "");
  url_terms = host + "/web/terms_conditions.html";
  url_privacy = host + "/web/privacy_policy.html";
  LoadOption();
}

void OptionManager::OnStart() {
  // The records hold volumes as percentages and the sound manager takes fractions: 70 becomes 0.7.
  SoundManager::SetMusicVolume(environmentOption.bgm * 0.01f);
  SoundManager::SetSoundVolume(environmentOption.wave * 0.01f);
}

void OptionManager::LoadOption() {
  Load(AUTO_OPTION, autoOption);
  Load(ITEM_OPTION, itemOption);
  Load(SEARCH_OPTION, searchOption);
  Load(CONTROL_OPTION, controlOption);
  Load(ENVIRONMENT_OPTION, environmentOption);
  Load(OUTPUT_OPTION, outputOption);
  Load(CHATTING_OPTION, chattingOption);
  Load(NOTICE_OPTION, noticeOption);
  Load(EVENT_OPTION, eventOption);

  // Only a low-end device with no saved environment record loses its post effects. Saving creates
  // the key, so a player who later turns them on is not overruled at the next start.
  if (!Preferences::HasKey(ENVIRONMENT_OPTION) && Helpers::IsLowDevice()) {
    environmentOption.postEffect = 0;
    SaveEnvironmentOption();
  }
  // A stored rate outside 15 to 60 is pulled to the nearer bound before the device gets it: 0
  // becomes 15, 120 becomes 60.
  environmentOption.frame = std::clamp(environmentOption.frame, kMinFrameRate, kMaxFrameRate);
  Device::Facts().TargetFrameRate = environmentOption.frame;
  UnitTitleSetting.Set(outputOption.playerName != 0);
  NpcTitleSetting.Set(outputOption.npcName != 0);
  OtherPlayerTitleSetting.Set(outputOption.otherPCName != 0);
}

void OptionManager::SaveAutoOption() const { Save(AUTO_OPTION, autoOption); }
void OptionManager::SaveItemOption() const { Save(ITEM_OPTION, itemOption); }
void OptionManager::SaveSearchOption() const { Save(SEARCH_OPTION, searchOption); }
void OptionManager::SaveControllOption() const { Save(CONTROL_OPTION, controlOption); }
void OptionManager::SaveEnvironmentOption() const { Save(ENVIRONMENT_OPTION, environmentOption); }
void OptionManager::SaveOutputOption() const { Save(OUTPUT_OPTION, outputOption); }
void OptionManager::SaveChattingOption() const { Save(CHATTING_OPTION, chattingOption); }
void OptionManager::SaveNoticeOption() const { Save(NOTICE_OPTION, noticeOption); }
void OptionManager::SaveAccountOption() const { Save(ACCOUNT_OPTION, accountOption); }
void OptionManager::SaveEventOption() const { Save(EVENT_OPTION, eventOption); }

void OptionManager::OnFrame() {
  // Repeats stop outside the field, though a direct call to a check can still alert.
  if (!Battle::InstanceExists()) return;
  CheckNotice_HPRate(m_hpRate, false);
  CheckNotice_WeightRate(m_weightRate, false);
}

void OptionManager::CheckNotice_HPRate(float hpRate, bool force) {
  // The rate is kept before any test, so OnFrame also learns of a recovery and stops repeating.
  m_hpRate = hpRate;
  // The limit itself counts as critical: with hp_rate 30, a rate of 30 alerts and 31 does not.
  // Zero and the negative "not reported" value stay silent even when forced, as force skips only
  // the wait.
  if (hpRate <= 0 || hpRate > noticeOption.hp_rate || !(force || IsDue(notice_hp_prev_play_time))) return;
  Alert(noticeOption.hp_vibrate_on, "sfx_notice_hp_rate_", noticeOption.hp_sound_type, notice_hp_prev_play_time);
}

void OptionManager::CheckNotice_WeightRate(float weightRate, bool force) {
  m_weightRate = weightRate;
  // Here the limit is still quiet: with weight_rate 50, 50 is silent and 51 alerts. An unreported
  // negative rate can never exceed the unsigned limit, so it needs no test of its own.
  if (weightRate <= noticeOption.weight_rate || !(force || IsDue(notice_weight_prev_play_time))) return;
  Alert(noticeOption.weight_vibrate_on, "sfx_notice_weight_", noticeOption.weight_sound_type,
        notice_weight_prev_play_time);
}

void OptionManager::CheckNotice_PvP() {
  // No rate is kept for strikes, so OnFrame never repeats this alert; a long fight sounds again
  // only through new calls after the wait.
  if (!IsDue(notice_pvp_prev_play_time)) return;
  Alert(noticeOption.pk_vibrate_on, "sfx_notice_pvp_", noticeOption.pk_sound_type, notice_pvp_prev_play_time);
}

}  // namespace farland
