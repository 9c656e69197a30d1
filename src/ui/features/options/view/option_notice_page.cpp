/*
 * Ties the message, push and alert controls to the shared notice record. Each of the three alerts
 * has a limit or trigger in OptionManager and two dropdowns here, one for its sound and one for
 * its vibration. A new choice is played or felt at once as a preview, and a dropdown that is off
 * is dimmed.
 */
#include "ui/features/options/view/option_notice_page.h"

#include <fmt/format.h>

#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/device/device.h"
#include "engine/scene/layout_registry.h"
#include "platform/phone/phone_services.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr Color disabledColor{1, 1, 1, 0.2f};
constexpr Color enabledColor{1, 1, 1, 1};

OptionPage::Field NoticeByte(uint8_t NoticeOption::*member) { return OptionByte(&OptionManager::noticeOption, member); }

std::vector<std::string> SoundList() {
  // An entry's index is the stored sound type: 0 is off, and entry 3 reads "sound 3" and plays the
  // clip ending in 3.
  std::vector<std::string> list{TableManager::GetLocaleMessage("Option_SoundOff")};
  for (int sound = 1; sound <= Option_NoticePage::MAX_SOUND_OPTION; ++sound) {
    list.push_back(TableManager::GetLocaleMessage("Option_Sound") + std::to_string(sound));
  }
  return list;
}

std::vector<std::string> VibrationList() {
  // Index 0 is off and 1 is on, matching the byte that OptionManager tests as a flag.
  return {TableManager::GetLocaleMessage("Option_ShakeOff"), TableManager::GetLocaleMessage("Option_Shake") + "On"};
}

}  // namespace

FARLAND_COMPONENT(Option_NoticePage);

void Option_NoticePage::UpdateDropDownColor(Dropdown& dropDown) {
  dropDown.Label().SetColor(dropDown.Value() != 0 ? enabledColor : disabledColor);
}

void Option_NoticePage::ConfigureObservers() {
  RadioPair(_ItemGetGlobalMessageOn, _ItemGetGlobalMessageOff, NoticeByte(&NoticeOption::global_item_notice_on));
  // The choice is kept, so that the page shows it again; the push service registers the device or stops.
  RadioPair(_ReceivePushOn, _ReceivePushOff, NoticeByte(&NoticeOption::push_on), [this](int on) {
    // Setting up the page may also report the stored value; only a choice made after that may
    // reach the push service.
    if (_Init) Phone().Push->SetAutoTokenRegistration(on != 0);
  });
  RadioPair(_NightPushOn, _NightPushOff, NoticeByte(&NoticeOption::night_push_on));
  // With factor 1 the slider already runs in percent, the unit in which OptionManager compares the
  // rates.
  PercentSlider(_HPSlider, _HPValue, 1, NoticeByte(&NoticeOption::hp_rate));
  PercentSlider(_WeightSlider, _WeightValue, 1, NoticeByte(&NoticeOption::weight_rate));

  // The entries must exist before the choices are bound below, or a stored index would have
  // nothing to select.
  for (const Ref<Dropdown>& dropdown : {Dropdowns()[0], Dropdowns()[2], Dropdowns()[4]})
    dropdown->SetOptions(SoundList());
  for (const Ref<Dropdown>& dropdown : {Dropdowns()[1], Dropdowns()[3], Dropdowns()[5]}) {
    dropdown->SetOptions(VibrationList());
  }
  SoundChoice(_HPSoundSetting, &NoticeOption::hp_sound_type, "sfx_notice_hp_rate_");
  VibrationChoice(_HPVibeSetting, &NoticeOption::hp_vibrate_on);
  SoundChoice(_WeightSoundSetting, &NoticeOption::weight_sound_type, "sfx_notice_weight_");
  VibrationChoice(_WeightVibeSetting, &NoticeOption::weight_vibrate_on);
  SoundChoice(_PKSoundSetting, &NoticeOption::pk_sound_type, "sfx_notice_pvp_");
  VibrationChoice(_PKVibeSetting, &NoticeOption::pk_vibrate_on);
}

// The prefix has to match the one OptionManager uses for the same alert, or the preview would
// differ from the real sound. The callback keeps its own copies of the prefix and the dropdown
// reference, as it outlives this call.
void Option_NoticePage::SoundChoice(const Ref<Dropdown>& dropdown, uint8_t NoticeOption::*member, std::string prefix) {
  Choice(dropdown, NoticeByte(member), [this, dropdown, prefix = std::move(prefix)](int index) {
    if (_Init && index > 0) SoundManager::PlaySound(prefix + std::to_string(index), 1, true);
    UpdateDropDownColor(*dropdown);
  });
}

void Option_NoticePage::VibrationChoice(const Ref<Dropdown>& dropdown, uint8_t NoticeOption::*member) {
  Choice(dropdown, NoticeByte(member), [this, dropdown](int index) {
    // Opening the page must not shake the device, and neither must choosing "off".
    if (_Init && index > 0) Device::Vibrate();
    UpdateDropDownColor(*dropdown);
  });
}

std::array<Ref<Dropdown>, 6> Option_NoticePage::Dropdowns() const {
  // Sounds stand at even places and vibrations at odd ones; ConfigureObservers fills the lists by
  // these positions.
  return {_HPSoundSetting, _HPVibeSetting, _WeightSoundSetting, _WeightVibeSetting, _PKSoundSetting, _PKVibeSetting};
}

void Option_NoticePage::OnStart() {
  // The base class goes first so that the dropdowns hold their stored values when they are
  // coloured.
  OptionPage::OnStart();
  for (const Ref<Dropdown>& dropdown : Dropdowns()) UpdateDropDownColor(*dropdown);
}

void Option_NoticePage::OnEnable() {
  ShowPercent(_HPSlider, _HPValue, 1, NoticeByte(&NoticeOption::hp_rate));
  ShowPercent(_WeightSlider, _WeightValue, 1, NoticeByte(&NoticeOption::weight_rate));
}

}  // namespace farland
