#include "foundation/safe_player_prefs.h"

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "support/crypto.h"
#include "support/log.h"

namespace farland {
namespace {

// Whether both halves of an entry decipher under `password`. One half alone says little: a text enciphered under
// another key still ends in valid padding once in 256 tries.
bool Reads(const std::string& stored, const std::string& password) {
  return TryDecipherPreference(stored, password) && TryDecipherPreference(Preferences::GetString(stored), password);
}

// Re-enciphers what the previous key wrote, so that a new key keeps the guest account and every other entry. An
// entry that the present key reads is left alone, and so is one that neither reads.
void AdoptEntriesOf(const std::string& previous, const std::string& present) {
  if (previous.empty() || previous == present) return;
  int adopted = 0;
  for (const std::string& stored : Preferences::Keys()) {
    if (Reads(stored, present)) continue;
    const std::optional<std::string> key = TryDecipherPreference(stored, previous);
    const std::optional<std::string> value =
        key ? TryDecipherPreference(Preferences::GetString(stored), previous) : std::nullopt;
    if (!value) continue;
    Preferences::DeleteKey(stored);
    Preferences::SetString(EncipherPreference(*key, present), EncipherPreference(*value, present));
    ++adopted;
  }
  if (adopted > 0) LogInfo("{} preferences moved from the previous key to the present one", adopted);
}

struct Cipher {
  Cipher() { AdoptEntriesOf(Settings::Get<std::string>("preferences.previousKey"), mPassword); }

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
