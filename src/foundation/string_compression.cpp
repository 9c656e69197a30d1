/*
 * Packs text as Base64 over a byte count and gzip data, and unpacks it in the reverse order, with
 * both the claimed count and the decompression limited by kMaxLength.
 */
#include "foundation/string_compression.h"

#include <array>
#include <stdexcept>

#include "foundation/bytes.h"
#include "support/compression.h"
#include "support/crypto.h"
#include "support/utf16.h"

namespace farland::StringCompressionHelper {

using Prefix = std::array<uint8_t, sizeof(int32_t)>;

std::string Compress(std::string_view source) {
  Prefix prefix;
  GetBytes(static_cast<int32_t>(source.size()), prefix);
  return ToBase64(std::string(prefix.begin(), prefix.end()) + farland::Compress(source, Compression::Gzip));
}

std::string Decompress(std::string_view source) {
  const std::optional<std::string> bytes = FromBase64(source);
  Prefix prefix;
  // The size is checked before the copy, which would otherwise read past the end of a short input.
  if (!bytes || bytes->size() < prefix.size()) throw std::runtime_error("not a compressed text");
  std::copy_n(bytes->begin(), prefix.size(), prefix.begin());
  const int32_t length = FromBytes<int32_t>(prefix);
  if (length < 0 || length > kMaxLength) throw std::runtime_error("a compressed text claims an impossible length");

  std::optional<std::string> text =
      farland::Decompress(std::string_view(*bytes).substr(prefix.size()), Compression::Gzip, kMaxLength);
  if (!text) throw std::runtime_error("a compressed text is damaged");
  // The count is known not to be negative here; -1 would turn into a huge size. The cut is by
  // bytes and can split a multi-byte character.
  text->resize(length);
  return FromCodePoints(ToCodePoints(*text));
}

}  // namespace farland::StringCompressionHelper
