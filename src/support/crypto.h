#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Bytes travel as std::string.
namespace farland {

// AES with PKCS#7 padding. A key has 16, 24 or 32 bytes and an IV 16; any other size throws std::invalid_argument.
// Decrypting gives nothing when the length or the padding is wrong.
std::string AesEcbEncrypt(std::string_view plain, std::string_view key);
std::optional<std::string> AesEcbDecrypt(std::string_view cipher, std::string_view key);
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

// Raw digests; see ToHex.
std::string Sha256(std::string_view bytes);
std::string Md5(std::string_view bytes);
// Reads the file piece by piece. Nothing when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& path);

// Fit for keys and tokens, unlike the game's random source.
std::string SecureRandomBytes(size_t count);

std::string ToBase64(std::string_view bytes);
// White space is skipped; anything else that is not padded Base64 gives nothing.
std::optional<std::string> FromBase64(std::string_view text);

// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

}  // namespace farland
