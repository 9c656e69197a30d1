#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace farland {

// The wrapping around a deflate stream.
enum class Compression { Zlib, Gzip, Raw };

inline constexpr size_t kMaxDecompressedSize = size_t{256} << 20;

// `level` runs from 1, the fastest, to 9, the smallest.
std::string Compress(std::string_view bytes, Compression format = Compression::Zlib, int level = 6);

// Bytes in one block of the C heap. It grows without clearing what it adds and, for a large block, without copying
// what it holds: the system moves the pages instead.
class HeapBytes {
 public:
  HeapBytes() = default;

  char* data() const { return _Bytes.get(); }
  size_t size() const { return _Size; }
  size_t capacity() const { return _Capacity; }
  std::string_view View() const { return {_Bytes.get(), _Size}; }

  // Keeps what the block holds; what it adds is undefined until written.
  void Reserve(size_t capacity);
  void Resize(size_t size) { _Size = size; }

 private:
  struct Release {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<char, Release> _Bytes;
  size_t _Size = 0;
  size_t _Capacity = 0;
};

// Inflates a stream piece by piece, into whatever room its reader gives, so that the whole of it need never be held.
class InflateStream {
 public:
  explicit InflateStream(std::string_view bytes, Compression format = Compression::Zlib,
                         size_t maxSize = kMaxDecompressedSize);
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // Writes the next bytes of the stream, at most `room` of them, and says how many. Nothing where Decompress gives
  // nothing: the stream is damaged, cut short, or holds more than `maxSize` bytes.
  std::optional<size_t> Read(char* into, size_t room);
  bool Ended() const { return _Ended; }

 private:
  struct Stream;

  std::unique_ptr<Stream> _Stream;
  size_t _MaxSize;
  bool _Ended = false;
};

// As Decompress, into a block that holds `spare` zero bytes past the end of the stream's bytes.
std::optional<HeapBytes> Inflate(std::string_view bytes, Compression format = Compression::Zlib,
                                 size_t maxSize = kMaxDecompressedSize, size_t spare = 0);
// The same into `into`, whatever it held, keeping its block when that is large enough. False where Inflate gives
// nothing, and `into` is then undefined.
bool InflateInto(HeapBytes& into, std::string_view bytes, Compression format = Compression::Zlib,
                 size_t maxSize = kMaxDecompressedSize, size_t spare = 0);

// Nothing when the stream is damaged, cut short, or holds more than `maxSize` bytes.
std::optional<std::string> Decompress(std::string_view bytes, Compression format = Compression::Zlib,
                                      size_t maxSize = kMaxDecompressedSize);

}  // namespace farland
