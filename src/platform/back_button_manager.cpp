/*
 * Keeps a stack of close actions and runs the top one when the back key is released. Each late
 * frame goes from OnLateFrame through DetectBackButton to Back, unless the press ended the
 * player's typing. BackKeyCloses puts a lasting entry on the same stack while it is enabled and
 * answers with a click on one of its buttons.
 */
#include "platform/back_button_manager.h"

#include <algorithm>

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

void BackButtonManager::AddLasting(Ref<Component> target, std::function<void()> close) {
  if (!isLock) bmList.push_back({std::move(target), std::move(close), true});
}

void BackButtonManager::Remove(const Component* target) {
  std::erase_if(bmList, [target](const BACK_MESSAGE& message) { return message.target.Get() == target; });
}

void BackButtonManager::Back() {
  if (isLock || bmList.empty()) return;
  BACK_MESSAGE& top = bmList.back();
  // An entry left by what has since gone, or gone inactive, is spent on this press without a word.
  if (!top.target || !top.target->ActiveInHierarchy()) {
    bmList.pop_back();
    return;
  }
  // Copied first: the close may change the stack.
  const std::function<void()> close = top.close;
  // Taken off before the close runs, so that an entry the close adds stays on top. From here on
  // top may dangle.
  if (!top.lasting) bmList.pop_back();
  // Tells BackMessageCheck that the entry is already off. With A below B, a press takes B off, and
  // B's close calling BackMessageCheck leaves A alone.
  isBackEvent = true;
  Guarded("Back key", close);
  isBackEvent = false;
}

void BackButtonManager::OnLateFrame() {
  // A press that ends the player's typing only puts the keyboard away.
  if (Input::WasPressed(Key::Back)) _PressEndedTyping = _WasTyping;
  // Noted after the press is looked at, so a press is judged by the focus of the frame before; the
  // field may have lost it by now. _PressEndedTyping then holds until the next press, which also
  // covers a release some frames later.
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

void BackKeyCloses::Configure(LayoutReader& reader) { _Buttons = reader.Require<std::vector<Ref<Button>>>("button"); }

void BackKeyCloses::OnEnable() {
  BackButtonManager::Instance()->AddLasting(this, [this] {
    // The order in the layout decides when several buttons show. With none showing, the press is
    // still used up here and does not reach the entry below.
    const auto shown = std::ranges::find_if(
        _Buttons, [](const Ref<Button>& button) { return button && button->Object().ActiveInHierarchy(); });
    if (shown != _Buttons.end()) (*shown)->Click();
  });
}

void BackKeyCloses::OnDisable() {
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
}

FARLAND_COMPONENT(BackKeyCloses);

}  // namespace farland
