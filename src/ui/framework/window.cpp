#include "ui/framework/window.h"

#include "engine/scene/layout_reader.h"
#include "ui/framework/battle_ui_controller.h"

namespace farland {

void WindowBase::OnUI(bool open) {
  if (!open && !Opened()) return;
  // The layer goes first, so that a full-screen window is not caught by its own sweep.
  if (const auto layers = BattleUIController::Instance()) {
    open ? layers->OpenUIProcess(_UIType) : layers->CloseUIProcess(_UIType);
  }
  _Base->SetActive(open);
  open ? OnOpened() : OnClosed();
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
