#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/chat/state/chat_macro.h"
#include "ui/features/chat/state/chat_manager.h"

namespace farland {

// A name on the block page; its button lifts the block.
class ChattingBlockView : public Component {
 public:
  void SettingView(Shared<ChatBlock> block);
  const std::string& UserName() const { return _Block->Nick; }

 private:
  void OnClick_CancelBtn();

  Shared<ChatBlock> _Block;
  Control<Text> _BlockUserName{this, "BlockUserName"};
  Control<Button> _CancelBtn{this, "CancelBtn", &ChattingBlockView::OnClick_CancelBtn};
};

// A name that a tap makes the whisper target.
class WhisperUserItem : public Component {
 public:
  void SettingUser(const std::string& name);

 private:
  void OnClick_WhisperUserBtn();

  Control<Button> _WhisperUserBtn{this, "WhisperUserBtn", &WhisperUserItem::OnClick_WhisperUserBtn};
  Control<Text> _UserNameText{this, "UserNameText"};
};

// One of the ten macro slots.
class MacroChattingView : public Component {
 public:
  void SettingView(const ChattingMacro& macro);
  const ChattingMacro& ChattingMacroData() const { return _ChattingMacroData; }
  void OnSelect(bool value);
  void OnSendBtn(bool value);

 private:
  void OnClick_SendBtn();
  void OnClick_EditBtn();

  ChattingMacro _ChattingMacroData;
  bool _isComplete = true;
  Control<Button> _SendBtn{this, "SendBtn", &MacroChattingView::OnClick_SendBtn};
  Control<Text> _SendBtnText{this, "SendBtnText"};
  Control<Button> _EditBtn{this, "EditBtn", &MacroChattingView::OnClick_EditBtn};
  Control<Image> _EmotionImg{this, "EmotionImg"};
  Control<SceneObject> _TapBg{this, "TapBg"};
  Control<Text> _TapText{this, "TapText"};
  Control<Text> _MacroText{this, "MacroText"};
  Control<SceneObject> _EditMarkImg{this, "EditMarkImg"};
  Control<SceneObject> _SelectImg{this, "SelectImg"};
  Control<SceneObject> _CoolTimeBlock{this, "CoolTimeBlock"};
};

// Shows one emoticon of the skin table, or nothing for index 0.
class EmotionPicture : public Component {
 public:
  virtual void SettingView(int32_t index);
  int32_t EmotionIndex() const { return _EmotionIndex; }

 protected:
  int32_t _EmotionIndex = 0;
  Control<Image> _EmotionImg{this, "EmotionImg"};
};

// An emoticon to choose for the macro being edited.
class MacroEditEmotionView : public EmotionPicture {
 public:
  void SetSelected(bool value);
  bool IsSelected() const { return _IsSelected; }

 private:
  void OnClick_SelectBtn();

  bool _IsSelected = false;
  Control<Button> _SelectBtn{this, "SelectBtn", &MacroEditEmotionView::OnClick_SelectBtn};
  Control<SceneObject> _CheckMarkImg{this, "CheckMarkImg"};
};

// A quick emoticon of the chat panel's emoticon menu; a tap sends it.
class MacroSetEmotionView : public EmotionPicture {
 private:
  void OnClick_ClickBtn();
  Control<Button> _ClickBtn{this, "ClickBtn", &MacroSetEmotionView::OnClick_ClickBtn};
};

// An owned emoticon in the window that chooses the quick ones; a tap adds or removes it.
class MacroSetOptionEmotionView : public EmotionPicture {
 public:
  void OnSelect(bool value);

 private:
  void OnClick_ClickBtn();
  Control<Button> _ClickBtn{this, "ClickBtn", &MacroSetOptionEmotionView::OnClick_ClickBtn};
  Control<SceneObject> _SelectImg{this, "SelectImg"};
};

}  // namespace farland
