// Chat macros: ten prepared lines with an emoticon and a channel, and the cool time they share with emoticons.

#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "ui/features/chat/view/chat_rows.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/chat/view/emotion_ui.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Lists the chat macros, edits them and sends them. _NowChattingMacro is the working copy of the
// macro being edited: SettingMacroEdit fills it from a row, each edit changes one field of it, and
// SaveMacro masks the text, stores the macro and refreshes its row. Sending puts the text on the
// macro's channel and then asks for its emoticon. m_isBlockEmotion locks sending and the send
// buttons until a timer of kSendCoolTime releases them.
constexpr double kSendCoolTime = 3;

}  // namespace

void Chatting::BindMacros() {
  _MacroOptionCloseBtn->Listen(this, [this] { OnClick_MacroOptionCloseBtn(); });
  // The place in this array is the channel number that a macro stores: 0 normal, 1 party, 2 guild.
  // SettingMacroEdit and the switch in SendMacro rely on the same order.
  const std::array<Toggle*, 3> channels{&*_ToggleMacroOptionNormal, &*_ToggleMacroOptionParty,
                                        &*_ToggleMacroOptionGuild};
  for (int channel = 0; channel < 3; ++channel) {
    channels[channel]->Listen(this, [this, channel](bool on) {
      // A toggle going off must not save, or the channel just left could overwrite the one just
      // chosen.
      if (on) OnValueChanged_ToggleMacroOption(channel);
    });
  }
  _MacroEditInputField->EditEnded.Subscribe(this, [this](const std::string&) { MacroEditInput(); });
}

void Chatting::OpenMacroMenu() {
  if (!Opened()) OpenChattingView(true);
  // The toggle is set silently and its handler called by hand, so the list is built even if the
  // toggle was already on. It must be set first, because the handler returns when it is off.
  _ToggleMacro->SetOnSilently(true);
  OnValueChanged_ToggleMacro();
}

void Chatting::OnValueChanged_ToggleMacro() {
  if (!_ToggleMacro->IsOn()) return;
  MakeChattingMacroList();
  ShowMenu(*_MacroObj);
}

void Chatting::MakeChattingMacroList() {
  std::vector<ChattingMacro> macros;
  for (int slot = 0; slot < _macroMaxCount; ++slot) macros.push_back(LoadMacro(slot));
  _chattingMacroList.Show(macros);
  // The rows just shown take over the current lock, so a list opened during the cool time offers
  // no working send button.
  SetBlockEmotion(m_isBlockEmotion);
}

void Chatting::SaveMacro(ChattingMacro macro) {
  // The macro came by value, so masking leaves the caller's text alone. It must be stored before
  // the row is refreshed, because UpdateChattingMacro reads the slot back with LoadMacro.
  macro.MacroString = SlangChange(macro.MacroString);
  StoreMacro(macro);
  // The working copy takes the masked text, so a later change of emoticon or channel saves what is
  // already stored.
  if (macro.Number == _NowChattingMacro.Number) _NowChattingMacro.MacroString = macro.MacroString;
  UpdateChattingMacro(macro.Number);
}

void Chatting::UpdateChattingMacro(int slot) {
  if (const auto row = _chattingMacroList.RowAt(slot)) row->SettingView(LoadMacro(slot));
}

void Chatting::OpenMacroEdit(MacroChattingView& row) {
  ClearChattingMacroListSelect();
  SettingMacroEdit(row);
  _MacroOptionObj->SetActive(true);
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
}

void Chatting::SettingMacroEdit(const MacroChattingView& row) {
  _NowChattingMacro = row.ChattingMacroData();
  for (int slot = 0; slot < _chattingMacroList.Count(); ++slot) {
    if (const auto each = _chattingMacroList.RowAt(slot)) each->OnSelect(slot == _NowChattingMacro.Number);
  }
  MakeHaveEmotionList(_NowChattingMacro.EmotionIndex);
  const std::array<Toggle*, 3> channels{&*_ToggleMacroOptionNormal, &*_ToggleMacroOptionParty,
                                        &*_ToggleMacroOptionGuild};
  for (int channel = 0; channel < 3; ++channel) {
    // Set silently, as is the text below: a heard change would save the macro while it is merely
    // being loaded.
    channels[channel]->SetOnSilently(channel == _NowChattingMacro.ChattingTapIndex);
  }
  _MacroEditInputField->SetTextSilently(_NowChattingMacro.MacroString);
}

