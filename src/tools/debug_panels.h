#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"

// On-screen logs that a developer may add to a scene. No code creates them.
namespace farland {

// A scroll view that lists texts. Attributes: `lines` (the view) and `line` (a Text to clone for each).
class LogPanel : public Component {
 public:
  void Configure(LayoutReader& layout) override;

 protected:
  // Only in a development build, and on a panel that has both attributes.
  void AddLine(std::string text);

  Ref<ScrollView> _Lines;

 private:
  Ref<Text> _LineTemplate;
};

// Lists the analytics events and the dynamic links. It survives scene changes.
class UILog : public LogPanel {
 public:
  // Empty unless a scene has brought one.
  static Ref<UILog> Instance();

  void Log(std::string_view tag, std::string_view value);
  // To the height `scroll`: 0 is the bottom and 1 the top.
  void Scrolling();
  void Configure(LayoutReader& layout) override;

  float scroll = 0;

 private:
  void OnCreate() override;
};

// Keeps its newest line in view.
class ServiceLogUI : public LogPanel {
 public:
  static Ref<ServiceLogUI> Instance() { return SceneObject::FindComponent<ServiceLogUI>(); }

  void Log(std::string log) { StartRoutine(ELog(std::move(log))); }
  void ErrorLog(std::string log) { Log(std::move(log)); }

 private:
  Routine ELog(std::string log);
};

}  // namespace farland
