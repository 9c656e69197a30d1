#pragma once

#include <array>
#include <string>

#include "foundation/singleton.h"
#include "platform/account/account.h"
#include "platform/services/dynamic_link.h"
#include "platform/services/event_log.h"
#include "platform/services/push_service.h"

namespace farland {

// The one place through which the game reaches the platform's services. It lasts for the whole run.
//   ServiceManager::Instance()->EventLog().Log("first_login");
class ServiceManager : public SingletonClass<ServiceManager> {
 public:
  // Made on first use.
  static Ref<ServiceManager> Instance() { return MakeInstance(); }

  // Empty while there is no hub.
  static std::string GetPlayerID();
  static std::string GetGuestPlayerID();

  farland::PushService& PushService() { return pushService; }
  farland::Account& Account() { return account; }
  farland::EventLog& EventLog() { return eventlog; }
  farland::DynamicLink& DynamicLink() { return dynamiclink; }

  // The developers' way round the web API. The switch can be set, but this build never honours it.
  bool DebugPass() const { return false; }
  void SetDebugPass(bool pass) { debugPass = pass; }

  // Wakes the services; only the first call counts.
  void ServiceInit();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnHTTPError();

  farland::PushService pushService;
  farland::Account account;
  farland::EventLog eventlog;
  farland::DynamicLink dynamiclink;
  const std::array<IService*, 4> RegisteredServices{&pushService, &account, &eventlog, &dynamiclink};
  bool debugPass = false;
  bool service_init = false;
};

// Remembers a channel until the scene ends.
class ServiceController : public MonoSingleton<ServiceController> {
 public:
  Channel CurrentChannel = Channel::GUEST;
};

}  // namespace farland
