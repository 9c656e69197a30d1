#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace farland {

// Encrypt_AES128 is reserved: no server uses it, and it leaves bodies as they are.
enum class EncryptType { Encrypt_None, Encrypt_XOR, Encrypt_AES128 };

// The body cipher that the client shares with the servers. Enciphering and deciphering are the same operation.
class Cipher {
 public:
  Cipher() = default;
  // Throws for Encrypt_XOR without a key.
  Cipher(EncryptType type, std::string_view key);

  // Every body starts again at the key's first character.
  void Apply(std::span<uint8_t> body) const;
  // Writes `from`, enciphered or deciphered, to `to`, which is as long and lies apart from it or exactly on it.
  void Apply(std::span<const uint8_t> from, std::span<uint8_t> to) const;

 private:
  std::vector<uint8_t> _XORKeys;  // the key many times over, so that the loop runs in wide steps
};

}  // namespace farland
