/*
 * Fills the window with a question, grows it into view and passes the answer to the stored
 * callback. Each question goes through SetPopupWindowView, which resets what the last one left
 * behind, and each answer goes through Finish, at once or when the closing tween completes. OnUI
 * pairs the sounds and the back key's entry with the window's visibility. The opening and the
 * closing share _Scaling, so one of them runs at a time.
 */
#include "ui/framework/popup_window_view.h"

#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "platform/back_button_manager.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr float OPEN_ANIMATION_TIME = 0.3f;
constexpr float CLOSE_ANIMATION_TIME = 0.2f;
const Vec3 kShrunk{0.01f};

}  // namespace

FARLAND_COMPONENT(PopupWindowView);

void PopupWindowView::SetPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey,
                                         const std::string& cancelLocaleKey, bool useAnimation, std::string title) {
  // A question that is still shrinking away must not answer, or hide, the one that replaces it.
  _Scaling.Complete();
  m_useAnimation = useAnimation;
  _Callback = std::move(callback);
  _Message->SetText(std::move(msg));
  if (_Title) _Title->SetText(std::move(title));
  if (!okLocaleKey.empty()) _Button_Ok->SetKey(okLocaleKey);
  if (_Button_Cancel) {
    if (!cancelLocaleKey.empty()) _Button_Cancel->SetKey(cancelLocaleKey);
    // SetOneButtonPopupWindowView may have hidden it for the question before.
    _Button_Cancel->SetActive(true);
  }
  // A closing animation leaves the buttons off and the frame at kShrunk, so both are put back
  // here. Otherwise a question shown without animation would be tiny and could not be tapped.
  SetButtonsInteractable(true);
  Frame().SetLocalScale(Vec3(1));
}

void PopupWindowView::SetOneButtonPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey,
                                                  bool useAnimation, std::string title) {
  SetPopupWindowView(std::move(msg), std::move(callback), okLocaleKey, {}, useAnimation, std::move(title));
  // After the fill, which turns Cancel on.
  if (_Button_Cancel) _Button_Cancel->SetActive(false);
}

void PopupWindowView::ShowPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey,
                                          const std::string& cancelLocaleKey, std::string title) {
  SetPopupWindowView(std::move(msg), std::move(callback), okLocaleKey, cancelLocaleKey, true, std::move(title));
  PlayStartAnimation();
}

void PopupWindowView::ShowOneButtonPopupWindowView(std::string msg, Answer callback, const std::string& okLocaleKey,
                                                   std::string title) {
  SetOneButtonPopupWindowView(std::move(msg), std::move(callback), okLocaleKey, true, std::move(title));
  PlayStartAnimation();
}

void PopupWindowView::OnUI(bool value) {
  if (value) {
    SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
    BackButtonManager::Instance()->Add(this, &PopupWindowView::OnClick_Button_Cancel);
  } else {
    // An animated OK hides the window at once and Finish hides it again later; the check keeps the
    // second call silent.
    if (ActiveSelf()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
    // Answered by a tap, the popup would otherwise leave an entry for each time it was shown.
    if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
  }
  SetActive(value);
}

void PopupWindowView::OnClick_Button_OK() {
  if (!m_useAnimation) return Finish(true);
  // OK leaves the screen right away, but its answer comes only when the tween completes, 0.2 s
  // later.
  PlayCloseAnimation(true);
  OnUI(false);
}

void PopupWindowView::OnClick_Button_Cancel() { m_useAnimation ? PlayCloseAnimation(false) : Finish(false); }

void PopupWindowView::PlayStartAnimation() {
  SetButtonsInteractable(false);
  // Shrunk before it is activated, so that it does not appear at full size first.
  Frame().SetLocalScale(kShrunk);
  OnUI(true);
  _Scaling.Kill();
  // The curve reaches 1.2 at 0.7 of the time, so after 0.21 s the frame is about a fifth too
  // large, and then settles to 1.
  _Scaling = ScaleTo(Frame(), Vec3(1), OPEN_ANIMATION_TIME)
                 .SetEase(Curve{{0, 0, 0, 1}, {0.7f, 1.2f, 1, 1}, {1, 1, 1, 0}})
                 .OnComplete(this, [this] { SetButtonsInteractable(true); });
}

void PopupWindowView::PlayCloseAnimation(bool callOK) {
  SetButtonsInteractable(false);
  // The back key can cancel while the window is still growing; two tweens must not drive one
  // scale.
  _Scaling.Kill();
  _Scaling = ScaleTo(Frame(), kShrunk, CLOSE_ANIMATION_TIME).OnComplete(this, [this, callOK] { Finish(callOK); });
}

void PopupWindowView::SetButtonsInteractable(bool interactable) {
  _Button_Ok->SetInteractable(interactable);
  if (_Button_Cancel) _Button_Cancel->SetInteractable(interactable);
}

void PopupWindowView::Finish(bool ok) {
  // Taken and hidden first: the callback may ask the next question in this same window.
  const Answer callback = std::exchange(_Callback, nullptr);
  OnUI(false);
  if (callback) callback(ok);
}

}  // namespace farland
