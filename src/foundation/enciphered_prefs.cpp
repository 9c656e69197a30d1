/*
 * Turns preference texts into Base64 of their AES form and back. Both ways of deciphering share
 * one path: TryDecipherPreference returns nothing on failure, and DecipherPreference turns that
 * into an exception.
 */
#include "foundation/enciphered_prefs.h"

#include <stdexcept>

#include "support/crypto.h"
#include "support/log.h"
#include "support/utf16.h"

namespace farland {

std::string EncipherPreference(std::string_view text, std::string_view password) {
  return ToBase64(AesEcbEncrypt(text, password));
}

std::optional<std::string> TryDecipherPreference(std::string_view text, std::string_view password) {
  std::optional<std::string> bytes = FromBase64(text);
  // Text that is not Base64 skips this step and meets the same check below as bytes that AES
  // rejects.
  if (bytes) bytes = AesEcbDecrypt(*bytes, password);
  if (!bytes) return std::nullopt;
  return FromCodePoints(ToCodePoints(*bytes));
}

std::string DecipherPreference(std::string_view text, std::string_view password) {
  std::optional<std::string> value = TryDecipherPreference(text, password);
  if (!value) throw std::runtime_error("a stored preference cannot be deciphered");
  return std::move(*value);
}

void ReportUnreadablePreference(std::string_view key) {
  LogWarning("The stored preference \"{}\" cannot be read; it starts again from its default", key);
}

}  // namespace farland
