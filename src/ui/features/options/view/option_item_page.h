#pragma once

#include "ui/features/options/view/option_page.h"

namespace farland {

// What automatic hunting picks up: the weight limit, the lowest grades, the kinds of item and whether loot comes
// before monsters.
class Option_ItemPage : public OptionPage {
 private:
  void ConfigureObservers() override;

  Control<Toggle> _Weight49{this, "Weight49"};
  Control<Toggle> _Weight79{this, "Weight79"};
  Control<Toggle> _WeightNoLimit{this, "WeightNoLimit"};
  Control<Toggle> _Normal{this, "Normal"};
  Control<Toggle> _High{this, "High"};
  Control<Toggle> _Lair{this, "Lair"};
  Control<Toggle> _ButtonNormal{this, "ButtonNormal"};
  Control<Toggle> _ButtonHigh{this, "ButtonHigh"};
  Control<Toggle> _ButtonLair{this, "ButtonLair"};
  Control<Toggle> _PotionItemGetOn{this, "PotionItemGetOn"};
  Control<Toggle> _PotionItemGetOff{this, "PotionItemGetOff"};
  Control<Toggle> _ScrollItemToggle{this, "ScrollItemToggle"};
  Control<Toggle> _BufflItemToggle{this, "BufflItemToggle"};
  Control<Toggle> _MakeItemToggle{this, "MakeItemToggle"};
  Control<Toggle> _PolyItemToggle{this, "PolyItemToggle"};
  Control<Toggle> _ItemOrderOn{this, "ItemOrderOn"};
  Control<Toggle> _ItemOrderOff{this, "ItemOrderOff"};
};

}  // namespace farland
