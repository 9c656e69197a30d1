#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/canvas/text.h"
#include "engine/scene/control.h"
#include "engine/scene/geometry.h"

namespace farland {

// Warning lines: each new one pushes the earlier ones down a place, and each fades away by itself.
class PopupMessageView : public Component {
 public:
  void StartPopupMessage(std::string msg);

 private:
  void Show(int line, std::string text);

  Controls<Text> _WarnningTexts{this, "WarningLines"};
};

// An announcement that jumps out when its object is shown, then fades and hides itself.
class TweenPopupMsgView : public Component {
 public:
  void SetText(std::string text) { _TweenText->SetText(std::move(text)); }
  void EndTween();

 private:
  void OnEnable() override;

  Control<Text> _TweenText{this, "TweenText"};
  std::optional<Vec2> _Home;  // where the layout puts it
};

}  // namespace farland
