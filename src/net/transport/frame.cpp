#include "net/transport/frame.h"

namespace farland {
namespace {

template <class T>
T Load(std::span<const uint8_t> bytes, size_t offset) {
  uint64_t value = 0;
  for (size_t index = 0; index < sizeof(T); ++index) value |= uint64_t{bytes[offset + index]} << 8 * index;
  return static_cast<T>(value);
}

template <class T>
void Store(std::span<uint8_t> bytes, size_t offset, T value) {
  for (size_t index = 0; index < sizeof(T); ++index) bytes[offset + index] = static_cast<uint8_t>(value >> 8 * index);
}

}  // namespace

FrameHeader FrameHeader::Read(std::span<const uint8_t> bytes) {
  return {.Code = Load<int32_t>(bytes, 0), .Tag = Load<int64_t>(bytes, 4), .BodySize = Load<int32_t>(bytes, 12)};
}

void FrameHeader::Write(std::span<uint8_t> bytes) const {
  Store(bytes, 0, Code);
  Store(bytes, 4, Tag);
  Store(bytes, 12, BodySize);
}

bool FrameCutter::Feed(std::span<const uint8_t> chunk, const OnFrame& onFrame) {
  _Held.insert(_Held.end(), chunk.begin(), chunk.end());
  std::span<const uint8_t> rest = _Held;
  while (rest.size() >= FrameHeader::kSize) {
    const FrameHeader header = FrameHeader::Read(rest);
    const size_t frameSize = FrameHeader::kSize + header.BodySize;
    if (header.BodySize < 0 || frameSize > kMaxFrameSize) return false;
    if (rest.size() < frameSize) break;
    onFrame(header, rest.subspan(FrameHeader::kSize, header.BodySize));
    rest = rest.subspan(frameSize);
  }
  _Held.erase(_Held.begin(), _Held.end() - rest.size());
  return true;
}

}  // namespace farland
