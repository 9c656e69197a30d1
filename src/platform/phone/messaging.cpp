#include "platform/phone/messaging.h"

#include "engine/device/device.h"
#include "foundation/debug.h"
#include "support/crypto.h"

namespace farland {

void DesktopMessaging::Start(Owner, std::function<void(bool)> done) {
  done(true);
  TokenReceived.Emit(ToHex(Sha256("push" + Device::Facts().Id)));
}

void DesktopAnalytics::LogEvent(const std::string& name, const Parameters&) { DEBUG_LOG("[{0}] {1}", _Service, name); }

}  // namespace farland
