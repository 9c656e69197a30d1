#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"

namespace farland {

// A question with OK and, if its layout has one, Cancel. The back key cancels. An empty key leaves a label as it is.
class PopupWindowView : public Component {
 public:
  using Answer = std::function<void(bool)>;

  // These two fill it without showing it.
  void SetPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey = {},
                          const std::string& cancelLocaleKey = {}, bool useAnimation = false, std::string title = {});
  void SetOneButtonPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey = {},
                                   bool useAnimation = false, std::string title = {});
  // These two fill it and let it pop up.
  void ShowPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey = {},
                           const std::string& cancelLocaleKey = {}, std::string title = {});
  void ShowOneButtonPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey = {},
                                    std::string title = {});

  void OnUI(bool value);
  // Whether it is up with that message.
  bool Tells(std::string_view msg) const { return ActiveSelf() && _Message->GetText() == msg; }
  void OnClick_Button_OK();
  void OnClick_Button_Cancel();
  void PlayStartAnimation();
  void PlayCloseAnimation(bool callOK);

 private:
  void SetButtonsInteractable(bool interactable);
  void Finish(bool ok);
  // The box inside the dimmed screen.
  SceneObject& Frame() const { return _Base->Child(0); }

  Control<SceneObject> _Base{this, "Base"};
  Control<Text> _Title{this, "Title", kOptional};
  Control<Text> _Message{this, "Message"};
  Control<Button> _Button_Ok{this, "Button_OK", &PopupWindowView::OnClick_Button_OK};
  Control<Button> _Button_Cancel{this, "Button_Cancel", &PopupWindowView::OnClick_Button_Cancel, kOptional};
  Answer _Callback;
  Tween _Scaling;
  bool m_useAnimation = false;
};

}  // namespace farland
