#pragma once

#include <string_view>

#include "foundation/singleton.h"

namespace farland {

// The alerts that the player's notice settings govern: a vibration and a sound when the health runs low, the bag grows
// heavy or another player strikes, and the volumes that the settings give the music and the sounds. While the last
// rate reported stays critical in the field, its alert repeats by itself.
class OptionAlerts : public SingletonClass<OptionAlerts> {
 public:
  // The seconds between two unforced alerts of one kind.
  static constexpr float OPTION_REPEAT_SOUND_VIBE = 10;

  // Rates are percentages.
  void CheckNotice_HPRate(float hpRate, bool force);
  void CheckNotice_WeightRate(float weightRate, bool force);
  void CheckNotice_PvP();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  double notice_pvp_prev_play_time = 0;
  double notice_hp_prev_play_time = 0;
  double notice_weight_prev_play_time = 0;
  float m_hpRate = -1;  // Not yet reported.
  float m_weightRate = -1;
};

}  // namespace farland
