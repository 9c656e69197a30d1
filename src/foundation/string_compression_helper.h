#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace farland {

// Compressed text: Base64 of the text's length in four little-endian bytes, followed by gzip data.
class StringCompressionHelper {
 public:
  static std::string Compress(std::string_view source);
  // Nothing when the data is damaged, too large, or shorter than its length claims.
  static std::optional<std::string> Decompress(std::string_view source);
};

}  // namespace farland
