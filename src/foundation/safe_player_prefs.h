#pragma once

#include "foundation/enciphered_prefs.h"

namespace farland {

// The game's enciphered preferences, under the setting "preferences.key".
class SafePlayerPrefs : public EncipheredPrefs<SafePlayerPrefs> {
 public:
  // Replaces the cipher key. Only the first call counts.
  static void Initialize(std::string newPassword);

 private:
  friend EncipheredPrefs;
  static const std::string& Password();
};

}  // namespace farland
