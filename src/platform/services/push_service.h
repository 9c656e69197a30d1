#pragma once

#include <functional>
#include <string>

#include "foundation/singleton.h"
#include "platform/account/channel.h"
#include "platform/services/service.h"

namespace farland {

// Starts push messaging and keeps the device's token, which sign-in sends along. The token is never logged.
class PushService : public IService {
 public:
  std::string pushToken = kNullId;
  std::function<void()> onPushInitFailure;

  void ServiceAwake() override;
  void ServiceStart() override { InitializePush(); }
  void InitializePush();

 private:
  bool m_inited = false;
};

// The same start-up for a scene that has no service hub. It only tells the developer what arrives.
class PushInstance : public MonoSingleton<PushInstance> {
 public:
  void Init();

 protected:
  void OnAwake() override { Init(); }
  void OnStart() override { Init(); }

 private:
  PushService _Push;
  Subscription _TokenWatch;
};

}  // namespace farland
