#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A quick emoticon of the panel.
class EmotionQuickView : public Component {
 public:
  void SettingView(int32_t index);

 private:
  void OnClick_PlayBtn();

  int32_t _emotionIndex = -1;
  Control<Image> _EmotionImg{this, "EmotionImg"};
  Control<Button> _PlayBtn{this, "PlayBtn", &EmotionQuickView::OnClick_PlayBtn};
};

// The emoticon panel: the quick emoticons, one tap each.
class EmotionUI : public SingletonClassWithoutDontDestroy<EmotionUI> {
 public:
  // Starts the shared cool time and sends the use; nothing plays until the server's broadcast.
  static void ReqSendEmotion(int32_t index);
  void OnUI(bool value);
  void ToggleUI();
  bool IsOpen() const;

 private:
  void OnStart() override;
  void MakeEmotionList();
  void OnClick_CloseBtn() { OnUI(false); }

  Control<SceneObject> _LeftObj{this, "LeftObj"};
  BoundList<EmotionQuickView> _Emotions{this, "EmotionContent", "ui/chat/emotion_quick"};
  Control<Button> _EmotionPanelClose{this, "EmotionPanelClose", &EmotionUI::OnClick_CloseBtn};
};

}  // namespace farland