void Chatting::MakeHaveEmotionList(int32_t selected) {
  _macroEditEmotionList.Show(UserInfo::Instance()->EmotionList, &Chatting::IsChatEmotion);
  // The mark is set after the list is filled. An emoticon that is not among the rows marks none of
  // them, and the macro keeps its index.
  SelectMacroEditEmotion(selected);
}

void Chatting::SelectMacroEditEmotion(int32_t index) {
  for (int row = 0; row < _macroEditEmotionList.Count(); ++row) {
    if (const auto choice = _macroEditEmotionList.RowAt(row)) choice->SetSelected(choice->EmotionIndex() == index);
  }
}

void Chatting::SetEditMacroEmotion(int32_t emotionIndex) {
  _NowChattingMacro.EmotionIndex = emotionIndex;
  SelectMacroEditEmotion(emotionIndex);
  SaveMacro(_NowChattingMacro);
}

void Chatting::OnValueChanged_ToggleMacroOption(int channel) {
  _NowChattingMacro.ChattingTapIndex = channel;
  SaveMacro(_NowChattingMacro);
}

void Chatting::MacroEditInput() {
  const std::string text = _MacroEditInputField->GetText();
  // An emptied field saves nothing: the macro keeps its last text.
  if (text.empty()) return;
  _NowChattingMacro.MacroString = text;
  SaveMacro(_NowChattingMacro);
}

void Chatting::ClearChattingMacroListSelect() {
  for (int slot = 0; slot < _chattingMacroList.Count(); ++slot) {
    if (const auto row = _chattingMacroList.RowAt(slot)) row->OnSelect(false);
  }
}

void Chatting::CloseMacroEdit() {
  // SendMacro also closes the edit panel without asking whether it is open, so the sound depends
  // on the panel being visible.
  if (_MacroOptionObj->ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  _MacroOptionObj->SetActive(false);
}

void Chatting::OnClick_MacroOptionCloseBtn() {
  ClearChattingMacroListSelect();
  CloseMacroEdit();
}

// No channel cost, party or guild is checked here: the server decides.
void Chatting::SendMacro(const MacroChattingView& row) {
  if (m_isBlockEmotion) return;
  const ChattingMacro& macro = row.ChattingMacroData();
  // A chat ban holds back the text alone; the emoticon below is still requested.
  if (m_blockChatting) {
    ShowChatBanRefusal();
  } else {
    switch (macro.ChattingTapIndex) {
      case 2: ReqSendGuildChatting(macro.MacroString); break;
      case 1: ReqSendPartyChatting(macro.MacroString); break;
      case 0: ReqSendNormalChatting(macro.MacroString); break;
      default: break;
    }
  }
  EmotionUI::ReqSendEmotion(macro.EmotionIndex);
  ClearChattingMacroListSelect();
  CloseMacroEdit();
}

void Chatting::ActiveCooltimeSendMacro() {
  SetBlockEmotion(true);
  // The older timer must go first: if the lock is set at 0 and again at 2, that timer would
  // release it at 3 instead of 5.
  _CoolTimeRelease.Cancel();
  _CoolTimeRelease = After(this, kSendCoolTime, [this] { ReleaseCoolTimeLock(); });
}

void Chatting::ReleaseCoolTimeLock() { SetBlockEmotion(false); }

// The flag and the buttons change together. The flag matters by itself too, since SendMacro checks
// it and MakeChattingMacroList applies it to new rows.
void Chatting::SetBlockEmotion(bool value) {
  m_isBlockEmotion = value;
  for (int slot = 0; slot < _chattingMacroList.Count(); ++slot) {
    if (const auto row = _chattingMacroList.RowAt(slot)) row->OnSendBtn(!value);
  }
}

}  // namespace farland
