/*
 * Shows a web page inside one of two frames, notice or promotion, of a single persistent window.
 * Both static entry points wrap the callback, fetch the manager, let _Open prepare the window and
 * then load the page into the frame's area. Closing goes through OnClickShow, which runs the
 * stored callback last. A promotion's opt-out is kept in the player preferences under its key.
 */
#include "platform/web_view/web_view_manager.h"

#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "platform/back_button_manager.h"
#include "platform/phone/phone_services.h"
#include "support/date_time.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr std::string_view PROPERTY_PROMOTION_DAILY = "PROPERTY_PROMOTION_DAILY";
// Lies outside the days 1 to 31, so a missing record and a cleared one both let the promotion
// show.
constexpr int kNoDay = -1;
constexpr float kFadeSeconds = 0.4f;

std::string PromotionRecord(const std::string& key) { return fmt::format("{}_{}", PROPERTY_PROMOTION_DAILY, key); }

// Adding the offset gives local time, so the day changes at the player's midnight.
int DayOfMonth() { return DateTime::Utc(Clock::UtcNow() + Clock::UtcOffset()).Day(); }

Ref<WebViewManager> TryInstance() {
  Ref<WebViewManager> manager;
  Guarded("Web view", [&] { manager = WebViewManager::Instance(); });
  return manager;
}

// The result can be called even when the callback is empty, which spares the callers a test. The
// owner is checked when it runs, not when it is wrapped.
std::function<void()> WhileOwned(Owner owner, std::function<void()> callback) {
  return [=] {
    if (owner && callback) callback();
  };
}

}  // namespace

FARLAND_COMPONENT(WebViewManager);

void WebViewManager::OnAwake() {
  Object().MakePersistent();
  MakeWebView();
}

void WebViewManager::ShowNoticeView(const std::string& title, const std::string& url, Owner owner,
                                    std::function<void()> callback) {
  callback = WhileOwned(owner, callback);
  const Ref<WebViewManager> self = TryInstance();
  if (!self) return callback();
  self->_Open(*self->_parent_notice, callback);
  self->_text_title->SetText(title);
  self->CreateWebView(*self->_rt_notice, url);
}

void WebViewManager::ShowPromotionView(const std::string& key, const std::string& url, Owner owner,
                                       std::function<void()> callback) {
  callback = WhileOwned(owner, callback);
  const Ref<WebViewManager> self = TryInstance();
  if (!self || SafePlayerPrefs::GetInt(PromotionRecord(key), kNoDay) == DayOfMonth()) return callback();
  self->_Open(*self->_parent_promotion, callback);
  self->CreateWebView(*self->_rt_promotion, url);
  // Set silently so that the reset does not reach OnCloseDontShowToday, which would write a record
  // while m_key still holds the previous key.
  self->_toggle_dontShow->SetOnSilently(false);
  self->m_key = key;
}

void WebViewManager::_Open(SceneObject& frame, std::function<void()> callback) {
  // Registered only when the window was closed. Replacing an open page must not add a second
  // entry, since closing takes back just one.
  if (!_base->ActiveSelf()) BackButtonManager::Instance()->Add(this, &WebViewManager::OnClickShow);
  _base->SetActive(true);
  mCallback = std::move(callback);
  _parent_notice->SetActive(_parent_notice == &frame);
  _parent_promotion->SetActive(_parent_promotion == &frame);
  _slider_alpha->SetValue(_slider_alpha->Max());
}

void WebViewManager::OnClickShow() {
  if (!_base->ActiveSelf()) return;
  BackButtonManager::Instance()->BackMessageCheck();
  m_key.clear();
  _webView->Hide();
  _base->SetActive(false);
  // The member is emptied before the call, and the window is already closed, so a callback may
  // open another page without losing that page's own callback.
  if (const auto callback = std::exchange(mCallback, {})) callback();
}

// Runs when the toggle changes, not on closing. Unticking overwrites the day with kNoDay.
void WebViewManager::OnCloseDontShowToday() {
  SafePlayerPrefs::SetInt(PromotionRecord(m_key), _toggle_dontShow->IsOn() ? DayOfMonth() : kNoDay);
}

void WebViewManager::UpdateSliderAlpha() {
  _canvasGroup->SetAlpha(_slider_alpha->Value());
  _webView->SetAlpha(_slider_alpha->Value());
}

void WebViewManager::MakeWebView() {
  _webView = static_cast<WebView&>(Object().Attach(Phone().MakeWebView()));
  _webView->BackgroundColor = _backGroundColor;
}

void WebViewManager::CreateWebView(SceneObject& rt, const std::string& url) { _webView->Show(rt, url, kFadeSeconds); }

}  // namespace farland
