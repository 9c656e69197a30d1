/*
 * Packs and unpacks deflate data with zlib. Compress does its work in one call, on a buffer sized
 * for the worst case. The way back rests on InflateStream, which InflateInto calls in a loop while
 * its block grows; Inflate and Decompress only wrap that result. Bad input gives an empty result
 * or false, while a failed allocation throws.
 */
#include "support/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

namespace farland {
namespace {

// zlib reads the wrapping from this number: negative means none, 16 more means gzip, and the plain
// value means zlib. Both directions use it, so a format always matches itself.
int WindowBits(Compression format) {
  if (format == Compression::Raw) return -MAX_WBITS;
  return format == Compression::Gzip ? MAX_WBITS + 16 : MAX_WBITS;
}

// Only points at the bytes, which must outlive the stream. Copying the struct is fine here, but
// not after init, because zlib's state then points back to it.
z_stream StreamOver(std::string_view bytes) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  return stream;
}

void GrowOutput(z_stream& stream, std::string& output, size_t size) {
  output.resize(size);
  // The resize may have moved the string, so the write position is worked out again from what has
  // been written.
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
  // Made only after init succeeded, so that deflateEnd also runs if growing the output throws.
  const StreamGuard guard(&stream, deflateEnd);
  std::string output;
  // The bound is asked after init, since it depends on the stream's settings. It leaves room for
  // one deflate call to finish.
  GrowOutput(stream, output, deflateBound(&stream, bytes.size()));
  deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  return output;
}

void HeapBytes::Reserve(size_t capacity) {
  if (capacity <= _Capacity) return;
  void* grown = std::realloc(_Bytes.get(), capacity);
  if (!grown) throw std::bad_alloc();
  // realloc has already dealt with the old block, so ownership is given up without freeing it. Had
  // realloc failed, the old block would still be owned and intact.
  static_cast<void>(_Bytes.release());
  _Bytes.reset(static_cast<char*>(grown));
  _Capacity = capacity;
}

std::optional<HeapBytes> Inflate(std::string_view bytes, Compression format, size_t maxSize, size_t spare) {
  HeapBytes output;
  if (!InflateInto(output, bytes, format, maxSize, spare)) return std::nullopt;
  return output;
}

struct InflateStream::Stream {
  z_stream zlib{};
  ~Stream() { inflateEnd(&zlib); }
};

InflateStream::InflateStream(std::string_view bytes, Compression format, size_t maxSize)
    : _Stream(std::make_unique<Stream>()), _MaxSize(maxSize) {
  _Stream->zlib = StreamOver(bytes);
  if (inflateInit2(&_Stream->zlib, WindowBits(format)) != Z_OK) {
    _Stream.reset();
    throw std::bad_alloc();
  }
}

// Defined here because the header only declares Stream, and unique_ptr needs the whole type to
// delete it.
InflateStream::~InflateStream() = default;

std::optional<size_t> InflateStream::Read(char* into, size_t room) {
  // A result of 0 can also mean that there was no room; Ended tells whether the stream is over.
  if (_Ended || room == 0) return 0;
  z_stream& stream = _Stream->zlib;
  // One byte beyond the limit tells a stream that fills it from one that exceeds it.
  const size_t before = stream.total_out;
  // With a limit of 10 and 8 bytes written, a room of 100 becomes 3. If all 3 are filled, the
  // total is 11 and the stream is refused.
  room = std::min({room, _MaxSize + 1 - before, size_t{std::numeric_limits<uInt>::max()}});
  stream.next_out = reinterpret_cast<Bytef*>(into);
  stream.avail_out = static_cast<uInt>(room);
  const int status = inflate(&stream, Z_NO_FLUSH);
  // A stream that stops with room left has run out of input before its end.
  if ((status != Z_OK && status != Z_STREAM_END) || (status == Z_OK && stream.avail_out > 0) ||
      stream.total_out > _MaxSize) {
    return std::nullopt;
  }
  _Ended = status == Z_STREAM_END;
  return stream.total_out - before;
}

// The output doubles in one block, so that nothing is cleared, and a large block is moved rather than copied.
bool InflateInto(HeapBytes& output, std::string_view bytes, Compression format, size_t maxSize, size_t spare) {
  InflateStream stream(bytes, format, maxSize);
  const size_t most = maxSize + 1;
  const size_t held = output.capacity() > spare ? output.capacity() - spare : 0;
  // 1000 bytes start with room for 4064, or more if the block passed in is already larger.
  size_t capacity = std::min(std::max(bytes.size() * 4 + 64, held), most);
  size_t size = 0;
  while (!stream.Ended()) {
    output.Reserve(capacity + spare);
    const std::optional<size_t> read = stream.Read(output.data() + size, capacity - size);
    if (!read) return false;
    size += *read;
    // A read that succeeds without ending leaves at most maxSize bytes, one below `most`, so there
    // is always room for the next read and the loop cannot stall.
    capacity = std::min(capacity * 2, most);
  }
  output.Resize(size);
  // Reserve counted `spare` on top of the capacity, so these zeros fit. They lie past size() and
  // are not part of View().
  std::fill_n(output.data() + output.size(), spare, '\0');
  return true;
}

std::optional<std::string> Decompress(std::string_view bytes, Compression format, size_t maxSize) {
  std::optional<HeapBytes> output = Inflate(bytes, format, maxSize);
  if (!output) return std::nullopt;
  return std::string(output->View());
}

}  // namespace farland
