/*
 * Puts a question before the player and hands the reply to one pending callback. Both popups go
 * through Ask, which stores the callback, hides the two spinners and registers with the back
 * button. Their buttons and the back button end in Reply, which undoes that and then runs the
 * callback.
 */
#include "ui/framework/global_popup.h"

#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "platform/back_button_manager.h"

namespace farland {

FARLAND_COMPONENT(GlobalPopup);

void GlobalPopup::OnCreate() {
  SingletonClass::OnCreate();
  if (IsInstance()) Offer(this, *this);
}

void GlobalPopup::OnYesOrNoPopup(std::string msg, Answer callback) {
  _YesOrNoMsg->SetText(std::move(msg));
  Ask(*_YesOrNoObj, std::move(callback));
}

void GlobalPopup::OnYesPopup(std::string msg, Answer callback) {
  // The same message asked again keeps its first asker: with callbacks a and then b, one OK runs a
  // and then b. If the second has no callback, a still runs.
  if (IsAsking(msg) && _Callback) {
    callback = [first = std::move(_Callback), then = std::move(callback)](bool yes) {
      first(yes);
      if (then) then(yes);
    };
  }
  _YesMsg->SetText(std::move(msg));
  Ask(*_YesObj, std::move(callback));
}

void GlobalPopup::DropAnswer(std::string_view msg) {
  if (IsAsking(msg)) _Callback = nullptr;
}

// The pending answer is the one-button popup's while the other is down.
bool GlobalPopup::IsAsking(std::string_view msg) const {
  return _YesObj->ActiveSelf() && !_YesOrNoObj->ActiveSelf() && _YesMsg->GetText() == msg;
}

void GlobalPopup::Ask(SceneObject& popup, Answer callback) {
  _Callback = std::move(callback);
  OnSimpleServerProgress(false);
  OnServerProgress(false);
  popup.SetActive(true);
  popup.MoveToLast();
  BackButtonManager::Instance()->Add(this, &GlobalPopup::ClickNo);
  Publish(GlobalPopupAsked{});
}

void GlobalPopup::Reply(bool yes) {
  _YesOrNoObj->SetActive(false);
  _YesObj->SetActive(false);
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
  // Taken first: the callback may ask the next question.
  if (const Answer callback = std::exchange(_Callback, nullptr)) callback(yes);
}

}  // namespace farland
