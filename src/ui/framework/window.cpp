#include "ui/framework/window.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/canvas/window_frame.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_node.h"
#include "foundation/facts.h"
#include "platform/back_button_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/close_all.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// Sits on a window's "Base", so that the back key's list stays true however the window is opened or closed.
class BackKeyEntry : public Component {
 public:
  explicit BackKeyEntry(WindowBase& window) : _Window(window) {}

 private:
  void OnEnable() override {
    BackButtonManager::Instance()->Add(_Window, [window = _Window] {
      if (window) window->Close();
    });
  }
  void OnDisable() override {
    if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(_Window.Get());
  }

  Ref<WindowBase> _Window;
};

struct Windows {
  std::vector<Ref<WindowBase>> All;
};

// The box of the world's windows (`<Box name="Windows" component="WindowShelf">`). A window there whose layout waits
// to be built answers its top-menu button all the same: the button builds it and opens it.
class WindowShelf : public Component {
  void OnStart() override {
    for (const Ref<OnDemandLayout>& stand : OnDemandLayout::Waiting()) {
      if (stand->Object().Parent() != &Object()) continue;
      const LayoutNode& root = stand->Root();
      const std::string* menu = root.Get("topMenu");
      const std::string* component = root.Get("component");
      const auto kind = menu ? ParseEnum<TBL::MenuBtnType>(*menu) : std::nullopt;
      if (!kind || !component) continue;
      const std::string* toggles = root.Get("topMenuToggles");
      TopMenuController::Offer(stand, *kind, [name = *component, toggles = toggles && *toggles == "true"] {
        SceneObject* built = OnDemandLayout::Build(name);
        const Ref<WindowBase> window = built ? built->Get<WindowBase>() : nullptr;
        if (window) toggles ? window->ToggleOpen() : window->Open();
      });
    }
  }
};
FARLAND_COMPONENT(WindowShelf);

// Only a window of a layer asks it; one of kind NONE stands beside the layers.
BattleUIController* LayersFor(UIType kind) {
  return kind == UIType::NONE ? nullptr : BattleUIController::Instance().Get();
}

}  // namespace

void WindowBase::OnUI(bool open) {
  if (!open) {
    if (!_IsOpen || _HeldOpen) return;
    return Shut(true);
  }
  Show();
}

void WindowBase::ToggleOpen() { Opened() ? AskClose() : Open(); }

void WindowBase::AskClose() {
  if (_HeldOpen) Publish(HeldCloseTapped{});
  Close();
}

void WindowBase::Show() {
  // The layer goes first, so that a full-screen window is not caught by its own sweep.
  if (BattleUIController* layers = LayersFor(_UIType)) layers->OpenUIProcess(_UIType);
  _IsOpen = true;
  _Base->SetActive(true);
  OnShown();
  // Displaced by another menu of its side, it closes without the layer: the newcomer has seen to that.
  if (_Slide) {
    _Slide->OpenMenu([this] {
      if (_IsOpen) Shut(false);
    });
  }
  OnOpened();
}

void WindowBase::Shut(bool layer) {
  _IsOpen = false;
  if (_Slide && layer) {
    _Slide->CloseMenu([this] {
      if (!_IsOpen) Hide();
    });
  } else {
    Hide();
  }
  if (BattleUIController* layers = LayersFor(_UIType); layers && layer) layers->CloseUIProcess(_UIType);
  OnClosed();
}

void WindowBase::Hide() {
  _Base->SetActive(false);
  OnHidden();
}

bool WindowBase::AnyOpen(UIType kind) {
  return std::ranges::any_of(EngineLocal<Windows>().All, [kind](const Ref<WindowBase>& window) {
    return window && window->_UIType == kind && window->Opened();
  });
}

bool WindowBase::OpenNamed(std::string_view name) {
  return std::ranges::any_of(EngineLocal<Windows>().All, [name](const Ref<WindowBase>& window) {
    return window && window->Opened() && window->Object().Name() == name;
  });
}

