#pragma once

#include <array>

#include "ui/features/options/view/option_page.h"

namespace farland {

// Push notices, the global item notices, and the three alerts (low HP, a heavy bag, another player's attack), each
// with a sound and a vibration; choosing one plays it once.
class Option_NoticePage : public OptionPage {
 public:
  // The alert sounds after the "off" entry.
  static constexpr int MAX_SOUND_OPTION = 2;

  static void UpdateDropDownColor(Dropdown& dropDown);

 private:
  void ConfigureObservers() override;
  void OnStart() override;
  // The thresholds as last stored, however often the page is shown.
  void OnEnable() override;
  void SoundChoice(const Ref<Dropdown>& dropdown, uint8_t NoticeOption::*member, std::string prefix);
  void VibrationChoice(const Ref<Dropdown>& dropdown, uint8_t NoticeOption::*member);
  // Sound and vibration of each alert in turn: HP, weight, another player.
  std::array<Ref<Dropdown>, 6> Dropdowns() const;

  Control<Toggle> _ReceivePushOn{this, "ReceivePushOn"};
  Control<Toggle> _ReceivePushOff{this, "ReceivePushOff"};
  Control<Toggle> _NightPushOn{this, "NightPushOn"};
  Control<Toggle> _NightPushOff{this, "NightPushOff"};
  Control<Toggle> _ItemGetGlobalMessageOn{this, "ItemGetGlobalMessageOn"};
  Control<Toggle> _ItemGetGlobalMessageOff{this, "ItemGetGlobalMessageOff"};
  Control<Dropdown> _HPSoundSetting{this, "HPSoundSetting"};
  Control<Dropdown> _HPVibeSetting{this, "HPVibeSetting"};
  Control<Text> _HPValue{this, "HPValue"};
  Control<Slider> _HPSlider{this, "HPSlider"};
  Control<Dropdown> _WeightSoundSetting{this, "WeightSoundSetting"};
  Control<Dropdown> _WeightVibeSetting{this, "WeightVibeSetting"};
  Control<Text> _WeightValue{this, "WeightValue"};
  Control<Slider> _WeightSlider{this, "WeightSlider"};
  Control<Dropdown> _PKSoundSetting{this, "PKSoundSetting"};
  Control<Dropdown> _PKVibeSetting{this, "PKVibeSetting"};
};

}  // namespace farland
