// Which lines each tab shows, kept per account and character on the device.

#include "engine/canvas/widgets.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {

// Shows, locks and saves the choice of line kinds for each chat tab. The twelve checkboxes are
// handled as one array, whose order must match that of the stored values and of the locked flags.
// Choosing an option tab sets m_chatTapTypeOption and loads its values into the boxes and into the
// _TapOptions record, which the message filter reads. A change by the player reads the boxes back,
// stores them and updates that record. Code that fills the boxes sets them silently, so that
// loading does not trigger a save.
std::array<Toggle*, 12> Chatting::Checkboxes() const {
  return {&*_CheckboxWorld,  &*_CheckboxNormal,       &*_CheckboxWhisper,   &*_CheckboxParty,
          &*_CheckboxTeam,   &*_CheckboxGuild,        &*_CheckboxGuildAlly, &*_CheckboxItemGet,
          &*_CheckboxExpGet, &*_CheckboxWorldItemGet, &*_CheckboxConnect,   &*_CheckboxEtcTip};
}

// The order must match kOptionTabs, since BindOptions and FindOptionTap pair the two by index.
std::array<Toggle*, 9> Chatting::OptionTabToggles() const {
  return {&*_ToggleAllOption,     &*_ToggleWorldOption,     &*_ToggleNormalOption,
          &*_ToggleWhisperOption, &*_TogglePartyOption,     &*_ToggleTeamOption,
          &*_ToggleGuildOption,   &*_ToggleGuildAllyOption, &*_ToggleSystemOption};
}

void Chatting::BindOptions() {
  _OptionBtn->Listen(this, [this] { OnClick_OptionBtn(); });
  _ChattingOptionCloseBtn->Listen(this, [this] { OnClick_ChattingOptionCloseBtn(); });
  const auto toggles = OptionTabToggles();
  for (size_t i = 0; i < toggles.size(); ++i) {
    toggles[i]->Listen(this, [this, tab = kOptionTabs[i]](bool on) {
      if (on) OnValueChanged_OptionTab(tab);
    });
  }
  _CheckboxAll->Listen(this, [this] { OnValueChanged_CheckboxAll(); });
  // One handler serves all twelve boxes: it saves the whole set, so it need not know which one
  // changed.
  for (Toggle* box : Checkboxes()) box->Listen(this, [this] { OnValueChanged_Checkbox(); });
}

// Gives null for a tab that has no record, so callers must check the result.
const ChattingTapOption* Chatting::FindTapOption(TBL::ChattingType tab) const {
  const auto record = std::ranges::find(_TapOptions, tab, &ChattingTapOption::tapType);
  return record == _TapOptions.end() ? nullptr : &*record;
}

TapOptionValues Chatting::CheckboxValues() const {
  TapOptionValues values{};
  const auto boxes = Checkboxes();
  for (size_t i = 0; i < boxes.size(); ++i) values[i] = boxes[i]->IsOn();
  return values;
}

void Chatting::LoadTapOption(TBL::ChattingType tab) {
  OnCheckboxAll(false);
  const TapOptionValues values = LoadTapOptionValues(tab);
  const auto boxes = Checkboxes();
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetOnSilently(values[i]);
  if (const auto record = std::ranges::find(_TapOptions, tab, &ChattingTapOption::tapType);
      record != _TapOptions.end()) {
    CopyInto(*record, values);
  }
  // The locks come last, so a locked box ends up ticked whatever value was stored for it.
  SetDefaultTapOption(tab);
}

void Chatting::SaveTapOption(TBL::ChattingType tab) {
  // The values come from the boxes on screen, so the tab passed in must be the one whose options
  // they show.
  const TapOptionValues values = CheckboxValues();
  SaveTapOptionValues(tab, values);
  if (const auto record = std::ranges::find(_TapOptions, tab, &ChattingTapOption::tapType);
      record != _TapOptions.end()) {
    CopyInto(*record, values);
  }
  // The open box follows at once.
  for (ChannelBox& box : _Boxes) {
    if (box.object->ActiveInHierarchy()) ShowBox(box);
  }
}

