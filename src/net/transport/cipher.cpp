#include "net/transport/cipher.h"

#include <algorithm>
#include <stdexcept>

namespace farland {

Cipher::Cipher(EncryptType type, std::string_view key) {
  constexpr int kRepeats = 64;
  if (type != EncryptType::Encrypt_XOR) return;
  if (key.empty()) throw std::invalid_argument("The packet cipher needs a key");
  for (int repeat = 0; repeat < kRepeats; ++repeat) _XORKeys.insert(_XORKeys.end(), key.begin(), key.end());
}

void Cipher::Apply(std::span<uint8_t> body) const {
  const std::span<const uint8_t> keys = _XORKeys;
  while (!body.empty() && !keys.empty()) {
    const size_t count = std::min(body.size(), keys.size());
    for (size_t index = 0; index < count; ++index) body[index] ^= keys[index];
    body = body.subspan(count);
  }
}

}  // namespace farland
