/*
 * Keeps a stack of close actions for the back key: releasing the key takes the newest entry and
 * runs it if its target is still active. While isLock is set, nothing is added or closed.
 */
#include "ui/framework/back_button_manager.h"

#include "engine/canvas/text_input.h"
#include "engine/input/input.h"
#include "support/log.h"

namespace farland {

void BackButtonManager::Add(Ref<Component> target, std::function<void()> close) {
  if (!isLock) bmList.push_back({std::move(target), std::move(close)});
}

void BackButtonManager::Remove(const Component* target) {
  std::erase_if(bmList, [target](const BACK_MESSAGE& message) { return message.target.Get() == target; });
}

void BackButtonManager::Back() {
  if (isLock || bmList.empty()) return;
  // The entry leaves the list before its action runs, so the action may change the list. Meanwhile
  // isBackEvent keeps BackMessageCheck from dropping a second entry.
  const BACK_MESSAGE message = std::move(bmList.back());
  bmList.pop_back();
  isBackEvent = true;
  if (message.target && message.target->ActiveInHierarchy()) Guarded("Back key", message.close);
  isBackEvent = false;
}

void BackButtonManager::OnLateFrame() {
  // A press that ends the player's typing only puts the keyboard away.
  if (Input::WasPressed(Key::Back)) _PressEndedTyping = _WasTyping;
  // Updated after the press check, which needs the previous frame's focus.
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

}  // namespace farland
