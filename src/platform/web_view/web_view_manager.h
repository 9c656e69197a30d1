#pragma once

#include <functional>
#include <string>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class WebView;

// The window for web pages: notices, and the day's promotion. It shows one page at a time and outlives the scenes.
class WebViewManager : public MonoSingletonPrefab<WebViewManager> {
 public:
  static constexpr std::string_view kTemplate = "Prefab/WebviewManager";

  // The callback runs once, when the page is closed or at once when none is shown. A later page drops it.
  static void ShowNoticeView(const std::string& title, const std::string& url, Owner owner = {},
                             std::function<void()> callback = {});
  // Shows nothing if the player has asked not to see the promotion of that key again today.
  static void ShowPromotionView(const std::string& key, const std::string& url, Owner owner = {},
                                std::function<void()> callback = {});

  // Closes the view.
  void OnClickShow();

 protected:
  void OnAwake() override;

 private:
  void OnCloseDontShowToday();
  void UpdateSliderAlpha();
  void MakeWebView();
  void CreateWebView(SceneObject& rt, const std::string& url);
  void _Open(SceneObject& frame, std::function<void()> callback);

  Color _backGroundColor = Color::Bytes(46, 43, 43, 150);
  Control<SceneObject> _base{this, "WebViewBase"};
  Control<CanvasGroup> _canvasGroup{this, "WebViewBase"};
  Control<SceneObject> _parent_notice{this, "NoticeFrame"};
  Control<SceneObject> _parent_promotion{this, "PromotionFrame"};
  Control<SceneObject> _rt_notice{this, "NoticePage"};
  Control<SceneObject> _rt_promotion{this, "PromotionPage"};
  Control<Text> _text_title{this, "NoticeTitle"};
  Control<Toggle> _toggle_dontShow{this, "DontShowToday", &WebViewManager::OnCloseDontShowToday};
  Control<Slider> _slider_alpha{this, "PageOpacity", &WebViewManager::UpdateSliderAlpha};
  Control<Button> _CloseNotice{this, "CloseNotice", &WebViewManager::OnClickShow};
  Control<Button> _ClosePromotion{this, "ClosePromotion", &WebViewManager::OnClickShow};
  std::function<void()> mCallback;
  std::string m_key;
  Ref<WebView> _webView;
};

}  // namespace farland
