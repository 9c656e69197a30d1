#pragma once

#include <string>

#include "engine/scene/component.h"

namespace farland {

// Draws a web page over an element of the canvas. It has no tool bar and no spinner.
class WebView : public Component {
 public:
  Color BackgroundColor = kWhite;

  virtual void Show(SceneObject& area, const std::string& url, float fadeSeconds) = 0;
  // Forgets the page too.
  virtual void Hide() = 0;
  virtual void SetAlpha(float alpha) = 0;
};

// Fetches the page and shows its text.
class DesktopWebView : public WebView {
 public:
  // Drops tags, scripts and styles, and gives each block a paragraph.
  static std::string TextOfPage(std::string_view html);

  void Show(SceneObject& area, const std::string& url, float fadeSeconds) override;
  void Hide() override;
  // The page is part of the canvas, and fades with the window it lies in.
  void SetAlpha(float) override {}

 private:
  Ref<SceneObject> _Page;
};

}  // namespace farland
