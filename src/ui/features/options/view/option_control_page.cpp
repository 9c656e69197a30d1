/*
 * Ties the quick-slot, joystick, invitation and limit controls to bytes of the shared control
 * record. The joystick choice also reaches a running field at once, and the health limit is read
 * again whenever the page is enabled.
 */
#include "ui/features/options/view/option_control_page.h"

#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"

namespace farland {
namespace {

OptionPage::Field ControlByte(uint8_t ControlOption::*member) {
  return OptionByte(&OptionManager::controlOption, member);
}

}  // namespace

FARLAND_COMPONENT(Option_ControlPage);

void Option_ControlPage::ConfigureObservers() {
  // Both pairs show their first toggle for 1 alone, and the other for anything else.
  RadioGroup({_QuickSlotBuffAuto, _QuickSlotBuffMove}, {1, 0}, ControlByte(&ControlOption::quickslotBuffAuto));
  RadioGroup({_SafeZoneOn, _SafeZoneOff}, {1, 0}, ControlByte(&ControlOption::quickslotSafeZone));
  RadioPair(_QuickSlotLockOn, _QucikSlotLockOff, ControlByte(&ControlOption::quickslotDrag));
  RadioPair(_VirtualPadOn, _VirtualPadOff, ControlByte(&ControlOption::virtualPad), [](int on) {
    // Outside the field there is no joystick to switch, so the choice is only stored.
    if (const auto battle = Battle::Instance()) battle->ShowLeftJoystick(on != 0);
  });
  RadioGroup({_InviteAll, _InviteFriendGuild, _InviteOff}, {0, 1, 2}, ControlByte(&ControlOption::partyInvite));
  RadioPair(_TeleportMoveOn, _TeleportMoveOff, ControlByte(&ControlOption::teleportAuto));
  // The factor 100 turns the slider's fraction into the stored percentage: 0.35 is kept as 35.
  // OnEnable must use the same factor.
  PercentSlider(_HpLimitSlider, _HpLimitPercent, 100, ControlByte(&ControlOption::hpPercent));
  PercentSlider(_MpLimitSlider, _MpLimitPercent, 100, ControlByte(&ControlOption::mpPercent));
  Check(_BuffMpOn, ControlByte(&ControlOption::buffAuto));
}

void Option_ControlPage::OnEnable() {
  ShowPercent(_HpLimitSlider, _HpLimitPercent, 100, ControlByte(&ControlOption::hpPercent));
}

}  // namespace farland
