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

 private:
  std::vector<uint8_t> _XORKeys;  // the key many times over, so that the loop runs in wide steps
};

}  // namespace farland
