#include "foundation/enciphered_prefs.h"

#include <stdexcept>

#include "support/crypto.h"
#include "support/utf16.h"

namespace farland {

std::string EncipherPreference(std::string_view text, std::string_view password) {
  return ToBase64(AesEcbEncrypt(text, password));
}

std::string DecipherPreference(std::string_view text, std::string_view password) {
  std::optional<std::string> bytes = FromBase64(text);
  if (bytes) bytes = AesEcbDecrypt(*bytes, password);
  if (!bytes) throw std::runtime_error("a stored preference cannot be deciphered");
  return FromCodePoints(ToCodePoints(*bytes));
}

}  // namespace farland
