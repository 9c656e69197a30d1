#include "ui/framework/window.h"

#include "engine/scene/layout_reader.h"
#include "ui/framework/back_button_manager.h"
#include "ui/framework/battle_ui_controller.h"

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

}  // namespace

void WindowBase::OnUI(bool open) {
  if (!open && !Opened()) return;
  // The layer goes first, so that a full-screen window is not caught by its own sweep.
  if (const auto layers = BattleUIController::Instance()) {
    open ? layers->OpenUIProcess(_UIType) : layers->CloseUIProcess(_UIType);
  }
  _Base->SetActive(open);
  open ? OnOpened() : OnClosed();
}

void WindowBase::OnCreate() {
  // A window that displaces others is one that the player opened, and the back key closes it.
  if (_UIType != UIType::NONE) _Base->Add<BackKeyEntry>(*this);
  OnMessageAwake();
}

void WindowBase::Configure(LayoutReader& reader) { reader.Read("kind", _UIType); }

void WindowBase::OnStart() {
  ConfigureExtraObservers();
  OnMessageStart();
}

void WindowBase::JoinCloseAll(CloseAllTurn turn) {
  CloseAll::Join(this, turn, [this] { Close(); });
}

}  // namespace farland
