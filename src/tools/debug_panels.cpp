/*
 * Shows log texts on screen by cloning a template label into a scroll view. One panel is a
 * persistent single instance fed by analytics events and opened links, while the other takes lines
 * from callers and scrolls down to each.
 */
#include "tools/debug_panels.h"

#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "foundation/debug.h"
#include "foundation/singleton.h"
#include "platform/services/service_manager.h"

namespace farland {
namespace {

// Returned by reference, because OnCreate both tests the slot and fills it.
Ref<UILog>& RegisteredUILog() { return SingletonSlot<UILog>::Get().s_instance; }

}  // namespace

FARLAND_KEPT_COMPONENT(UILog, "a developer's tool, put by hand on a scene of one's own");
FARLAND_KEPT_COMPONENT(ServiceLogUI, "a developer's tool, put by hand on a scene of one's own");

void LogPanel::Configure(LayoutReader& layout) {
  layout.Read("lines", _Lines);
  layout.Read("line", _LineTemplate);
}

void LogPanel::AddLine(std::string text) {
  if (!Debug::isDebugBuild || !_Lines || !_LineTemplate) return;
  SceneObject& line = _LineTemplate->Object().Clone(&_Lines->Content());
  // Rich text is switched off before the text is set, so tags in a log line appear as written.
  line.Get<Text>()->SetRich(false);
  line.Get<Text>()->SetText(std::move(text));
  line.SetActive(true);
}

Ref<UILog> UILog::Instance() { return RegisteredUILog(); }

void UILog::Configure(LayoutReader& layout) {
  LogPanel::Configure(layout);
  layout.Read("scroll", scroll);
}

void UILog::OnCreate() {
  // A second panel, such as one brought by reloading the scene, destroys its own object before it
  // subscribes, so no event is listed twice.
  if (RegisteredUILog()) return Object().Destroy();
  RegisteredUILog() = this;
  Object().MakePersistent();
  ServiceManager::Instance()->EventLog().onLogEvent.Subscribe(
      this, [this](const std::string& name) { Log("EventLog", name); });
  ServiceManager::Instance()->DynamicLink().onLinkOpened.Subscribe(this, [this](const std::string& link) {
    Log("DynamicLink", "OriginalString : " + link);
    Log("DynamicLink", "UserInfo : " + DynamicLink::UserInfoOf(link));
  });
}

void UILog::Log(std::string_view tag, std::string_view value) { AddLine(fmt::format("[{}] {}", tag, value)); }

void UILog::Scrolling() { _Lines->SetNormalizedPosition({0, scroll}); }

Routine ServiceLogUI::ELog(std::string log) {
  // The line is added at the end of the frame, and the view scrolls only after that, so the scroll
  // takes in the new line.
  co_await EndOfFrame();
  AddLine(std::move(log));
  if (_Lines) _Lines->ScrollToEnd();
}

}  // namespace farland
