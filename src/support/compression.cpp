#include "support/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace farland {
namespace {

int WindowBits(Compression format) {
  if (format == Compression::Raw) return -MAX_WBITS;
  return format == Compression::Gzip ? MAX_WBITS + 16 : MAX_WBITS;
}

z_stream StreamOver(std::string_view bytes) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  return stream;
}

void GrowOutput(z_stream& stream, std::string& output, size_t size) {
  output.resize(size);
  stream.next_out = reinterpret_cast<Bytef*>(output.data()) + stream.total_out;
  stream.avail_out = static_cast<uInt>(size - stream.total_out);
}

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

}  // namespace

std::string Compress(std::string_view bytes, Compression format, int level) {
  constexpr int kMemoryLevel = 8;
  z_stream stream = StreamOver(bytes);
  if (deflateInit2(&stream, level, Z_DEFLATED, WindowBits(format), kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  const StreamGuard guard(&stream, deflateEnd);
  std::string output;
  GrowOutput(stream, output, deflateBound(&stream, bytes.size()));
  deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  return output;
}

// The output grows by whole blocks, each twice the last, so that nothing is cleared or copied while it inflates; the
// blocks are joined once at the end.
std::optional<std::string> Decompress(std::string_view bytes, Compression format, size_t maxSize) {
  z_stream stream = StreamOver(bytes);
  if (inflateInit2(&stream, WindowBits(format)) != Z_OK) throw std::bad_alloc();
  const StreamGuard guard(&stream, inflateEnd);
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size;
  };
  std::vector<Block> blocks;
  size_t next = bytes.size() * 4 + 64;
  int status = Z_OK;
  while (status == Z_OK && stream.total_out <= maxSize) {
    // One byte beyond the limit tells a stream that fills it from one that exceeds it.
    const size_t size = std::min<size_t>(next, maxSize + 1 - stream.total_out);
    blocks.push_back({std::make_unique_for_overwrite<char[]>(size), size});
    next *= 2;
    stream.next_out = reinterpret_cast<Bytef*>(blocks.back().bytes.get());
    stream.avail_out = static_cast<uInt>(size);
    status = inflate(&stream, Z_NO_FLUSH);
    blocks.back().size = size - stream.avail_out;
    if (status == Z_OK && stream.avail_out > 0) return std::nullopt;
  }
  if (status != Z_STREAM_END || stream.total_out > maxSize) return std::nullopt;
  std::string output;
  output.reserve(stream.total_out);
  for (const Block& block : blocks) output.append(block.bytes.get(), block.size);
  return output;
}

}  // namespace farland
