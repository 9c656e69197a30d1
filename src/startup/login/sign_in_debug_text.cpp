/*
 * Writes the account's ids, the latest sign-in method and a request count into a Text. OnCreate
 * decides once whether the panel shows; if it does, Refresh builds the whole text anew through
 * SignInStatus in each round.
 */
#include "startup/login/sign_in_debug_text.h"

#include "engine/canvas/text.h"
#include "engine/scene/layout_registry.h"
#include "foundation/debug.h"
#include "platform/account/global_config.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/api_web_request.h"
#include "startup/login/select_server_ui.h"

namespace farland {
namespace {

std::string SignInStatus() {
  const Account& account = ServiceManager::Instance()->Account();
  return FormatText(" pid : {0} ({1})\n", account.CurrentPID(), account.CurrentChannel()) +
         "guest pid : " + account.GuestPID() + "\n" +
         FormatText("latest sign method : {0}\n", GlobalConfig::LATEST_LOGIN_CHANNEL_METHOD()) +
         FormatText("api req counts : {0}", APIWebRequest::Instance()->ReqCounts.Get());
}

}  // namespace

FARLAND_KEPT_COMPONENT(ServiceManagerDebugText, "a developer's panel, put by hand on a scene of one's own");

void ServiceManagerDebugText::OnCreate() {
  // Under no SelectServerUI the panel runs. Where it is hidden, the routine is not started at all.
  if (const auto title = Object().GetInParents<SelectServerUI>(); title && title->IsDebugMode())
    return SetActive(false);
  StartRoutine(Refresh());
}

Routine ServiceManagerDebugText::Refresh() {
  for (;;) {
    Object().Get<Text>()->SetText(Debug::isDebugBuild ? SignInStatus() : "");
    // Hands control back between rounds; without it the endless loop would never let the frame
    // finish.
    co_await Seconds(1);
  }
}

}  // namespace farland
