// The emoticon menu of the chat panel and the window that chooses its quick emoticons.

#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "ui/features/chat/view/chat_rows.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {

void Chatting::BindEmotions() {
  _EmotionOptionBtn->Listen(this, [this] { OnClick_EmotionOptionBtn(); });
  _EmotionOptionCloseBtn->Listen(this, [this] { CloseEmotionOptionWindow(); });
}

void Chatting::LoadQuickEmotion() {
  _QuickEmotionList = ParseQuickEmotions(SafePlayerPrefs::GetString(QuickEmotionKey()));
}

void Chatting::StoreQuickEmotion() const {
  SafePlayerPrefs::SetString(QuickEmotionKey(), FormatQuickEmotions(_QuickEmotionList));
}

void Chatting::OpenEmotionMenu() {
  if (!Opened()) OpenChattingView(true);
  _ToggleEmotion->SetOnSilently(true);
  OnValueChanged_ToggleEmotion();
}

void Chatting::OnValueChanged_ToggleEmotion() {
  if (!_ToggleEmotion->IsOn()) return;
  MakeQuickEmotionList();
  ShowMenu(*_EmotionObj);
}

void Chatting::MakeQuickEmotionList() {
  ClearQuickEmotionList();
  for (const int32_t index : _QuickEmotionList) AddQucikEmotionList(index);
  _EmptyQuickEmotionText->SetActive(_QuickEmotionList.empty());
}

void Chatting::ClearQuickEmotionList() {
  _macroSetEmotionList.clear();
  _EmotionContent->DestroyChildren();
}

void Chatting::AddQucikEmotionList(int32_t index) {
  auto& button = Instantiate<MacroSetEmotionView>("ui/chat/quick_emotion", &*_EmotionContent);
  button.SettingView(index);
  _macroSetEmotionList.emplace_back(&button);
}

void Chatting::OnClick_EmotionOptionBtn() {
  if (_EmotionOptionObj->ActiveInHierarchy()) {
    SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
    _EmotionOptionObj->SetActive(false);
    return;
  }
  MakeQuickEmotionOptionList();
  _EmotionOptionObj->SetActive(true);
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
}

void Chatting::MakeQuickEmotionOptionList() {
  _macroSetOptionEmotionList.clear();
  _EmotionOptionContent->DestroyChildren();
  for (const int32_t index : UserInfo::Instance()->EmotionList) {
    const auto skin = TableManager::GetSystemEmotion(index);
    if (!skin || skin->EmoticonType != TBL::EmoticonType_Chatting) continue;
    auto& entry = Instantiate<MacroSetOptionEmotionView>("ui/chat/quick_emotion_option", &*_EmotionOptionContent);
    entry.SettingView(index);
    _macroSetOptionEmotionList.emplace_back(&entry);
  }
  UpdateExistQuickEmotionCheckMark();
}

void Chatting::UpdateExistQuickEmotionCheckMark() {
  int entries = 0;
  for (const auto& entry : _macroSetOptionEmotionList) {
    if (!entry) continue;
    entry->OnSelect(IsExistQuickEmotionList(entry->EmotionIndex()));
    ++entries;
  }
  SetUsingEmotionCount(static_cast<int>(_QuickEmotionList.size()), entries);
}

void Chatting::SetUsingEmotionCount(int count, int maximum) {
  _UsingEmotionCount->SetText(std::to_string(count) + " / " + std::to_string(maximum));
  _EmptyQuickEmotionText->SetActive(count < 1);
}

bool Chatting::IsExistQuickEmotionList(int32_t index) const {
  return std::ranges::find(_QuickEmotionList, index) != _QuickEmotionList.end();
}

void Chatting::AddQuickEmotion(int32_t index) {
  if (IsExistQuickEmotionList(index)) return;
  AddQucikEmotionList(index);
  _QuickEmotionList.push_back(index);
  StoreQuickEmotion();
  UpdateExistQuickEmotionCheckMark();
}

void Chatting::DeleteQuickEmotion(int32_t index) {
  std::erase_if(_macroSetEmotionList, [&](const Ref<MacroSetEmotionView>& button) {
    if (!button || button->EmotionIndex() != index) return !button;
    button->Object().Destroy();
    return true;
  });
  if (const auto last = std::ranges::find(_QuickEmotionList.rbegin(), _QuickEmotionList.rend(), index);
      last != _QuickEmotionList.rend()) {
    _QuickEmotionList.erase(std::next(last).base());
  }
  StoreQuickEmotion();
  UpdateExistQuickEmotionCheckMark();
}

void Chatting::CloseEmotionOptionWindow() {
  if (_EmotionOptionObj->ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  _EmotionOptionObj->SetActive(false);
}

void Chatting::OnClick_EmotionOptionCloseBtn() { _EmotionOptionObj->SetActive(false); }

bool Chatting::IsOpenEmotionEditWindow() const { return _MacroOptionObj->ActiveInHierarchy(); }

}  // namespace farland
