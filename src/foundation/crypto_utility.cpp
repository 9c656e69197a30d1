/*
 * Fixes the IV for the AES-CBC helpers, so that both directions agree on it, and turns a failed
 * decryption into an exception.
 */
#include "foundation/crypto_utility.h"

#include <stdexcept>

#include "support/crypto.h"

namespace farland::Utility {
namespace {

constexpr char kZeros[16] = {};
// The length is passed explicitly: a view built from the pointer alone would end at the first zero
// byte.
constexpr std::string_view kZeroIv(kZeros, sizeof(kZeros));

}  // namespace

std::string AESEncrypt256(std::string_view input, std::string_view szKey) {
  return AesCbcEncrypt(input, szKey, kZeroIv);
}

std::string AESDecrypt256(std::string_view input, std::string_view szKey) {
  std::optional<std::string> plain = AesCbcDecrypt(input, szKey, kZeroIv);
  if (!plain) throw std::runtime_error("the data are damaged or were enciphered with another key");
  return std::move(*plain);
}

std::string GetHashKey(const std::filesystem::path& szPath) { return ToHex(Sha256OfFile(szPath).value_or("")); }

}  // namespace farland::Utility
