#pragma once

#include "ui/features/options/view/option_page.h"

namespace farland {

// What the field shows: the player panel's numbers, name titles, loot names, species, hit effects, gains and camera
// shake. The panel and the title layers follow at once; the effects from their next showing on.
class Option_OutputPage : public OptionPage {
 private:
  void ConfigureObservers() override;

  Control<Toggle> _CharacterInfoOn{this, "CharacterInfoOn"};
  Control<Toggle> _CharacterInfoOff{this, "CharacterInfoOff"};
  Control<Toggle> _CharacterNameOn{this, "CharacterNameOn"};
  Control<Toggle> _CharacterNameOff{this, "CharacterNameOff"};
  Control<Toggle> _DropItemOn{this, "DropItemOn"};
  Control<Toggle> _DropItemOff{this, "DropItemOff"};
  Control<Toggle> _NpcNameOn{this, "NpcNameOn"};
  Control<Toggle> _NpcNameOff{this, "NpcNameOff"};
  Control<Toggle> _OtherPCNameOn{this, "OtherPCNameOn"};
  Control<Toggle> _OtherPCNameOff{this, "OtherPCNameOff"};
  Control<Toggle> _NpcSpeciesOn{this, "NpcSpeciesOn"};
  Control<Toggle> _NpcSpeciesOff{this, "NpcSpeciesOff"};
  Control<Toggle> _CriticalFXOn{this, "CriticalFXOn"};
  Control<Toggle> _CriticalFXOff{this, "CriticalFXOff"};
  Control<Toggle> _EvadeFXOn{this, "EvadeFXOn"};
  Control<Toggle> _EvadeFXOff{this, "EvadeFXOff"};
  Control<Toggle> _DamageFXOn{this, "DamageFXOn"};
  Control<Toggle> _DamageFXOff{this, "DamageFXOff"};
  Control<Toggle> _ExpFXOn{this, "ExpFXOn"};
  Control<Toggle> _ExpFXOff{this, "ExpFXOff"};
  Control<Toggle> _GoldFXOn{this, "GoldFXOn"};
  Control<Toggle> _GoldFXOff{this, "GoldFXOff"};
  Control<Toggle> _CameraShakeOn{this, "CameraShakeOn"};
  Control<Toggle> _CameraShakeOff{this, "CameraShakeOff"};
};

}  // namespace farland
