/*
 * Sounds and vibrates when the player's health runs low, the load grows heavy or another player
 * hurts her. Events bring fresh health values and hits, while the frame update checks the last
 * known health and weight again, so those alerts repeat as long as the condition holds. Each kind
 * of alert keeps its own time of last play, which spaces the repeats.
 */
#include "ui/features/options/state/option_alerts.h"

#include <fmt/format.h>

#include "data/state/option_manager.h"
#include "engine/device/device.h"
#include "field/battle.h"
#include "field/hud_control_ui.h"
#include "foundation/facts.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

bool IsDue(double lastAlert) { return Clock::Now() >= lastAlert + OptionAlerts::OPTION_REPEAT_SOUND_VIBE; }

// An alert that is switched off does not restart its clock.
void Alert(bool vibrate, std::string_view soundPrefix, uint8_t soundType, double& lastAlert) {
  if (vibrate) Device::Vibrate();
  if (soundType != 0) SoundManager::PlaySound(fmt::format("{}{}", soundPrefix, soundType), 1, true);
  if (vibrate || soundType != 0) lastAlert = Clock::Now();
}

const NoticeOption& Notices() { return OptionManager::Instance()->noticeOption; }

}  // namespace

void OptionAlerts::OnCreate() {
  // The base must run first, since it settles which object is the instance; a duplicate leaves
  // before subscribing, so no event is alerted twice.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Hear<OwnHpRateShown>(this, [this](const OwnHpRateShown& shown) { CheckNotice_HPRate(shown.percent, true); });
  Hear<OwnUnitHurtByPlayer>(this, [this] { CheckNotice_PvP(); });
}

void OptionAlerts::OnStart() {
  const EnvironmentOption& environment = OptionManager::Instance()->environmentOption;
  SoundManager::SetMusicVolume(environment.bgm * 0.01f);
  SoundManager::SetSoundVolume(environment.wave * 0.01f);
}

void OptionAlerts::OnFrame() {
  // The remembered rates are checked again only while a battle exists.
  if (!Battle::InstanceExists()) return;
  CheckNotice_HPRate(m_hpRate, false);
  CheckNotice_WeightRate(m_weightRate, false);
}

void OptionAlerts::CheckNotice_HPRate(float hpRate, bool force) {
  // Stored before any check, so the frame update works from the latest rate even when this call
  // stays silent.
  m_hpRate = hpRate;
  const NoticeOption& notice = Notices();
  // The limit itself counts as low: with hp_rate 30, a rate of 30 alerts and 31 does not. Zero
  // stays silent. Force skips only the waiting time, not these bounds.
  if (hpRate <= 0 || hpRate > notice.hp_rate || !(force || IsDue(notice_hp_prev_play_time))) return;
  Alert(notice.hp_vibrate_on, "sfx_notice_hp_rate_", notice.hp_sound_type, notice_hp_prev_play_time);
}

void OptionAlerts::CheckNotice_WeightRate(float weightRate, bool force) {
  m_weightRate = weightRate;
  const NoticeOption& notice = Notices();
  // Here the limit itself is still quiet: with weight_rate 80, only a rate above 80 alerts.
  if (weightRate <= notice.weight_rate || !(force || IsDue(notice_weight_prev_play_time))) return;
  Alert(notice.weight_vibrate_on, "sfx_notice_weight_", notice.weight_sound_type, notice_weight_prev_play_time);
}

void OptionAlerts::CheckNotice_PvP() {
  if (!IsDue(notice_pvp_prev_play_time)) return;
  const NoticeOption& notice = Notices();
  Alert(notice.pk_vibrate_on, "sfx_notice_pvp_", notice.pk_sound_type, notice_pvp_prev_play_time);
}

}  // namespace farland
