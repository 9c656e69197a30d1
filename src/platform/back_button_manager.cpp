#include "platform/back_button_manager.h"

#include "engine/canvas/button.h"
#include "engine/canvas/text_input.h"
#include "engine/input/input.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "support/log.h"

namespace farland {

void BackButtonManager::Add(Ref<Component> target, std::function<void()> close) {
  if (!isLock) bmList.push_back({std::move(target), std::move(close)});
}

void BackButtonManager::Remove(const Component* target) {
  std::erase_if(bmList, [target](const BACK_MESSAGE& message) { return message.target.Get() == target; });
}

void BackButtonManager::Back() {
  if (isLock) return;
  // Entries of windows that have closed by other means are passed over, so that the press reaches one still open.
  while (!bmList.empty()) {
    const BACK_MESSAGE message = std::move(bmList.back());
    bmList.pop_back();
    if (!message.target || !message.target->ActiveInHierarchy()) continue;
    isBackEvent = true;
    Guarded("Back key", message.close);
    isBackEvent = false;
    return;
  }
}

void BackButtonManager::OnLateFrame() {
  // A press that ends the player's typing only puts the keyboard away.
  if (Input::WasPressed(Key::Back)) _PressEndedTyping = _WasTyping;
  _WasTyping = static_cast<bool>(TextInput::FocusedInput());
  if (!_PressEndedTyping) DetectBackButton();
}

bool BackButtonManager::DetectBackButton() {
  if (!Input::WasReleased(Key::Back)) return false;
  Back();
  return true;
}

void BackButtonManager::BackMessageCheck() {
  if (!isBackEvent) DeleteMessage();
}

void BackButtonManager::DeleteMessage() {
  if (!bmList.empty()) bmList.pop_back();
}

void BackKeyCloses::Configure(LayoutReader& reader) { _Button = reader.Require<Ref<Button>>("button"); }

void BackKeyCloses::OnEnable() {
  BackButtonManager::Instance()->Add(this, [button = _Button] {
    if (button) button->Click();
  });
}

void BackKeyCloses::OnDisable() {
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
}

FARLAND_COMPONENT(BackKeyCloses);

}  // namespace farland