void Chatting::SetDefaultTapOption(TBL::ChattingType tab) {
  const TapOptionValues locked = LockedTapOption(tab);
  const auto boxes = Checkboxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (locked[i]) boxes[i]->SetOnSilently(true);
    // Boxes that are not locked must be enabled again, because the same twelve serve each option
    // tab and the tab shown before may have locked others.
    boxes[i]->SetInteractable(!locked[i]);
  }
}

void Chatting::OnClick_OptionBtn() {
  _OptionBtnNotice->SetActive(false);
  if (_ChattingOptionObj->ActiveSelf()) {
    SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
    _ChattingOptionObj->SetActive(false);
    return;
  }
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
  _ChattingOptionObj->SetActive(true);
  OnCheckboxAll(false);
  // The panel opens on the options of the chat tab in use. Its object is made active first, and
  // the routine started next applies the locks again once the panel is really visible.
  FindOptionTap(m_chatTapType);
  StartRoutine(CheckDefaultTapOption(m_chatTapType));
}

void Chatting::OnClick_ChattingOptionCloseBtn() {
  if (_ChattingOptionObj->ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  _ChattingOptionObj->SetActive(false);
  _FindBlockUserObj->SetActive(false);
}

void Chatting::FindOptionTap(TBL::ChattingType kind) {
  const auto tab = std::ranges::find(kOptionTabs, kind);
  // A chat tab without options of its own leaves the option tab as it was.
  if (tab == kOptionTabs.end()) return;
  Toggle& toggle = *OptionTabToggles()[tab - kOptionTabs.begin()];
  // This set is not silent: the toggle's listener is what loads the tab.
  if (!toggle.IsOn()) toggle.SetOn(true);
}

Routine Chatting::CheckDefaultTapOption(TBL::ChattingType tab) {
  co_await Until([this] { return _ChattingOptionObj->ActiveInHierarchy(); });
  SetDefaultTapOption(tab);
}

void Chatting::OnValueChanged_OptionTab(TBL::ChattingType tab) {
  _ChattingOptionCheckbox->SetActive(true);
  _ChattingOptionCheckboxBg->SetActive(true);
  _BlockObj->SetActive(false);
  // Later saves go to this tab, so it has to change together with the boxes that LoadTapOption
  // fills.
  m_chatTapTypeOption = tab;
  LoadTapOption(tab);
}

void Chatting::OnValueChanged_CheckboxAll() {
  const bool value = _CheckboxAll->IsOn();
  const auto boxes = Checkboxes();
  const TapOptionValues locked = LockedTapOption(m_chatTapTypeOption);
  // The first kChannelFlagCount boxes are the ones that can be locked here: clearing everything
  // leaves a locked one as it is.
  for (int i = 0; i < kChannelFlagCount; ++i) {
    if (!locked[i]) boxes[i]->SetOnSilently(value);
  }
  // On the system tab the boxes after the channel flags keep their state, whatever the player does
  // with the common checkbox.
  if (m_chatTapTypeOption != TBL::ChattingType_SystemWorld) {
    for (size_t i = kChannelFlagCount; i < boxes.size(); ++i) boxes[i]->SetOnSilently(value);
  }
  // The boxes were set silently, so the whole change is stored once instead of once per box.
  SaveTapOption(m_chatTapTypeOption);
}

void Chatting::OnValueChanged_Checkbox() {
  SaveTapOption(m_chatTapTypeOption);
  // A set picked box by box is no longer "all", so the common checkbox is cleared, silently,
  // without touching the others.
  OnCheckboxAll(false);
}

void Chatting::OnCheckboxAll(bool value) { _CheckboxAll->SetOnSilently(value); }

}  // namespace farland
