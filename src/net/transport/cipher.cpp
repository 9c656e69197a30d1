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

void Cipher::Apply(std::span<uint8_t> body) const { Apply(body, body); }

void Cipher::Apply(std::span<const uint8_t> from, std::span<uint8_t> to) const {
  if (to.size() != from.size()) throw std::invalid_argument("The packet cipher writes as many bytes as it reads");
  const std::span<const uint8_t> keys = _XORKeys;
  if (keys.empty()) {
    if (from.data() != to.data()) std::ranges::copy(from, to.begin());
    return;
  }
  for (size_t done = 0; done < from.size();) {
    const size_t count = std::min(from.size() - done, keys.size());
    const uint8_t* const in = from.data() + done;
    uint8_t* const out = to.data() + done;
    // Apart, so that each runs in wide steps: the compiler cannot tell that the same place is read and written.
    if (in == out) {
      for (size_t index = 0; index < count; ++index) out[index] ^= keys[index];
    } else {
      for (size_t index = 0; index < count; ++index) out[index] = in[index] ^ keys[index];
    }
    done += count;
  }
}

}  // namespace farland
