#pragma once

#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/enum_names.h"
#include "ui/framework/close_all.h"

namespace farland {

// What a window displaces when it opens: nothing, the menus of one side, or everything.
FARLAND_ENUM(UIType, int32_t, NONE, LEFT, RIGHT, FULL, MAX);

// The life of every window of the world scene; docs/adding-a-window.md walks through one. Its own object stays active,
// so that it hears its stores while closed; what it shows and hides is the child "Base".
class WindowBase : public Component {
 public:
  bool Opened() const { return _Base->ActiveSelf(); }
  // Opens or closes it on its layer. Closing a closed window does nothing.
  virtual void OnUI(bool open);
  void Open() { OnUI(true); }
  void Close() { OnUI(false); }

  // The attribute `kind` overrides the class's layer.
  void Configure(LayoutReader& reader) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

  // When the scene is built; other windows may not exist yet.
  virtual void OnMessageAwake() {}
  // On the first frame, in this order. The first is for subscriptions to stores and timers.
  virtual void ConfigureExtraObservers() {}
  virtual void OnMessageStart() {}
  // After OnUI has shown or hidden the window.
  virtual void OnOpened() {}
  virtual void OnClosed() {}

  // Has a full-screen window close this one through OnUI.
  void JoinCloseAll(CloseAllTurn turn);

  UIType _UIType = UIType::NONE;
  Control<SceneObject> _Base{this, "Base"};
};

// `MailUI::Instance()` is the one live window of that class, and empty outside the world.
template <class T, UIType kind = UIType::NONE>
class Window : public SingletonClassWithoutDontDestroy<T, WindowBase> {
 public:
  Window() { this->_UIType = kind; }

  static bool IsOpen() { return Window::InstanceExists() && Window::Instance()->Opened(); }
};

}  // namespace farland
