#pragma once

#include <functional>
#include <string>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"

namespace farland {

// The frame of the patch notes, which the player can put away for the rest of the day.
class PatchNoteUI : public Component {
 public:
  static constexpr const char* PREFS_DONT_TODAY = "PatchNoteUI.SKIP_TODAY";

  // The callback runs when the panel closes, or at once when it does not open.
  void ShowWebView(const std::string& url, std::function<void()> callback);
  void OnClick_Close();

 private:
  Control<SceneObject> _Base{this, "Base"};
  Control<Toggle> _DontShowToday{this, "DontShowToday"};
  Control<Button> _Close{this, "Close", &PatchNoteUI::OnClick_Close};
  std::function<void()> _Callback;
};

}  // namespace farland
