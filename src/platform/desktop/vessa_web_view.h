#pragma once

#include <functional>
#include <string>

#include "engine/canvas/button.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland::VessaDesktop {

// Stands for the phone's web view: the page opens in the system's browser, and this panel waits for the player.
class VessaWebView : public MonoSingletonPrefab<VessaWebView> {
 public:
  static constexpr std::string_view kTemplate = "Prefab/VessaDesktop/VessaWebView";

  // An earlier `closed` is dropped uncalled.
  void OpenView(std::string pageTitle, const std::string& address, std::function<void()> closed);
  void ShowProgress(bool flag);
  void CloseView();

 private:
  void OnAwake() override { Object().MakePersistent(); }

  Control<Text> title{this, "Title"};
  Control<SceneObject> progress{this, "Progress", kOptional};
  Control<Button> _Close{this, "Close", &VessaWebView::CloseView};
  std::function<void()> mDelegateClosed;
};

}  // namespace farland::VessaDesktop
