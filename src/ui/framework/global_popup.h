#pragma once

#include <functional>
#include <string>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "platform/screen_prompts.h"

namespace farland {

// A question of the overlay came up: what stands in front of the field gives way to it, and the login hides its
// spinner.
struct GlobalPopupAsked {};

// The overlay that outlives every scene: the spinners and questions of the connection, the account and the patch.
// Whoever shows a spinner hides it again.
// It is the session's prompts (screen_prompts.h).
class GlobalPopup : public SingletonClass<GlobalPopup>, public SessionPrompts {
 public:
  static constexpr std::string_view kLayout = "ui/framework/global_popup";
  // Receives true for yes or OK. A later popup drops an unanswered callback.
  using Answer = SessionPrompts::Answer;

  void OnServerProgress(bool show) override { _Progress->SetActive(show); }
  void OnSimpleServerProgress(bool show) { _SimpleProgress->SetActive(show); }
  void OnNativeProgress(bool show) { OnSimpleServerProgress(show); }
  bool IsWaiting() const { return _Progress->ActiveSelf() || _SimpleProgress->ActiveSelf(); }

  void OnYesOrNoPopup(std::string msg, Answer callback);
  void OnYesPopup(std::string msg, Answer callback = {}) override;
  // The callback stays pending.
  void OffYesOrNoPopup() { _YesOrNoObj->SetActive(false); }
  void DropAnswer(std::string_view msg) override;

  void ClickOk() { Reply(true); }
  void ClickNo() { Reply(false); }

 private:
  void OnCreate() override;
  bool IsAsking(std::string_view msg) const;
  void Ask(SceneObject& popup, Answer callback);
  void Reply(bool yes);

  Control<SceneObject> _YesOrNoObj{this, "YesOrNo"};
  Control<SceneObject> _YesObj{this, "YesOnly"};
  Control<SceneObject> _Progress{this, "Progress"};
  Control<SceneObject> _SimpleProgress{this, "SimpleProgress"};
  Control<Text> _YesOrNoMsg{this, "YesOrNo/Message"};
  Control<Text> _YesMsg{this, "YesOnly/Message"};
  Control<Button> _Yes{this, "GlobalYes", &GlobalPopup::ClickOk};
  Control<Button> _No{this, "GlobalNo", &GlobalPopup::ClickNo};
  Control<Button> _Ok{this, "GlobalOk", &GlobalPopup::ClickOk};
  Answer _Callback;
};

}  // namespace farland
