#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace farland {

// The preferences, with every key and value enciphered under the setting "preferences.key". A missing entry, or one of
// another kind, reads as the default; one that cannot be deciphered throws std::runtime_error and stays as it is.
class SafePlayerPrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static int64_t GetInt64(std::string_view key, int64_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetInt64(std::string_view key, int64_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetBool(std::string_view key, bool value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Entries written without this class go too.
  static void DeleteAll();
  static void Save();

  // Base64 of AES in ECB mode: equal texts must give equal results, or a key could not be looked up.
  static std::string Encrypt(std::string_view toEncrypt);
  static std::string Decrypt(std::string_view toDecrypt);
  // Replaces the cipher key. Only the first call counts.
  static void Initialize(std::string newPassword);
};

}  // namespace farland
