#pragma once

#include <optional>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/scene/control.h"
#include "engine/scene/geometry.h"
#include "engine/scene/on_demand.h"
#include "foundation/singleton.h"
#include "support/enum_names.h"
#include "support/type_name.h"

namespace farland {

class MenuOpenCloseManager;

// What a window displaces when it opens: nothing, the menus of one side, or everything.
FARLAND_ENUM(UIType, int32_t, NONE, LEFT, RIGHT, FULL, MAX);

// A class's name without its namespace, as FARLAND_COMPONENT names it and a layout's `component` says it.
std::string ComponentClassName(const std::type_info& type);

// The life of every window of the world scene; docs/adding-a-window.md walks through one. Its own object stays active,
// so that it hears its stores while closed; what it shows and hides is the child "Base".
//
// The frame does the choreography, so that a window only says what it shows:
//   open:  layer (which may displace this very window), Base, OnShown, slide in, back key, then OnOpened
//   close: slide out (Base hides when it is out, then OnHidden), layer, then OnClosed
// The close button and the slide come from the theme's frame (engine/canvas/window_frame.h): a side panel slides in
// from its side and is a menu of that side. Displaced by another menu of its side, it is closed without the layer. The
// layout says what else it joins: `closeAll="character"` (its turn when a full-screen window clears the screen),
// `topMenu="MenuBtnType_Mail"` (the top menu's button that opens it) and `topMenuToggles="true"` (that button closes it
// when it is open).
class WindowBase : public Component {
 public:
  bool Opened() const { return _IsOpen; }
  // Opens or closes it on its layer. Closing a closed window does nothing; opening an open one runs the opening
  // again, after its layer has displaced it if it is a window that the layer displaces.
  virtual void OnUI(bool open) final;
  void Open() { OnUI(true); }
  void Close() { OnUI(false); }
  // A toggle that the player asks for closes as the frame's X does (AskClose).
  void ToggleOpen();
  // A close that the player asks for: a window that a tutorial step holds open stays, and the step shows again what it
  // waits for; a hold that outlived its step is let go as the tutorial hears of it, and the window closes.
  void AskClose();
  // While held, Close does nothing; a side window may still be displaced.
  void HoldOpen(bool hold) { _HeldOpen = hold; }
  bool IsHeldOpen() const { return _HeldOpen; }

  // Whether any window of that kind is open.
  static bool AnyOpen(UIType kind);
  // Whether the window whose layout root has that name ("Shop") is built and open, for those that do not name its
  // class.
  static bool OpenNamed(std::string_view name);
  // Whether that window is built, open or not.
  static bool BuiltNamed(std::string_view name);
  // Every window built so far that still stands, in the order they were built.
  static std::vector<Ref<WindowBase>> AllBuilt();
  // Whether the scene has the window of that class, as its layout names it (component="TendTreeUI"): built, or
  // waiting to be built on demand.
  static bool HasClass(std::string_view component);
  // That window, built now if it waits; none if the scene has neither.
  static Ref<WindowBase> OfClass(std::string_view component);
  // Where the panels of the open windows that slide in from a side of the screen stand on it.
  static std::vector<Rect> OpenSidePanels();

  // The attributes `kind` (overrides the class's layer), `closeAll`, `topMenu` and `topMenuToggles`.
  void Configure(LayoutReader& reader) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

  // When the scene is built; other windows may not exist yet.
  virtual void OnMessageAwake() {}
  // On the first frame, in this order. The first is for subscriptions to stores and timers.
  virtual void ConfigureExtraObservers() {}
  virtual void OnMessageStart() {}
  // After the frame has shown or hidden the window.
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  // As Base shows, before a side panel starts to slide in, and as Base hides: at once with the close, or when the panel
  // has slid out (not if it opened again meanwhile). A hidden panel stands at rest, where it ends its slide in.
  virtual void OnShown() {}
  virtual void OnHidden() {}

  UIType _UIType = UIType::NONE;
  Control<SceneObject> _Base{this, "Base"};

 private:
  void Show();
  void Shut(bool layer);
  void Hide();

  bool _IsOpen = false;
  bool _HeldOpen = false;
  std::optional<int> _CloseTurn;
  TBL::MenuBtnType _TopMenu = TBL::MenuBtnType_None;
  bool _TopMenuToggles = false;
  Ref<MenuOpenCloseManager> _Slide;
};

// `MailUI::Instance()` is the one live window of that class, and empty outside the world. A window whose layout says
// `onDemand="true"` is built by the first call that asks for it; until then it counts as there, and closed.
template <class T, UIType kind = UIType::NONE>
class Window : public SingletonClassWithoutDontDestroy<T, WindowBase> {
  using Built = SingletonClassWithoutDontDestroy<T, WindowBase>;

 public:
  Window() { this->_UIType = kind; }

  static Ref<T> Instance() {
    if (!Built::InstanceExists()) OnDemandLayout::Build(Name());
    return Built::Instance();
  }
  static bool InstanceExists() { return Built::InstanceExists() || OnDemandLayout::Waits(Name()); }
  static bool IsOpen() { return Built::InstanceExists() && Built::Instance()->Opened(); }

 private:
  static const std::string& Name() {
    static const std::string name = ComponentClassName(typeid(T));
    return name;
  }
};

}  // namespace farland
