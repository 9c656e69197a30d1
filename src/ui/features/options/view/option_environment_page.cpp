/*
 * Ties sound, frame rate, post effect and idle-time controls to the shared environment record,
 * with callbacks that apply most choices on the spot.
 */
#include "ui/features/options/view/option_environment_page.h"

#include "engine/canvas/widgets.h"
#include "engine/device/device.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "world/sound/sound_manager.h"

namespace farland {

FARLAND_COMPONENT(Option_EnviromentPage);

void Option_EnviromentPage::ConfigureObservers() {
  const auto field = [](uint8_t EnvironmentOption::*member) {
    return OptionByte(&OptionManager::environmentOption, member);
  };
  // The callback gets the slider's fraction while the record keeps a percentage: 0.7 is played and
  // 70 is stored, which OptionManager turns back into 0.7 at the next start.
  PercentSlider(_BgmSlider, _BgmValue, 100, field(&EnvironmentOption::bgm),
                [](float volume) { SoundManager::SetMusicVolume(volume); });
  PercentSlider(_WavSlider, _WavValue, 100, field(&EnvironmentOption::wave),
                [](float volume) { SoundManager::SetSoundVolume(volume); });
  // The byte holds the rate itself, and loading clamps it to 15 to 60, so a choice outside that
  // range would not survive a restart.
  RadioGroup({_Frame15, _Frame30, _Frame60}, {15, 30, 60}, field(&EnvironmentOption::frame),
             [](int rate) { Device::Facts().TargetFrameRate = rate; });
  RadioPair(_PostEffectOn, _PostEffectOff, field(&EnvironmentOption::postEffect),
            [](int on) { Battle::UsePostEffect(on != 0); });
  // Any stored value but 1 to 3 shows "never".
  RadioGroup({_Time1, _Time2, _Time3, _TimeNo}, {1, 2, 3, 0}, field(&EnvironmentOption::energy));
}

}  // namespace farland
