#include "support/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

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

void HeapBytes::Reserve(size_t capacity) {
  if (capacity <= _Capacity) return;
  void* grown = std::realloc(_Bytes.get(), capacity);
  if (!grown) throw std::bad_alloc();
  static_cast<void>(_Bytes.release());
  _Bytes.reset(static_cast<char*>(grown));
  _Capacity = capacity;
}

// The output doubles in one block, so that nothing is cleared, and a large block is moved rather than copied.
std::optional<HeapBytes> Inflate(std::string_view bytes, Compression format, size_t maxSize, size_t spare) {
  HeapBytes output;
  if (!InflateInto(output, bytes, format, maxSize, spare)) return std::nullopt;
  return output;
}

bool InflateInto(HeapBytes& output, std::string_view bytes, Compression format, size_t maxSize, size_t spare) {
  z_stream stream = StreamOver(bytes);
  if (inflateInit2(&stream, WindowBits(format)) != Z_OK) throw std::bad_alloc();
  const StreamGuard guard(&stream, inflateEnd);
  // One byte beyond the limit tells a stream that fills it from one that exceeds it.
  const size_t most = maxSize + 1;
  const size_t held = output.capacity() > spare ? output.capacity() - spare : 0;
  size_t capacity = std::min(std::max(bytes.size() * 4 + 64, held), most);
  int status = Z_OK;
  while (status == Z_OK && stream.total_out <= maxSize) {
    output.Reserve(capacity + spare);
    const size_t room = std::min<size_t>(capacity - stream.total_out, std::numeric_limits<uInt>::max());
    stream.next_out = reinterpret_cast<Bytef*>(output.data()) + stream.total_out;
    stream.avail_out = static_cast<uInt>(room);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_OK && stream.avail_out > 0) return false;
    capacity = std::min(capacity * 2, most);
  }
  if (status != Z_STREAM_END || stream.total_out > maxSize) return false;
  output.Resize(stream.total_out);
  std::fill_n(output.data() + output.size(), spare, '\0');
  return true;
}

std::optional<std::string> Decompress(std::string_view bytes, Compression format, size_t maxSize) {
  std::optional<HeapBytes> output = Inflate(bytes, format, maxSize);
  if (!output) return std::nullopt;
  return std::string(output->View());
}

}  // namespace farland
