#pragma once

#include "ui/features/options/view/option_page.h"

namespace farland {

// Music and effect volumes, the frame rate, the idle time before power saving and the camera's post effects. The
// volumes, the frame rate and the post effects follow the controls at once, before the record is even written.
class Option_EnviromentPage : public OptionPage {
 private:
  void ConfigureObservers() override;

  Control<Slider> _BgmSlider{this, "BgmSlider"};
  Control<Text> _BgmValue{this, "BgmValue"};
  Control<Slider> _WavSlider{this, "WavSlider"};
  Control<Text> _WavValue{this, "WavValue"};
  Control<Toggle> _Frame15{this, "Frame15"};
  Control<Toggle> _Frame30{this, "Frame30"};
  Control<Toggle> _Frame60{this, "Frame60"};
  Control<Toggle> _PostEffectOn{this, "PostEffectOn"};
  Control<Toggle> _PostEffectOff{this, "PostEffectOff"};
  Control<Toggle> _TimeNo{this, "TimeNo"};
  Control<Toggle> _Time1{this, "Time1"};
  Control<Toggle> _Time2{this, "Time2"};
  Control<Toggle> _Time3{this, "Time3"};
};

}  // namespace farland
