#pragma once

#include "ui/features/options/view/option_page.h"

namespace farland {

// Quick slots and controls: automatic buffs, use in safe zones, the bar's lock, the joystick, who may invite the
// player, hunting on after a teleport, and the HP and MP limits of automatic use.
class Option_ControlPage : public OptionPage {
 private:
  void ConfigureObservers() override;
  // The power-saving screen changes the HP limit too.
  void OnEnable() override;

  Control<Toggle> _QuickSlotBuffMove{this, "QuickSlotBuffMove"};
  Control<Toggle> _QuickSlotBuffAuto{this, "QuickSlotBuffAuto"};
  Control<Toggle> _SafeZoneOn{this, "SafeZoneOn"};
  Control<Toggle> _SafeZoneOff{this, "SafeZoneOff"};
  Control<Toggle> _QuickSlotLockOn{this, "QuickSlotLockOn"};
  Control<Toggle> _QucikSlotLockOff{this, "QucikSlotLockOff"};
  Control<Toggle> _VirtualPadOn{this, "VirtualPadOn"};
  Control<Toggle> _VirtualPadOff{this, "VirtualPadOff"};
  Control<Toggle> _InviteAll{this, "InviteAll"};
  Control<Toggle> _InviteFriendGuild{this, "InviteFriendGuild"};
  Control<Toggle> _InviteOff{this, "InviteOff"};
  Control<Toggle> _TeleportMoveOn{this, "TeleportMoveOn"};
  Control<Toggle> _TeleportMoveOff{this, "TeleportMoveOff"};
  Control<Text> _HpLimitPercent{this, "HpLimitPercent"};
  Control<Slider> _HpLimitSlider{this, "HpLimitSlider"};
  Control<Text> _MpLimitPercent{this, "MpLimitPercent"};
  Control<Slider> _MpLimitSlider{this, "MpLimitSlider"};
  Control<Toggle> _BuffMpOn{this, "BuffMpOn"};
};

}  // namespace farland
