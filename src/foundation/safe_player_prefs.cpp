#include "foundation/safe_player_prefs.h"

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "support/crypto.h"

namespace farland {
namespace {

struct Cipher {
  // Without the setting the entries are tied to the device.
  std::string mPassword = Settings::Get("preferences.key", Sha256(Device::Facts().Id));
  bool initialized = false;
};

}  // namespace

const std::string& SafePlayerPrefs::Password() { return EngineLocal<Cipher>().mPassword; }

void SafePlayerPrefs::Initialize(std::string newPassword) {
  Cipher& cipher = EngineLocal<Cipher>();
  if (!std::exchange(cipher.initialized, true)) cipher.mPassword = std::move(newPassword);
}

}  // namespace farland
