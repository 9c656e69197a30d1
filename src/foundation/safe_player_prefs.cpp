#include "foundation/safe_player_prefs.h"

#include <stdexcept>

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "support/crypto.h"
#include "support/strings.h"
#include "support/text_format.h"
#include "support/utf16.h"

namespace farland {
namespace {

struct Cipher {
  // Without the setting the entries are tied to the device.
  std::string mPassword = Settings::Get("preferences.key", Sha256(Device::Facts().Id));
  bool initialized = false;
};

}  // namespace

std::string SafePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string stored = Encrypt(key);
  return Preferences::HasKey(stored) ? Decrypt(Preferences::GetString(stored)) : std::string(defaultValue);
}

int32_t SafePlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  return ParseNumber<int32_t>(GetString(key)).value_or(defaultValue);
}

int64_t SafePlayerPrefs::GetInt64(std::string_view key, int64_t defaultValue) {
  return ParseNumber<int64_t>(GetString(key)).value_or(defaultValue);
}

float SafePlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return ParseNumber<float>(GetString(key)).value_or(defaultValue);
}

bool SafePlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  return ParseBool(GetString(key)).value_or(defaultValue);
}

void SafePlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Preferences::SetString(Encrypt(key), Encrypt(value));
}

void SafePlayerPrefs::SetInt(std::string_view key, int32_t value) { SetString(key, FormatNumber(value)); }

void SafePlayerPrefs::SetInt64(std::string_view key, int64_t value) { SetString(key, FormatNumber(value)); }

void SafePlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, FormatNumber(value)); }

void SafePlayerPrefs::SetBool(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }

bool SafePlayerPrefs::HasKey(std::string_view key) { return Preferences::HasKey(Encrypt(key)); }

void SafePlayerPrefs::DeleteKey(std::string_view key) { Preferences::DeleteKey(Encrypt(key)); }

void SafePlayerPrefs::DeleteAll() { Preferences::DeleteAll(); }

void SafePlayerPrefs::Save() { Preferences::Save(); }

std::string SafePlayerPrefs::Encrypt(std::string_view toEncrypt) {
  return ToBase64(AesEcbEncrypt(toEncrypt, EngineLocal<Cipher>().mPassword));
}

std::string SafePlayerPrefs::Decrypt(std::string_view toDecrypt) {
  std::optional<std::string> bytes = FromBase64(toDecrypt);
  if (bytes) bytes = AesEcbDecrypt(*bytes, EngineLocal<Cipher>().mPassword);
  if (!bytes) throw std::runtime_error("a stored preference cannot be deciphered");
  return FromCodePoints(ToCodePoints(*bytes));
}

void SafePlayerPrefs::Initialize(std::string newPassword) {
  Cipher& cipher = EngineLocal<Cipher>();
  if (!std::exchange(cipher.initialized, true)) cipher.mPassword = std::move(newPassword);
}

}  // namespace farland
