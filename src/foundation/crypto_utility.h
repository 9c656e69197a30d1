#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace farland::Utility {

// AES in CBC mode with an all-zero IV, as the message servers expect. The key's 16, 24 or 32 bytes choose the variant.
// Both throw on a key of another size, and decrypting on damaged input.
std::string AESEncrypt256(std::string_view input, std::string_view szKey);
std::string AESDecrypt256(std::string_view input, std::string_view szKey);

// The file's SHA-256 in lower-case hexadecimal; empty when it cannot be read.
std::string GetHashKey(const std::filesystem::path& szPath);

}  // namespace farland::Utility
