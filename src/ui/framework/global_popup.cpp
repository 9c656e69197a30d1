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
  _YesMsg->SetText(std::move(msg));
  Ask(*_YesObj, std::move(callback));
}

void GlobalPopup::Withdraw(std::string_view msg) {
  if (!_YesObj->ActiveSelf() || _YesMsg->GetText() != msg) return;
  _YesObj->SetActive(false);
  if (_YesOrNoObj->ActiveSelf()) return;  // the pending answer may be its
  _Callback = nullptr;
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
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
