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

// Keeps the player's quick emoticons as an ordered list of indices, read from the player prefs by
// LoadQuickEmotion and written back when one is added or deleted. The list feeds two views: the
// rows of the emoticon menu, and the option window, which shows the chat emoticons among the
// player's own and ticks those already chosen. Adding and deleting refresh both views.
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
  // The toggle is set silently and its handler then called directly, so the rows are rebuilt even
  // if the toggle was already on.
  _ToggleEmotion->SetOnSilently(true);
  OnValueChanged_ToggleEmotion();
}

void Chatting::OnValueChanged_ToggleEmotion() {
  if (!_ToggleEmotion->IsOn()) return;
  MakeQuickEmotionList();
  ShowMenu(*_EmotionObj);
}

void Chatting::MakeQuickEmotionList() {
  _macroSetEmotionList.Show(_QuickEmotionList);
  _EmptyQuickEmotionText->SetActive(_QuickEmotionList.empty());
}

bool Chatting::IsChatEmotion(int32_t index) {
  const auto skin = TableManager::GetSystemEmotion(index);
  // An index that the table doesn't know counts as no chat emoticon.
  return skin && skin->EmoticonType == TBL::EmoticonType_Chatting;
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
  _macroSetOptionEmotionList.Show(UserInfo::Instance()->EmotionList, &Chatting::IsChatEmotion);
  UpdateExistQuickEmotionCheckMark();
}

void Chatting::UpdateExistQuickEmotionCheckMark() {
  for (int row = 0; row < _macroSetOptionEmotionList.Count(); ++row) {
    if (const auto entry = _macroSetOptionEmotionList.RowAt(row))
      entry->OnSelect(IsExistQuickEmotionList(entry->EmotionIndex()));
  }
  // The maximum is the row count of the option list, so that list has to be filled first. With 3
  // quick emoticons and 12 rows the text reads "3 / 12".
  SetUsingEmotionCount(static_cast<int>(_QuickEmotionList.size()), _macroSetOptionEmotionList.Count());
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
  _QuickEmotionList.push_back(index);
  _macroSetEmotionList.Show(_QuickEmotionList);
  StoreQuickEmotion();
  UpdateExistQuickEmotionCheckMark();
}

void Chatting::DeleteQuickEmotion(int32_t index) {
  if (const auto last = std::ranges::find(_QuickEmotionList.rbegin(), _QuickEmotionList.rend(), index);
      last != _QuickEmotionList.rend()) {
    // A reverse iterator's base() points one element past the one it refers to, hence the step
    // with std::next. In {5, 8, 9} with 8 to delete, last.base() is at 9, while
    // std::next(last).base() is at 8.
    _QuickEmotionList.erase(std::next(last).base());
  }
  _macroSetEmotionList.Show(_QuickEmotionList);
  StoreQuickEmotion();
  UpdateExistQuickEmotionCheckMark();
}

void Chatting::CloseEmotionOptionWindow() {
  if (_EmotionOptionObj->ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  _EmotionOptionObj->SetActive(false);
}

void Chatting::OnClick_EmotionOptionCloseBtn() { _EmotionOptionObj->SetActive(false); }

// This looks at the macro edit window, _MacroOptionObj, and not at the window of quick emoticons,
// _EmotionOptionObj.
bool Chatting::IsOpenEmotionEditWindow() const { return _MacroOptionObj->ActiveInHierarchy(); }

}  // namespace farland
