#include "platform/services/push_service.h"

#include "engine/device/device.h"
#include "engine/scene/layout_registry.h"
#include "engine/scene/random.h"
#include "foundation/debug.h"
#include "platform/phone/phone_services.h"

namespace farland {

FARLAND_KEPT_COMPONENT(PushInstance, "a stand-alone variant of the push start-up, which the push service does itself");

void PushService::ServiceAwake() {
  // Marks a desktop client to the web API.
  if (Device::Platform() == PlatformKind::Windows)
    pushToken = "windows_" + std::to_string(Random().Range(0, 1'000'000'000));
}

void PushService::InitializePush() {
  if (Device::Platform() == PlatformKind::Windows) m_inited = true;
  if (m_inited) return;
  Phone().Push->Start(this, [this](bool available) {
    if (!available && onPushInitFailure) onPushInitFailure();
    if (!available || std::exchange(m_inited, true)) return;
    Phone().Push->TokenReceived.Subscribe(this, [this](const std::string& token) { pushToken = token; });
    Phone().Push->MessageReceived.Subscribe(
        this, [](const std::string& sender) { DEBUG_LOG("Received a new message from: {0}", sender); });
  });
}

void PushInstance::Init() {
  if (!_TokenWatch.Active())
    _TokenWatch = Phone().Push->TokenReceived.Subscribe(this, [] { DEBUG_LOG("Received a push token."); });
  _Push.InitializePush();
}

}  // namespace farland
