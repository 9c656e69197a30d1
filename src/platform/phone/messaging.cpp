#include "platform/phone/messaging.h"

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "foundation/debug.h"
#include "support/crypto.h"

namespace farland {

namespace {

// Kept on the device, as the phone's service keeps it.
constexpr const char* kAutoRegistrationKey = "push.autoTokenRegistration";

}  // namespace

void DesktopMessaging::Start(Owner, std::function<void(bool)> done) {
  done(true);
  if (AutoTokenRegistration()) TokenReceived.Emit(ToHex(Sha256("push" + Device::Facts().Id)));
}

void DesktopMessaging::SetAutoTokenRegistration(bool enabled) {
  Preferences::SetInt(kAutoRegistrationKey, enabled ? 1 : 0);
  Preferences::Save();
}

bool DesktopMessaging::AutoTokenRegistration() const { return Preferences::GetInt(kAutoRegistrationKey, 1) != 0; }

void DesktopAnalytics::LogEvent(const std::string& name, const Parameters&) { DEBUG_LOG("[{0}] {1}", _Service, name); }

}  // namespace farland
