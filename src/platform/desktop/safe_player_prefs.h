#pragma once

#include "engine/scene/engine.h"
#include "foundation/enciphered_prefs.h"
#include "foundation/settings.h"

namespace farland::VessaDesktop {

// The SDK's own enciphered preferences, under the setting "desktop_sdk.preferencesKey".
class SafePlayerPrefs : public EncipheredPrefs<SafePlayerPrefs> {
 public:
  // Entries written under another key can no longer be found.
  static void Initialize(std::string newPassword) { Password() = std::move(newPassword); }

 private:
  friend EncipheredPrefs;

  struct Cipher {
    std::string mPassword = Settings::Get<std::string>("desktop_sdk.preferencesKey");
  };
  static std::string& Password() { return EngineLocal<Cipher>().mPassword; }
};

}  // namespace farland::VessaDesktop
