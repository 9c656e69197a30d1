/*
 * Fills the rows of the chat panel's lists and passes their taps on, mostly to the Chatting panel,
 * which is looked up at each tap because it may be absent. A macro slot works out on every
 * SettingView whether it is complete, and that flag decides whether its main button sends or
 * edits. The emoticon rows share EmotionPicture for the image and the index, and differ in what a
 * tap does.
 */
#include "ui/features/chat/view/chat_rows.h"
#include "data/tables/groups/system_table.h"
#include "engine/scene/layout_registry.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/chat/view/emotion_ui.h"

namespace farland {

FARLAND_COMPONENT(ChattingBlockView);
FARLAND_COMPONENT(MacroChattingView);
FARLAND_COMPONENT(WhisperUserItem);
FARLAND_COMPONENT(MacroEditEmotionView);
FARLAND_COMPONENT(MacroSetEmotionView);
FARLAND_COMPONENT(MacroSetOptionEmotionView);

namespace {

constexpr Color kIncompleteLabel = Color::Bytes(200, 210, 230);

// Indexed by a macro's ChattingTapIndex, so the order is fixed and ChattingMacro::kNoChannel must
// not exceed the number of keys.
constexpr const char* kChannelKeys[] = {"ChattingType_Normal", "ChattingType_Party", "ChattingType_Guild"};

}  // namespace

void ChattingBlockView::SettingView(Shared<ChatBlock> block) {
  // Must run before UserName or a tap on the cancel button, as both read through _Block.
  _Block = std::move(block);
  _BlockUserName->SetText(_Block->Nick);
}

void ChattingBlockView::OnClick_CancelBtn() { ChatManager::Instance()->ReqChatBlock(_Block->Nick, false); }

void WhisperUserItem::SettingUser(const std::string& name) { _UserNameText->SetText(name); }

void WhisperUserItem::OnClick_WhisperUserBtn() {
  // The label is the row's only copy of the name, so the tap reads it back from there.
  const std::string& name = _UserNameText->GetText();
  if (name.empty()) return;
  if (const auto chat = Chatting::Instance()) chat->SetWhisperUser(name);
}

void MacroChattingView::SettingView(const ChattingMacro& macro) {
  // Starts as true and is cleared by each missing part: channel, emoticon or text. A macro with a
  // channel and a text but EmotionIndex 0 therefore ends as incomplete.
  _isComplete = true;
  _ChattingMacroData = macro;
  const bool channel = macro.ChattingTapIndex >= 0 && macro.ChattingTapIndex < ChattingMacro::kNoChannel;
  _TapBg->SetActive(channel);
  if (channel) _TapText->SetKey(kChannelKeys[macro.ChattingTapIndex]);
  _isComplete = _isComplete && channel;

  if (macro.EmotionIndex == 0) {
    _EmotionImg->SetIcon("plus");
    _isComplete = false;
  } else if (const auto skin = TableManager::GetSystemEmotion(macro.EmotionIndex)) {
    VessaAddressableManager::SetImageSprite(_EmotionImg, "atlas_emotion", skin->EmoticonImg);
  }

  if (macro.MacroString.empty()) {
    _MacroText->SetKey("Chatting_UI_032");
    _MacroText->SetColor("muted");
    _isComplete = false;
  } else {
    // Only the label gets the preview; the full string stays in _ChattingMacroData.
    _MacroText->SetText(MacroPreview(macro.MacroString));
    _MacroText->SetColor(kWhite);
  }

  // A macro still to be set up offers its button faintly: a tap on it opens the editor, not the send.
  _SendBtn->SetLook(_isComplete ? "button" : "button-ghost");
  _SendBtnText->SetKey(_isComplete ? "Chatting_05" : "Chatting_UI_017");
  _SendBtnText->SetColor(_isComplete ? kWhite : kIncompleteLabel);
  _EditMarkImg->SetActive(_isComplete);
}

void MacroChattingView::OnSelect(bool value) { _SelectImg->SetActive(value); }

void MacroChattingView::OnSendBtn(bool value) {
  // `false` marks the cooldown: the button goes dead and the overlay covers it, and `true` undoes
  // both.
  _SendBtn->SetInteractable(value);
  _CoolTimeBlock->SetActive(!value);
}

void MacroChattingView::OnClick_SendBtn() {
  const auto chat = Chatting::Instance();
  if (!chat) return;
  if (_isComplete) return chat->SendMacro(*this);
  chat->OpenMacroEdit(*this);
}

void MacroChattingView::OnClick_EditBtn() {
  if (const auto chat = Chatting::Instance()) chat->OpenMacroEdit(*this);
}

void EmotionPicture::SettingView(int32_t index) {
  // Stored before the early return, so that EmotionIndex() gives 0 for an emptied picture.
  _EmotionIndex = index;
  if (index == 0) return _EmotionImg->Object().SetActive(false);
  const auto skin = TableManager::GetSystemEmotion(index);
  if (!skin) return;
  // An earlier index 0 may have hidden the image, so it is switched on again.
  _EmotionImg->Object().SetActive(true);
  VessaAddressableManager::SetImageSprite(_EmotionImg, "atlas_emotion", skin->EmoticonImg);
}

void MacroEditEmotionView::SetSelected(bool value) {
  _IsSelected = value;
  _CheckMarkImg->SetActive(value);
}

void MacroEditEmotionView::OnClick_SelectBtn() {
  // The tap doesn't move the check mark itself; that changes only through SetSelected.
  if (const auto chat = Chatting::Instance()) chat->SetEditMacroEmotion(_EmotionIndex);
}

void MacroSetEmotionView::OnClick_ClickBtn() {
  const auto chat = Chatting::Instance();
  // During the macro cooldown, or while the emoticon edit window is open, the tap is dropped and
  // the menu stays as it is.
  if (!chat || chat->IsCoolTimeSendMacro() || chat->IsOpenEmotionEditWindow()) return;
  EmotionUI::ReqSendEmotion(_EmotionIndex);
  chat->CloseEmotionOptionWindow();
}

void MacroSetOptionEmotionView::OnSelect(bool value) { _SelectImg->SetActive(value); }

void MacroSetOptionEmotionView::OnClick_ClickBtn() {
  const auto chat = Chatting::Instance();
  if (!chat) return;
  // The panel's quick list decides between adding and removing, not the mark shown on this row.
  if (chat->IsExistQuickEmotionList(_EmotionIndex)) return chat->DeleteQuickEmotion(_EmotionIndex);
  chat->AddQuickEmotion(_EmotionIndex);
}

}  // namespace farland
