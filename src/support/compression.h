#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace farland {

// The wrapping around a deflate stream.
enum class Compression { Zlib, Gzip, Raw };

inline constexpr size_t kMaxDecompressedSize = size_t{256} << 20;

// `level` runs from 1, the fastest, to 9, the smallest.
std::string Compress(std::string_view bytes, Compression format = Compression::Zlib, int level = 6);

// Nothing when the stream is damaged, cut short, or holds more than `maxSize` bytes.
std::optional<std::string> Decompress(std::string_view bytes, Compression format = Compression::Zlib,
                                      size_t maxSize = kMaxDecompressedSize);

}  // namespace farland
