/*
 * Declares the window that puts a price before the player: one call fills and opens it, and either
 * button closes it.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"

namespace farland {

class MenuOpenCloseManager;

// Asks to spend a resource, and shows how much of it the player owns. Only an acceptance is reported.
class PopupNeedResourceWindowView : public Component {
 public:
  // A call while the window is open replaces the question, and the earlier callback is dropped
  // without being run.
  void SetPopupWindowView(std::string msg, const std::string& needResourceImgName, int64_t needResource,
                          int64_t haveResource, std::function<void(bool)> callback);
  // Does nothing if the window is hidden; otherwise the object stays active until it has slid out.
  void OffPopupWindowView();
  void OnClick_Button_Accept();
  void OnClick_Button_Cancel() { OffPopupWindowView(); }

 private:
  void LineUpFigures();

  Control<Text> _Message{this, "Message"};
  Control<Text> _NeedResource{this, "Need"};
  Control<Text> _HaveResource{this, "Have"};
  Control<Image> _NeedResourceIcon{this, "NeedIcon"};
  Control<Image> _HaveResourceIcon{this, "HaveIcon"};
  Control<Button> _Button_Accept{this, "Button_Accept", &PopupNeedResourceWindowView::OnClick_Button_Accept};
  Control<Button> _Button_Cancel{this, "Button_Cancel", &PopupNeedResourceWindowView::OnClick_Button_Cancel};
  Control<MenuOpenCloseManager> _openCloseManager{this, "NeedResourceWindow"};
  // Empty after an acceptance. A cancel leaves it here, not run, until the next opening replaces
  // it.
  std::function<void(bool)> _Callback;
};

}  // namespace farland
