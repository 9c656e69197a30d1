#pragma once

#include <string>
#include <string_view>

// A compressed text is the Base64 of a little-endian 32-bit count of bytes followed by one gzip member.
// The data tables' own files are packed differently.
namespace farland::StringCompressionHelper {

inline constexpr int kMaxLength = 64 << 20;

std::string Compress(std::string_view source);
// The count alone decides the length: more data are cut, fewer padded with NULs. Throws std::runtime_error for
// damaged input, and for a count that is negative or above kMaxLength.
std::string Decompress(std::string_view source);

}  // namespace farland::StringCompressionHelper
