#include "platform/services/service_manager.h"

#include "platform/native/vessa_config.h"
#include "platform/player_prompts.h"
#include "platform/web_api/api_web_request.h"

namespace farland {

std::string ServiceManager::GetPlayerID() { return InstanceExists() ? Instance()->account.CurrentPID() : ""; }

std::string ServiceManager::GetGuestPlayerID() { return InstanceExists() ? Instance()->account.GuestPID() : ""; }

void ServiceManager::OnCreate() {
  if (SingletonClass::OnCreate(); IsInstance()) ServiceInit();
}

void ServiceManager::ServiceInit() {
  if (std::exchange(service_init, true)) return;
  APIWebRequest::Instance()->reponseCodeHandler.Subscribe(this, [this] { OnHTTPError(); });
  VessaConfig::FollowConfiguredZone(this);
  for (IService* service : RegisteredServices) service->ServiceAwake();
}

void ServiceManager::OnStart() {
  if (!IsInstance()) return;
  for (IService* service : RegisteredServices) service->ServiceStart();
}

void ServiceManager::OnHTTPError() {
  ShowPlatformNotice(this, "SystemMsg_Start_001", [] { APIWebRequest::Instance()->RetryRequest(); });
}

}  // namespace farland
