/*
 * Converts text to and from Base64 over a length and gzip data, reporting bad input as an empty
 * optional.
 */
#include "foundation/string_compression_helper.h"

#include "support/compression.h"
#include "support/crypto.h"

namespace farland {
namespace {

constexpr size_t kPrefixSize = 4;

}  // namespace

std::string StringCompressionHelper::Compress(std::string_view source) {
  std::string bytes;
  // The lowest byte goes first on every machine: 300 becomes 44, 1, 0, 0.
  for (size_t i = 0; i < kPrefixSize; ++i) bytes += static_cast<char>(source.size() >> (8 * i));
  return ToBase64(bytes + farland::Compress(source, Compression::Gzip));
}

std::optional<std::string> StringCompressionHelper::Decompress(std::string_view source) {
  const std::optional<std::string> bytes = FromBase64(source);
  if (!bytes || bytes->size() < kPrefixSize) return std::nullopt;
  size_t length = 0;
  // Without the unsigned cast, a byte above 127 could count as negative and spoil the higher bits.
  for (size_t i = 0; i < kPrefixSize; ++i) length |= size_t{static_cast<unsigned char>((*bytes)[i])} << (8 * i);

  std::optional<std::string> text = farland::Decompress(bytes->substr(kPrefixSize), Compression::Gzip);
  if (!text || text->size() < length) return std::nullopt;
  text->resize(length);
  return text;
}

}  // namespace farland
