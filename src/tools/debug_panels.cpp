#include "tools/debug_panels.h"

#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "foundation/debug.h"
#include "foundation/singleton.h"
#include "platform/account/global_config.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/api_web_request.h"
#include "startup/login/select_server_ui.h"

namespace farland {
namespace {

Ref<UILog>& RegisteredUILog() { return SingletonSlot<UILog>::Get().s_instance; }

std::string SignInStatus() {
  const Account& account = ServiceManager::Instance()->Account();
  return FormatText(" pid : {0} ({1})\n", account.CurrentPID(), account.CurrentChannel()) +
         "guest pid : " + account.GuestPID() + "\n" +
         FormatText("latest sign method : {0}\n", GlobalConfig::LATEST_LOGIN_CHANNEL_METHOD()) +
         FormatText("api req counts : {0}", APIWebRequest::Instance()->ReqCounts.Get());
}

}  // namespace

FARLAND_COMPONENT(UILog);
FARLAND_COMPONENT(ServiceLogUI);
FARLAND_COMPONENT(ServiceManagerDebugText);

void LogPanel::Configure(LayoutReader& layout) {
  layout.Read("lines", _Lines);
  layout.Read("line", _LineTemplate);
}

void LogPanel::AddLine(std::string text) {
  if (!Debug::isDebugBuild || !_Lines || !_LineTemplate) return;
  SceneObject& line = _LineTemplate->Object().Clone(&_Lines->Content());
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
  co_await EndOfFrame();
  AddLine(std::move(log));
  if (_Lines) _Lines->ScrollToEnd();
}

void ServiceManagerDebugText::OnCreate() {
  if (const auto title = Object().GetInParents<SelectServerUI>(); title && title->IsDebugMode())
    return SetActive(false);
  StartRoutine(Refresh());
}

Routine ServiceManagerDebugText::Refresh() {
  for (;;) {
    Object().Get<Text>()->SetText(Debug::isDebugBuild ? SignInStatus() : "");
    co_await Seconds(1);
  }
}

}  // namespace farland
