#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/preferences.h"
#include "support/strings.h"
#include "support/text_format.h"

namespace farland {

// Base64 of AES in ECB mode: equal texts must give equal results, or a key could not be looked up.
std::string EncipherPreference(std::string_view text, std::string_view password);
// Throws std::runtime_error for a text that this password did not encipher.
std::string DecipherPreference(std::string_view text, std::string_view password);
// Nothing for such a text.
std::optional<std::string> TryDecipherPreference(std::string_view text, std::string_view password);
// Says which entry was dropped; never what it held.
void ReportUnreadablePreference(std::string_view key);

// The preferences, with every key and value enciphered under `Store::Password()`. A missing entry, or one of another
// kind, reads as the default. So does one that cannot be deciphered (damaged, or written under another key): it is
// dropped, so that the next write stores it afresh, and one damaged entry never stops the game from starting.
template <class Store>
class EncipheredPrefs {
 public:
  using Key = std::string_view;

  static std::string GetString(Key key, std::string_view defaultValue = {}) {
    const std::string stored = Encrypt(key);
    if (!Preferences::HasKey(stored)) return std::string(defaultValue);
    if (std::optional<std::string> value = TryDecipherPreference(Preferences::GetString(stored), Store::Password())) {
      return std::move(*value);
    }
    ReportUnreadablePreference(key);
    Preferences::DeleteKey(stored);
    return std::string(defaultValue);
  }
  static int32_t GetInt(Key key, int32_t defaultValue = 0) { return GetNumber(key, defaultValue); }
  static int64_t GetInt64(Key key, int64_t defaultValue = 0) { return GetNumber(key, defaultValue); }
  static float GetFloat(Key key, float defaultValue = 0) { return GetNumber(key, defaultValue); }
  static bool GetBool(Key key, bool defaultValue = false) { return ParseBool(GetString(key)).value_or(defaultValue); }

  static void SetString(Key key, std::string_view value) { Preferences::SetString(Encrypt(key), Encrypt(value)); }
  static void SetInt(Key key, int32_t value) { SetString(key, FormatNumber(value)); }
  static void SetInt64(Key key, int64_t value) { SetString(key, FormatNumber(value)); }
  static void SetFloat(Key key, float value) { SetString(key, FormatNumber(value)); }
  static void SetBool(Key key, bool value) { SetString(key, value ? "True" : "False"); }

  static bool HasKey(Key key) { return Preferences::HasKey(Encrypt(key)); }
  static void DeleteKey(Key key) { Preferences::DeleteKey(Encrypt(key)); }
  // Entries written without this class go too.
  static void DeleteAll() { Preferences::DeleteAll(); }
  static bool Save() { return Preferences::Save(); }
  // Preferences::Keep: true once the disk itself holds the entry.
  static bool Keep(Key key) { return Preferences::Keep(Encrypt(key)); }

  static std::string Encrypt(std::string_view toEncrypt) { return EncipherPreference(toEncrypt, Store::Password()); }
  static std::string Decrypt(std::string_view toDecrypt) { return DecipherPreference(toDecrypt, Store::Password()); }

 private:
  template <class T>
  static T GetNumber(Key key, T defaultValue) {
    return ParseNumber<T>(GetString(key)).value_or(defaultValue);
  }
};

}  // namespace farland