bool WindowBase::BuiltNamed(std::string_view name) {
  return std::ranges::any_of(EngineLocal<Windows>().All, [name](const Ref<WindowBase>& window) {
    return window && window->Object().Name() == name;
  });
}

std::vector<Ref<WindowBase>> WindowBase::AllBuilt() {
  std::vector<Ref<WindowBase>> built;
  std::ranges::copy_if(EngineLocal<Windows>().All, std::back_inserter(built),
                       [](const Ref<WindowBase>& window) { return static_cast<bool>(window); });
  return built;
}

std::string ComponentClassName(const std::type_info& type) {
  std::string full = TypeName(type);
  const size_t scope = full.rfind("::");
  return full.find('<') == std::string::npos && scope != std::string::npos ? full.substr(scope + 2) : full;
}

namespace {

Ref<WindowBase> BuiltOfClass(std::string_view component) {
  for (const Ref<WindowBase>& window : EngineLocal<Windows>().All) {
    if (!window) continue;
    const WindowBase& shown = *window;
    if (ComponentClassName(typeid(shown)) == component) return window;
  }
  return nullptr;
}

}  // namespace

bool WindowBase::HasClass(std::string_view component) {
  return BuiltOfClass(component) || OnDemandLayout::Waits(component);
}

Ref<WindowBase> WindowBase::OfClass(std::string_view component) {
  if (const auto built = BuiltOfClass(component)) return built;
  SceneObject* made = OnDemandLayout::Build(component);
  return made ? made->Get<WindowBase>() : nullptr;
}

std::vector<Rect> WindowBase::OpenSidePanels() {
  std::vector<Rect> panels;
  for (const Ref<WindowBase>& window : EngineLocal<Windows>().All) {
    if (!window || !window->Opened() || !window->_Slide) continue;
    if (RectTransform& panel = RectTransform::Of(*window->_Base); panel.IsShown()) panels.push_back(panel.ScreenRect());
  }
  return panels;
}

void WindowBase::OnCreate() {
  std::vector<Ref<WindowBase>>& all = EngineLocal<Windows>().All;
  std::erase_if(all, [](const Ref<WindowBase>& window) { return !window; });
  all.emplace_back(this);
  // A window that displaces others is one that the player opened, and the back key closes it.
  if (_UIType != UIType::NONE) _Base->Add<BackKeyEntry>(*this);
  if (const auto* frame = _Base->Peek<WindowFrame>()) {
    if (frame->CloseButton()) {
      frame->CloseButton()->Clicked.Subscribe(this, [this] { AskClose(); });
    }
    // On Base, so that a panel put away stands at rest again, whatever hid it.
    if (frame->Slide() && frame->PanelSide() != WindowFrame::Side::None) {
      using enum MenuOpenCloseManager::CloseType;
      _Slide = &_Base->Add<MenuOpenCloseManager>();
      _Slide->Setup(frame->PanelSide() == WindowFrame::Side::Left ? Left : Right, *_Base, *frame->Slide());
    }
  }
  if (_CloseTurn) CloseAll::Join(this, *_CloseTurn, [this] { Close(); });
  OnMessageAwake();
}

void WindowBase::Configure(LayoutReader& reader) {
  reader.Read("kind", _UIType);
  if (const auto turn = reader.Get("closeAll")) _CloseTurn = CloseAll::Claim(*turn, this, reader.Node());
  reader.Read("topMenu", _TopMenu);
  reader.Read("topMenuToggles", _TopMenuToggles);
}

void WindowBase::OnStart() {
  if (_TopMenu != TBL::MenuBtnType_None) {
    TopMenuController::Offer(this, _TopMenu, [this] { _TopMenuToggles ? ToggleOpen() : Open(); });
  }
  ConfigureExtraObservers();
  OnMessageStart();
}

}  // namespace farland
