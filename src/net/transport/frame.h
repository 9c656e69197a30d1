#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace farland {

// What precedes every body on the wire: these three fields, little-endian, never enciphered.
struct FrameHeader {
  static constexpr size_t kSize = 16;
  // A frame with this id is a ping, or the server's echo of one.
  static constexpr int32_t kPingCode = 254;

  int32_t Code = 0;
  int64_t Tag = 0;
  int32_t BodySize = 0;

  static FrameHeader Read(std::span<const uint8_t> bytes);
  void Write(std::span<uint8_t> bytes) const;
};

// Cuts a byte stream into frames, however it was split on the way.
class FrameCutter {
 public:
  static constexpr size_t kMaxFrameSize = 102400;

  // The body is valid during the call only.
  using OnFrame = std::function<void(const FrameHeader&, std::span<const uint8_t> body)>;

  // False when a header gives a length that no frame can have. The stream is then beyond repair.
  [[nodiscard]] bool Feed(std::span<const uint8_t> chunk, const OnFrame& onFrame);

 private:
  static bool Possible(const FrameHeader& header);
  // Moves bytes from the front of the chunk until `upTo` are held.
  void Hold(std::span<const uint8_t>& chunk, size_t upTo);

  std::vector<uint8_t> _Held;  // the start of the next frame
};

}  // namespace farland
